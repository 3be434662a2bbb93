"""Writes the menu scenes: data/scenes/MainMenu.json (the main menu over a winter view, with
the coin balance, the ride, garage, outfit, crew, video and settings buttons, the sled,
course and outfit carousels, the news strip and the crew and settings panels, falling snow), data/scenes/Loader.json
(the first scene: the advert controller, then the main menu), the menu music template and
the fade's and the idling sled's animators.

Run it with python3 from anywhere after changing the layout here: python3 tools/menugen/mainmenu.py
(an argument names another data folder to write into instead).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from carousels import placed  # noqa: E402
from uikit import (C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, COIN_PILL, CREAM, button, call, canvas,  # noqa: E402
                   data_root, fill, image, label, obj, panel_keys, rt, write, written_by)

NOTE = written_by(__file__)
MENU = "Menu"


def menu_call(op, arg=None):
    return call(MENU, "MenuTools", op, arg)


def world():
    """The view behind the menu: sky, mountains, hills and snow under a still camera."""
    def sprite(name, path, pos, order, scale=None):
        o = {"name": name, "layer": "Background", "position": list(pos),
             "components": [{"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}]}
        if scale:
            o["scale"] = list(scale)
        return o
    sky = sprite("Sky", "sprites/sky", (0, 0, 0), -100)
    sky["components"].append({"type": "FullscreenSprite"})
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.55, 0.78, 0.95, 1]},
            {"type": "CameraCrop"},
            {"type": "AudioListener"}]},
        sky,
        sprite("Sun", "sprites/sun", (5.5, 3.2, 0), -95),
        sprite("Mountains", "sprites/mountains_far", (0, -0.8, 0), -90, (1.1, 1.1)),
        sprite("MountainsNear", "sprites/mountains_mid", (1.5, -2.0, 0), -85),
        sprite("Hills", "sprites/hills_near", (0, -3.4, 0), -80),
        sprite("Snowman", "sprites/snowman", (3.2, -3.7, 0), -70),
        sprite("SpruceA", "sprites/spruce_a", (-7.6, -2.7, 0), -70),
        sprite("SpruceB", "sprites/spruce_b", (-6.4, -3.2, 0), -70),
        snowfall(),
    ]


def snowfall():
    """Snow falling over the whole view: three emitters above the top edge, each a slow wide
    cone downwards; a few hundred soft dots at most, well inside a frame's budget."""
    def emitter(n, x):
        return {"name": "Snow%d" % n, "position": [x, 6.5, 0], "components": [{
            "type": "ParticleSystem", "startSpeed": 1.1, "startLifetime": 11, "startSize": 0.09,
            "startColor": [1, 1, 1, 0.85], "emissionRate": 7, "maxParticles": 90,
            "gravityModifier": 0.004, "direction": [0, -1, 0], "spreadAngle": 70, "randomSeed": 11 + n}]}
    return {"name": "Snowfall", "children": [emitter(n, x) for n, x in enumerate((-6.5, 0, 6.5))]}


