"""Writes the item carousel panels: data/templates/CourseCarousel.json, SledCarousel.json and
GearCarousel.json (one full-screen panel each, an ItemSelect on its root), the slide
animation of their centre picture (data/animators/CarouselSlide.json) and the small scene
data/scenes/CarouselDemo.json that shows the sled carousel on its own.

The menu that holds a panel opens it by switching it on, and binds its Close button and the
shop prompt's OK button (their onClick lists are empty here) and its nextMen with "set".

Run it with python3 from anywhere after changing the layout here: python3 tools/menugen/carousels.py
(an argument names another data folder to write into instead).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from uikit import (C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, COIN_PILL, CREAM, button, call, canvas, demo_scene,  # noqa: E402
                   data_root, fill, image, label, obj, rt, write, written_by)

NOTE = written_by(__file__)
CLEAR = (1, 1, 1, 0)
# The race scenes Level0 … Level5 that tools/coursegen/courses.json describes.
COURSES = 6

# Per family: the ItemSelect itemType, the title phrase, the pictures, their size in the
# centre (the neighbours are half as big; the top stays under the header's divider), prices in coins and the description phrases.
# Course 0, sled 0 and outfit 2 are owned from the first run. Gear numbers are outfit
# numbers, so the plain outfit 0 is the first item.
FAMILIES = {
    "CourseCarousel": dict(
        itemType=0, title="Courses", size=(500, 300),
        medals=True,
        icons=["sprites/courses/course%d" % n for n in range(COURSES)],
        prices=[0, 15000, 35000, 20000, 30000, 50000],
        descriptions=[("LevelDescription", "LevelDesc", ["Course%d" % n for n in range(COURSES)], 44, (0, -192)),
                      ("TrailDescription", "TrailDesc", ["Course%dTrail" % n for n in range(COURSES)], 32, (0, -242))]),
    "SledCarousel": dict(
        itemType=1, title="Sleds", size=(640, 307),
        icons=["sprites/sled%d_preview" % n for n in range(3)],
        prices=[0, 20000, 45000],
        descriptions=[("SledDescription", "SledDesc", ["Sled%d" % n for n in range(3)], 36, (0, -215))]),
    "GearCarousel": dict(
        itemType=2, title="Outfits", size=(260, 297),
        icons=["sprites/kuski/%d/preview" % n for n in range(6)],
        prices=[1000, 5000, 2500, 7500, 10000, 15000],
        descriptions=[("DriverDescription", "DriverDesc", ["Outfit%d" % n for n in range(6)], 36, (0, -215))]),
}

PANEL = "Panel"


def localised(o, phrase):
    """Gives a label object (or a button's caption) the phrase it shows."""
    target = o["children"][-1] if o["components"][-1]["type"] == "Button" else o
    target["components"].append({"type": "LocalizedText", "phrase": phrase})
    return o


def own(op):
    return call(".", "ItemSelect", op)


def sources(family):
    """The description source labels, one per item: invisible, kept active so their phrases
    follow the language."""
    groups = []
    for field, _tag, phrases, _fs, _pos in family["descriptions"]:
        groups.append(obj(field, [rt(C, C, (0, 0), (10, 10))],
                          [localised(label("Item%d" % i, p, color=CLEAR), p) for i, p in enumerate(phrases)]))
    return obj("Descriptions", [rt(C, C, (0, 0), (10, 10))], groups)


def coin_row(name, phrase, y, figure):
    """A line of the shop prompt: what the figure is, a coin, the figure."""
    return [localised(label(name + "Caption", phrase, C, C, (-160, y), (280, 60), 34, 5), phrase),
            obj(name + "Coin", [rt(C, C, (20, y), (56, 56)), image(sprite="sprites/icons/coin")]),
            label(figure, "0", C, C, (170, y), (220, 64), 44, 3, CREAM)]


def shop_offer():
    """The prompt shown when the coins do not cover a price: what the item costs against what
    the player has. The title sits inside the header band (the top 120 of 520 px)."""
    return obj("ShopOffer", [fill(), image(sprite="sprites/ui/dim")], [
        obj("Box", [rt(C, C, (0, 0), (760, 520)), image(sprite="sprites/ui/panel_small")], [
            localised(label("Title", "Not enough coins", C, C, (0, 200), (700, 80), 44), "NotEnoughCoins"),
            *coin_row("Price", "Costs", 80, "Price"),
            *coin_row("Have", "YouHave", 10, "Balance"),
            localised(label("Hint", "Ride or watch a video to earn more.", C, C, (0, -70), (680, 60), 30),
                      "ShopHint"),
            localised(button("Ok", "OK", C, C, (0, -175), (280, 96), [], "sprites/ui/button_green", 38), "OK"),
        ]),
    ], active=False)


def browsing(arrow_x, arrow_y, left, right):
    """What every browsing panel has around its items: the left and right arrows, the coin
    balance where the menu shows it, a close button the menu binds, and the shop prompt."""
    return [
        button("Left", "", C, C, (-arrow_x, arrow_y), (130, 130), left, "sprites/ui/button_round",
               icon="sprites/icons/arrow_left"),
        button("Right", "", C, C, (arrow_x, arrow_y), (130, 130), right, "sprites/ui/button_round",
               icon="sprites/icons/arrow_right"),
        obj("CoinPanel", [rt((0, 1), (0, 1), (206, -60), COIN_PILL), image(sprite="sprites/hud/coin_counter")], [
            label("Coins", "0", C, C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, 44, 3, CREAM),
        ]),
        button("Close", "", (1, 1), (1, 1), (-80, -70), (104, 104), [], "sprites/ui/button_round_orange",
               icon="sprites/icons/close"),
        shop_offer(),
    ]


def placed(name, after=None, next_field="#ItemSelect.nextMen", hidden=False):
    """A browsing panel copied under a menu's Canvas, next to the menu's tools ("Menu"): its
    close button and its shop prompt's OK hide what they belong to, and choosing opens
    `after`, through `next_field` ("#Component.field"), when one is given."""
    path = "Canvas/" + name
    hide = lambda target: [call("Menu", "MenuTools", "SetFalse", target)]  # noqa: E731
    settings = {"Close#Button": {"onClick": hide(path)},
                "ShopOffer/Box/Ok#Button": {"onClick": hide(path + "/ShopOffer")}}
    if after:
        component, field = next_field.split(".")
        settings[component] = {field: after}
    entry = {"template": name, "name": name}
    if hidden:
        entry["active"] = False
    entry["set"] = settings
    return entry


def carousel(name, family):
    w, h = family["size"]
    small = (w // 2, h // 2)
    p = lambda path: PANEL + "/" + path  # noqa: E731
    # The shown descriptions: ItemSelect finds them by tag and fills them.
    descriptions = [label(tag, "", C, C, pos, (1300, fs + 12), fs, color=CREAM if i == 0 else (0.85, 0.9, 1, 1), tag=tag)
                    for i, (_f, tag, _p, fs, pos) in enumerate(family["descriptions"])]
    panel = obj(PANEL, [rt(C, C, (0, 40), (1560, 820)), image(sprite="sprites/ui/panel")], [
        localised(label("Title", family["title"], C, C, (0, 345), (900, 80), 56), family["title"]),
        obj("Prev", [rt(C, C, (-NEIGHBOUR_X, 110), small), image(sprite=family["icons"][0])]),
        obj("Next", [rt(C, C, (NEIGHBOUR_X, 110), small), image(sprite=family["icons"][1])]),
        obj("Current", [rt(C, C, (0, 110), (w, h)), image(sprite=family["icons"][0]),
                        {"type": "Animator", "controller": "animators/CarouselSlide.json", "unscaledTime": True}]),
        obj("Lock", [rt(C, C, (w // 2 - 40, 110 - h // 2 + 40), (110, 110)),
                     image(sprite="sprites/icons/lock")], active=False),
        # The best medal won on the course, at the picture's top left corner.
        *([obj("Medal", [rt(C, C, (-w // 2 + 40, 110 + h // 2 - 40), (110, 110)),
                         image(sprite="sprites/medals/none")])] if family.get("medals") else []),
        # The counter's art carries the coin.
        obj("Price", [rt(C, C, (0, -110), COIN_PILL), image(sprite="sprites/hud/coin_counter")], [
            label("Value", "0", C, C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, 42, 4, CREAM),
        ]),
        # Where the price stood: "Owned", "Chosen", or why Choose did nothing.
        label("Status", "", C, C, (0, -110), (900, 64), 44, 4, CREAM),
        *descriptions,
        localised(button("Buy", "Buy", C, C, (-210, -330), (360, 110), [own("Buy"), own("GetCoins")],
                         "sprites/ui/button_green", 44), "Buy"),
        localised(button("Choose", "Choose", C, C, (210, -330), (360, 110), [own("SelectCurrent")],
                         "sprites/ui/button_blue", 44), "Choose"),
        # The courses as a row of cards with their medals; the menu binds it.
        *([localised(button("AllCourses", "All courses", C, C, (590, -330), (300, 96), [],
                            "sprites/ui/button_blue", 32), "AllCourses")] if family.get("medals") else []),
    ])
    root = obj(name, [
        fill(), image(sprite="sprites/ui/dim"),
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ItemSelect", "itemType": family["itemType"], "itemIcons": family["icons"],
         "currentItemImage": p("Current#Image"), "prevItemImage": p("Prev#Image"),
         "nextItemImage": p("Next#Image"), "CoinsTXT": "ShopOffer/Box/Balance#Text",
         "coinsTXT": "CoinPanel/Coins#Text", "currentAnimator": p("Current#Animator"),
         "audioSource": "#AudioSource", "okClip": "sounds/fx/click", "errorClip": "sounds/fx/refusal",
         "CurentValue": p("Price/Value#Text"), "shopOffer": "ShopOffer", "lockIcon": p("Lock"),
         "itemsPrice": family["prices"],
         "priceTag": p("Price"), "buyButton": p("Buy"), "chooseButton": p("Choose#RectTransform"), "statusTXT": p("Status#Text"),
         "offerPriceTXT": "ShopOffer/Box/Price#Text", "leftArrow": "Left#Button", "rightArrow": "Right#Button",
         **{f: ["Descriptions/%s/Item%d#Text" % (f, i) for i in range(len(phrases))]
            for f, _t, phrases, _fs, _pos in family["descriptions"]}},
    ] + ([{"type": "CourseMedalBadge", "carousel": "#ItemSelect", "image": p("Medal#Image"),
            "medalSprites": ["sprites/medals/%s" % m for m in ("none", "bronze", "silver", "gold")]}]
         if family.get("medals") else []), [
        sources(family),
        panel,
        *browsing(850, 80, [own("PrevCar")], [own("NextCar")]),
    ])
    root["comment"] = ("Switch it on to open. The menu sets Close's and ShopOffer/Box/Ok's onClick "
                       "and ItemSelect's nextMen. " + NOTE)
    return root


NEIGHBOUR_X = 560  # the neighbours' centres either side of the centre picture
SLIDE_FROM_SCALE = 0.85


def slide_offset():
    """How far off its place the centre picture starts its slide: as far as keeps its edge
    clear of the neighbour's (half the centre's size away) in every family, the widest
    deciding."""
    gap = 16
    return min(NEIGHBOUR_X - w / 4 - SLIDE_FROM_SCALE * w / 2 - gap for w, _h in (f["size"] for f in FAMILIES.values()))


def slide_animator():
    """The centre picture slides in from the side its item came from (from the right after a
    move right, "…FromLeft" after a move left) and settles; "Next" and "Prev" alternate so each
    move restarts it. It slides along x only: the picture's place is x = 0."""
    def scale(keys):
        return [{"path": "", "type": "Transform", "property": "m_LocalScale." + a, "keys": keys} for a in "xy"]
    def slide(offset):
        return {"length": 0.24, "curves": scale([[0, SLIDE_FROM_SCALE], [0.16, 1.03], [0.24, 1]]) + [
            {"path": "", "type": "RectTransform", "property": "anchoredPosition.x",
             "keys": [[0, offset], [0.16, -offset * 0.04], [0.24, 0]]},
            {"path": "", "type": "Image", "property": "color.a", "keys": [[0, 0.2], [0.12, 1]]}]}
    still = {"length": 0.1, "curves": scale([[0, 1], [0.1, 1]])}
    return {"layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
        {"name": "Still", "clip": still},
        {"name": "Next", "clip": slide(slide_offset())},
        {"name": "Prev", "clip": slide(slide_offset())},
        {"name": "NextFromLeft", "clip": slide(-slide_offset())},
        {"name": "PrevFromLeft", "clip": slide(-slide_offset())},
    ]}]}


def demo():
    """The sled carousel over a plain camera, wired as a menu would wire it."""
    ui = canvas([
        placed("SledCarousel", "Canvas/Chosen"),
        obj("Chosen", [fill(), image((0.1, 0.2, 0.35, 1))], [
            label("Text", "Sled chosen", C, C, (0, 0), (900, 100), 60),
        ], active=False),
    ])
    return demo_scene(ui, NOTE)


def main():
    data = data_root()
    for name, family in FAMILIES.items():
        write(carousel(name, family), os.path.join(data, "templates", name + ".json"))
    write(slide_animator(), os.path.join(data, "animators", "CarouselSlide.json"))
    write(demo(), os.path.join(data, "scenes", "CarouselDemo.json"))


if __name__ == "__main__":
    main()
