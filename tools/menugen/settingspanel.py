"""Writes data/templates/SettingsPanel.json: the menu's settings panel (engine and music
volume, the distance bar, coin sound and ghosts switches, the resolution and quality choices with
their current labels, and a close button) with the SettingsMenu component on its root.
A menu scene places it under its canvas.

Run it with python3 from anywhere after changing the layout here:
python3 tools/menugen/settingspanel.py (an argument names another folder to write into
instead of data/, with templates/ under it).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
import uikit  # noqa: E402
from uikit import C, CREAM, clicks, image, obj, rt  # noqa: E402

WHITE = (1, 1, 1, 1)


def label(name, s, pos, size, fs=40, align=4, color=WHITE):
    return uikit.label(name, s, C, C, pos, size, fs, align, color)


def call(op, arg=None):
    d = {"target": ".", "component": "SettingsMenu", "op": op}
    if arg is not None:
        d["arg"] = arg
    return d


PRESS = {"normalColor": [1, 1, 1, 1], "pressedColor": [0.75, 0.75, 0.75, 1], "disabledColor": [0.5, 0.5, 0.5, 1]}


def button(name, caption, pos, size, calls, sprite="sprites/ui/button_blue", fs=36):
    return obj(name, [rt(C, C, pos, size), image(sprite=sprite), clicks(calls)],
               [label("Caption", caption, (0, 0), (size[0], size[1]), fs)] if caption else None)


KNOB = 64


def slider(name, y, op):
    """A track whose knob stays inside it: the knob's centre moves along an area half a knob
    in from either end, and the fill reaches from the track's start to the knob's centre."""
    path = "Panel/" + name
    half = KNOB // 2
    return obj(name, [rt(C, C, (170, y), (520, 40)), image(sprite="sprites/ui/slider_track"),
                      dict({"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "targetGraphic": "#Image",
                            "fillRect": path + "/Area/Fill#RectTransform", "handleRect": path + "/Area/Handle#RectTransform",
                            "onValueChanged": [call(op)]}, **PRESS)],
               [obj("Area", [rt((0, 0), (1, 1), (0, 0), (-KNOB, 0))], [
                   obj("Fill", [rt((0, 0), (1, 1), (-half / 2, 0), (half, 0)), image(sprite="sprites/ui/slider_fill")]),
                   obj("Handle", [rt((0, 0.5), (0, 0.5), (0, 0), (KNOB, KNOB - 40)), image(sprite="sprites/ui/button_round")])])])


TOGGLE = 76  # the rows are 95 apart: a toggle keeps clear of the one above it


def toggle(name, x, y, op):
    path = "Panel/" + name
    return obj(name, [rt(C, C, (x, y), (TOGGLE, TOGGLE)), image(sprite="sprites/ui/slot"),
                      dict({"type": "Toggle", "isOn": False, "targetGraphic": "#Image",
                            "graphic": path + "/Check#Image", "onValueChanged": [call(op)]}, **PRESS)],
               [obj("Check", [rt((0, 0), (1, 1), (0, 0), (-16, -16)), image(sprite="sprites/icons/check")])])


def choices(prefix, y, op, options):
    out = []
    for k, (caption, value) in enumerate(options):
        out.append(button(prefix + caption, caption, (-120 + k * 220, y), (200, 84), [call(op, value)]))
    return out


LEFT = -470  # where the row captions start
rows = [
    label("EngineVolumeCaption", "Engine volume", (LEFT + 190, 225), (380, 60), 40, 3),
    slider("EngineVolume", 225, "SetEngineVolume"),
    label("MusicVolumeCaption", "Music volume", (LEFT + 190, 140), (380, 60), 40, 3),
    slider("MusicVolume", 140, "SetMusicVolume"),
    label("ShowDistanceCaption", "Distance bar", (LEFT + 190, 50), (380, 60), 40, 3),
    toggle("ShowDistance", -50, 50, "SetShowDistance"),
    label("CoinAudioCaption", "Coin sound", (LEFT + 660, 50), (300, 60), 40, 3),
    toggle("CoinAudio", 400, 50, "SetCoinAudio"),
    label("GhostsCaption", "Ghosts", (LEFT + 190, -45), (380, 60), 40, 3),
    toggle("Ghosts", -50, -45, "SetGhosts"),
    label("ResolutionCaption", "Resolution", (LEFT + 190, -125), (380, 60), 40, 3),
    label("CurrentResolution", "1080P", (340, -125), (300, 60), 40, 5, CREAM),
] + choices("Resolution", -200, "SetResolution", [("500P", 0), ("720P", 1), ("1080P", 2)]) + [
    label("QualityCaption", "Quality", (LEFT + 190, -280), (380, 60), 40, 3),
    label("CurrentQuality", "Low", (340, -280), (300, 60), 40, 5, CREAM),
] + choices("Quality", -355, "SetQualityLevel", [("Low", 0), ("Medium", 3), ("High", 5)])

KEY_ACTIONS = ["Throttle", "Brake", "Drive back", "Drive on", "Pause"]  # as platform::KEY_ACTIONS


def keys_panel():
    """The player's own keys: a button per action shows its key and waits for a new one."""
    def remap(op, arg=None):
        d = {"target": "KeysPanel", "component": "KeyRemap", "op": op}
        if arg is not None:
            d["arg"] = arg
        return d
    rows = []
    for i, caption in enumerate(KEY_ACTIONS):
        y = 200 - i * 100
        rows.append(label("Action%d" % i, caption, (-200, y), (400, 60), 40, 3))
        rows.append(obj("Key%d" % i, [rt(C, C, (220, y), (360, 84)), image(sprite="sprites/ui/button_blue"),
                                      clicks([remap("Listen", i)])],
                        [label("Caption", "", (0, 0), (360, 84), 36)]))
    return obj("KeysPanel", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image((0.02, 0.06, 0.14, 0.55)),
                             {"type": "KeyRemap",
                              "keyLabels": ["KeysPanel/Panel/Key%d/Caption#Text" % i for i in range(len(KEY_ACTIONS))],
                              # The waiting button turns orange, as the panel's other call to act.
                              "keyImages": ["KeysPanel/Panel/Key%d#Image" % i for i in range(len(KEY_ACTIONS))],
                              "waitingSprite": "sprites/ui/button"}],
               [obj("Panel", [rt(C, C, (0, 40), (1000, 820)), image(sprite="sprites/ui/panel")],
                    [label("Title", "Keys", (0, 324), (600, 100), 64)] + rows + [
                        button("Reset", "Reset keys", (0, -310), (360, 90), [remap("ResetKeys")],
                               "sprites/ui/button", 36),
                        obj("Close", [rt(C, C, (425, 335), (96, 96)), image(sprite="sprites/ui/button_round_orange"),
                                      dict({"type": "Button", "targetGraphic": "#Image", "onClick": [remap("Close")]}, **PRESS)],
                            [obj("Icon", [rt((0, 0), (1, 1), (0, 0), (-36, -36)), image(sprite="sprites/icons/close")])])])],
               active=False)