def crew_panel():
    """The riding-crew panel: join, create or leave a crew by name."""
    P = "Canvas/CrewPanel/Panel"
    def crew_button(name, caption, x, sprite, calls):
        return button(name, caption, C, C, (x, -130), (260, 90), calls, sprite, 34)
    return obj("CrewPanel", [fill(), image(sprite="sprites/ui/dim")], [
        obj("Panel", [rt(C, C, (0, 0), (900, 620)), image(sprite="sprites/ui/panel"),
                      {"type": "HaeJaLisaaAjoporukka", "outcomeText": P + "/Outcome#Text"},
                      {"type": "iPhoneXFix"}], [
            label("Title", "Riding crew", C, C, (0, 250), (800, 90), 52),
            label("Hint", "Join a crew or make a new one", C, C, (0, 150), (800, 60), 32),
            obj("Nimi", [rt(C, C, (0, 40), (700, 96)), image(),
                         {"type": "InputField", "targetGraphic": P + "/Nimi#Image",
                          "characterLimit": 32, "textComponent": P + "/Nimi/Teksti#Text",
                          "placeholder": P + "/Nimi/Vihje#Text"}], [
                label("Teksti", "", (0, 0), (1, 1), (0, 0), (-40, 0), 40, 3, (0, 0, 0, 1)),
                label("Vihje", "Crew name", (0, 0), (1, 1), (0, 0), (-40, 0), 40, 3,
                      (0.4, 0.4, 0.4, 1)),
            ], tag="ajoporukka"),
            crew_button("Liity", "Join", -290, "sprites/ui/button_green",
                        [call(P, "HaeJaLisaaAjoporukka", "SearchPorukka", True)]),
            crew_button("Luo", "Create", 0, "sprites/ui/button_blue",
                        [call(P, "HaeJaLisaaAjoporukka", "SearchPorukka", False)]),
            crew_button("Poistu", "Leave", 290, "sprites/ui/button",
                        [call(P, "HaeJaLisaaAjoporukka", "PoistuPorukasta")]),
            # What came of the last action, in words beside the field's colour.
            label("Outcome", "", C, C, (0, -235), (840, 56), 32),
            button("Close", "", C, C, (392, 256), (84, 84), [menu_call("SetFalse", "Canvas/CrewPanel")],
                   "sprites/ui/button_round_orange", icon="sprites/icons/close"),
        ]),
    ], active=False)


def start_panel():
    """After the sled and the course: what is about to start (course, sled, best time), then
    ride now or tune the sled in the garage first."""
    summary = {"type": "StartSummary", "courseText": "Canvas/StartPanel/Panel/Course#Text", "sledText": "Canvas/StartPanel/Panel/Sled#Text",
               "bestText": "Canvas/StartPanel/Panel/Best#Text"}
    return obj("StartPanel", [fill(), image(sprite="sprites/ui/dim"), summary], [
        obj("Panel", [rt(C, C, (0, 0), (900, 520)), image(sprite="sprites/ui/panel")], [
            # Title and close button in the header band (the top 90 of 520).
            label("Title", "Ready?", C, C, (0, 218), (800, 84), 52),
            label("Course", "", C, C, (0, 120), (800, 60), 44, 4, CREAM),
            label("Sled", "", C, C, (0, 62), (800, 50), 34),
            label("Best", "", C, C, (0, 10), (800, 50), 34, 4, (0.85, 0.9, 1, 1)),
            button("Ride", "Ride!", C, C, (-200, -150), (360, 130),
                   [menu_call("SetTrue", "Canvas/Fade"), call(MENU, "SceneChanger", "Scene2")], fs=56),
            button("Garage", "Garage", C, C, (200, -150), (360, 130), [menu_call("LoadLevel", "Garage")],
                   "sprites/ui/button_blue", 48),
            button("Close", "", C, C, (392, 215), (76, 76), [menu_call("SetFalse", "Canvas/StartPanel")],
                   "sprites/ui/button_round_orange", icon="sprites/icons/close"),
        ]),
    ], active=False)


def course_grid():
    """Every course as a card with its lock, price and best medal, opened from the course
    carousel's All courses; a choice opens the start panel, Close goes back to the carousel."""
    entry = placed("CourseGrid", "Canvas/StartPanel", "#LevelSelect.nextMenu", hidden=True)
    entry["set"]["Close#Button"]["onClick"].append(menu_call("SetTrue", "Canvas/CourseCarousel"))
    return entry


def quit_panel():
    """Asked before the game closes on Escape: the X in the corner quits at once."""
    return obj("QuitPanel", [fill(), image(sprite="sprites/ui/dim")], [
        obj("Panel", [rt(C, C, (0, 0), (800, 420)), image(sprite="sprites/ui/panel")], [
            label("Title", "Quit the game?", C, C, (0, 172), (700, 70), 48),
            button("Quit", "Quit", C, C, (-180, -30), (300, 110), [menu_call("Exit")],
                   "sprites/ui/button", 44),
            button("Stay", "Play on", C, C, (180, -30), (300, 110),
                   [menu_call("SetFalse", "Canvas/QuitPanel")], fs=44),
        ]),
    ], active=False)


def menu_keys():
    """The panels as Enter and Escape see them, topmost first (later canvas children are
    drawn on top, a shop prompt over its carousel)."""
    keys = [panel_keys("Canvas/QuitPanel", "Canvas/QuitPanel/Panel/Stay", "Canvas/QuitPanel/Panel/Quit"),
            panel_keys("Canvas/StartPanel", "Canvas/StartPanel/Panel/Close", "Canvas/StartPanel/Panel/Ride")]
    keys += [panel_keys("Canvas/CourseGrid/ShopOffer", "Canvas/CourseGrid/ShopOffer/Box/Ok",
                        "Canvas/CourseGrid/ShopOffer/Box/Ok"),
             panel_keys("Canvas/CourseGrid", "Canvas/CourseGrid/Close")]
    for carousel in ("GearCarousel", "CourseCarousel", "SledCarousel"):
        path = "Canvas/" + carousel
        keys.append(panel_keys(path + "/ShopOffer", path + "/ShopOffer/Box/Ok", path + "/ShopOffer/Box/Ok"))
        keys.append(panel_keys(path, path + "/Close", path + "/Panel/Choose"))
    keys += [panel_keys("Canvas/SettingsPanel/KeysPanel", "Canvas/SettingsPanel/KeysPanel/Panel/Close"),
             panel_keys("Canvas/SettingsPanel", "Canvas/SettingsPanel/Panel/Close"),
             panel_keys("Canvas/CrewPanel", "Canvas/CrewPanel/Panel/Close")]
    return keys


def main_menu():
    ui = canvas([
        obj("Logo", [rt((0.5, 1), (0.5, 1), (0, -190), (780, 260)), image(sprite="sprites/ui/logo")]),
        obj("CoinPanel", [rt((0, 1), (0, 1), (206, -60), COIN_PILL), image(sprite="sprites/hud/coin_counter")]),
        label("Coins", "0", (0, 1), (0, 1), (206 + COIN_FIGURE_AT[0], -60), COIN_FIGURE_SIZE, 44, 3, CREAM),
        obj("Sled", [rt(C, C, (-560, -340), (500, 240)), image(sprite="sprites/sled0_preview"),
                     {"type": "ChosenSledPicture", "image": "#Image",
                      "pictures": ["sprites/sled%d_preview" % n for n in range(3)]},
                     {"type": "Animator", "controller": "animators/SledIdle.json", "unscaledTime": True}]),
        button("Ride", "Ride", C, C, (0, -40), (520, 150), [menu_call("SetTrue", "Canvas/SledCarousel")],
               fs=64),
        button("Outfit", "Outfit", C, C, (-165, -220), (290, 100), [menu_call("SetTrue", "Canvas/GearCarousel")],
               "sprites/ui/button_blue", 36),
        button("Crew", "Crew", C, C, (165, -220), (290, 100),
               [menu_call("SetTrue", "Canvas/CrewPanel"), call("Canvas/CrewPanel/Panel", "HaeJaLisaaAjoporukka", "Alustus")],
               "sprites/ui/button_blue", 36),
        button("WatchVideo", "Video +30000", C, C, (495, -220), (290, 100),
               [call("Canvas/WatchVideo", "ShowMainos", "NaytaMainos")], "sprites/ui/button", 32),
        button("Garage", "Garage", C, C, (-495, -220), (290, 100), [menu_call("LoadLevel", "Garage")],
               "sprites/ui/button_blue", 36),
        button("Settings", "", (1, 0), (1, 0), (-370, 90), (112, 112),
               [menu_call("SetTrue", "Canvas/SettingsPanel")], "sprites/ui/button_round",
               icon="sprites/icons/settings"),
        button("Rate", "", (1, 0), (1, 0), (-230, 90), (112, 112), [menu_call("RateAPP", "")],
               "sprites/ui/button_round", icon="sprites/icons/star"),
        button("Quit", "", (1, 0), (1, 0), (-90, 90), (112, 112), [menu_call("Exit")],
               "sprites/ui/button_round_orange", icon="sprites/icons/close"),
        # The news strip (with its share button) before every panel, so each panel's dimmer
        # covers it.
        {"template": "NewsPanel"},
        crew_panel(),
        {"template": "SettingsPanel", "name": "SettingsPanel", "active": False},
        placed("SledCarousel", "Canvas/CourseCarousel", hidden=True),
        placed("CourseCarousel", "Canvas/StartPanel", hidden=True),
        course_grid(),
        placed("GearCarousel", hidden=True),
        start_panel(),
        quit_panel(),
        obj("Fade", [fill(), image((1, 1, 1, 0), "sprites/ui/fade"),
                     {"type": "Animator", "controller": "animators/Fade.json"}], active=False),
    ])
    # The video button's own component: it loads a video when it starts and hides itself when
    # pressed.
    watch = next(c for c in ui["children"] if c.get("name") == "WatchVideo")
    watch["components"].append({"type": "ShowMainos", "watchvideo": "Canvas/WatchVideo"})
    # The course carousel's All courses swaps it for the course row.
    carousel = next(c for c in ui["children"] if c.get("name") == "CourseCarousel")
    carousel["set"]["Panel/AllCourses#Button"] = {"onClick": [menu_call("SetFalse", "Canvas/CourseCarousel"),
                                                              menu_call("SetTrue", "Canvas/CourseGrid")]}
    menu = {"name": MENU, "components": [
        {"type": "MenuTools", "CoinsTXT": "Canvas/Coins#Text", "manuMusic": "templates/MenuMusic.json"},
        {"type": "SceneChanger", "Anim": "Canvas/Fade#Animator", "Img": "Canvas/Fade#Image"},
        {"type": "MenuKeys", "quitPanel": "Canvas/QuitPanel", "quitButton": "Canvas/Quit",
         "enterButton": "Canvas/Ride#Button"}],
        "children": menu_keys()}
    # The menu's tools start first, so a first start's resolution is in the store when the
    # camera applies it.
    return {"comment": NOTE, "objects": [menu] + world() + [ui]}