root = obj("SettingsPanel", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image((0.02, 0.06, 0.14, 0.55)),
                             {"type": "SettingsMenu",
                              "engineVolume": "Panel/EngineVolume#Slider", "musicVolume": "Panel/MusicVolume#Slider",
                              "showDistance": "Panel/ShowDistance#Toggle", "coinAudio": "Panel/CoinAudio#Toggle",
                              "ghosts": "Panel/Ghosts#Toggle",
                              "currentResolution": "Panel/CurrentResolution#Text",
                              "currentQuality": "Panel/CurrentQuality#Text"}],
           # Its bottom edge stays above the menu's banner strip (the lowest 130 of 1080).
           [obj("Panel", [rt(C, C, (0, 40), (1160, 880)), image(sprite="sprites/ui/panel")],
                [label("Title", "Settings", (0, 364), (520, 100), 64),
                 button("Keys", "Keys", (-420, 370), (200, 76),
                        [{"target": "KeysPanel", "component": "KeyRemap", "op": "Open"}], fs=34)] + rows + [
                    # In the header, clear of the rounded corner.
                    obj("Close", [rt(C, C, (500, 368), (96, 96)), image(sprite="sprites/ui/button_round_orange"),
                                  dict({"type": "Button", "targetGraphic": "#Image", "onClick": [call("Close")]}, **PRESS)],
                        [obj("Icon", [rt((0, 0), (1, 1), (0, 0), (-36, -36)), image(sprite="sprites/icons/close")])])]),
            keys_panel()])
root = {"name": root.pop("name"),
        "comment": "The settings panel; SettingsMenu on its root shows and stores the settings, and Close hides "
                   "the panel. " + uikit.written_by(__file__), **root}

uikit.write(root, os.path.join(uikit.data_root(), "templates", "SettingsPanel.json"))