def loader():
    return {"comment": NOTE, "objects": [
        {"name": "Adverts", "comment": "The one advert controller of the run; it outlives this scene.",
         "components": [{"type": "RewardVideo"}]},
        {"name": "Loader", "components": [{"type": "LoadLevel"}]},
    ]}


def menu_music():
    return {"name": "MenuMusic", "tag": "MenuMusic",
            "comment": "The menu's music; the menu makes one when none is playing. " + NOTE,
            "components": [{"type": "AudioSource", "clip": "sounds/music/menu", "loop": True,
                            "playOnAwake": True, "volume": 1}]}


def idle_animator():
    """The menu's sled idles: its engine shakes it a little, seven times a second."""
    def axis(a, peak):
        return {"path": "", "type": "Transform", "property": "m_LocalScale." + a,
                "keys": [[0, 1], [0.07, peak], [0.14, 1]]}
    shake = {"length": 0.14, "loop": True, "curves": [axis("x", 0.996), axis("y", 1.012)]}
    return {"layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": shake}]}]}


def fade_animator():
    alpha = {"path": "", "type": "Image", "property": "color.a"}
    return {"parameters": {"Fade": False}, "layers": [{
        "name": "Base Layer", "defaultState": "Clear",
        "states": [
            {"name": "Clear", "clip": {"length": 0.1, "curves": [dict(alpha, keys=[[0, 0], [0.1, 0]])]}},
            {"name": "Dark", "clip": {"length": 0.5, "curves": [dict(alpha, keys=[[0, 0], [0.5, 1]])]}},
        ],
        "transitions": [{"from": "Any", "to": "Dark", "when": {"Fade": True}, "duration": 0}],
    }]}


def main():
    data = data_root()
    write(main_menu(), os.path.join(data, "scenes", "MainMenu.json"))
    write(loader(), os.path.join(data, "scenes", "Loader.json"))
    write(idle_animator(), os.path.join(data, "animators", "SledIdle.json"))
    write(menu_music(), os.path.join(data, "templates", "MenuMusic.json"))
    write(fade_animator(), os.path.join(data, "animators", "Fade.json"))


if __name__ == "__main__":
    main()
