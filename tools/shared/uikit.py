"""Small builders for the user-interface objects of scene and template files: rectangles,
labels, images and buttons laid out on a 1920 x 1080 canvas; where a generator writes, and the
note every file it writes carries. The menu and race generators share them."""
import json
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

C = (0.5, 0.5)  # anchored at the centre
CREAM = (1, 0.96, 0.86, 1)  # figures (coins, levels) on dark panels
# The coin pill (hud/coin_counter at 1.26 times its pixels) and where its figure goes from
# the pill's centre: right of the coin, wide enough for seven digits at 44 px.
COIN_PILL = (352, 88)
COIN_FIGURE_AT, COIN_FIGURE_SIZE = (38, 0), (244, 64)


def rt(amin=C, amax=C, pos=(0, 0), size=(100, 100), pivot=C):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    """A rectangle over the whole of its parent."""
    return rt((0, 0), (1, 1), (0, 0), (0, 0))


def text(s, size=36, align=4, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": list(color)}


def image(color=(1, 1, 1, 1), sprite=None):
    d = {"type": "Image", "color": list(color)}
    if sprite:
        d["sprite"] = sprite
    return d


def obj(name, comps, children=None, active=None, tag=None):
    o = {"name": name, "layer": "UI", "components": comps}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    if tag:
        o["tag"] = tag
    return o


def label(name, s, amin=C, amax=C, pos=(0, 0), size=(100, 100), fs=36, align=4,
          color=(1, 1, 1, 1), tag=None):
    return obj(name, [rt(amin, amax, pos, size), text(s, fs, align, color)], tag=tag)


def call(target, comp, op, arg=None):
    d = {"target": target, "component": comp, "op": op}
    if arg is not None:
        d["arg"] = arg
    return d


def clicks(calls):
    """The Button component: its own image darkens while pressed; a click makes the calls."""
    return {"type": "Button", "targetGraphic": "#Image", "normalColor": [1, 1, 1, 1],
            "pressedColor": [0.75, 0.75, 0.75, 1], "disabledColor": [0.5, 0.5, 0.5, 1],
            "onClick": calls}


def button(name, caption, amin, amax, pos, size, calls, sprite="sprites/ui/button_green",
           fs=40, icon=None):
    """A button with a caption, or with an icon when caption is empty."""
    children = []
    if icon:
        children.append(obj("Icon", [rt((0, 0), (1, 1), (0, 0), (-40, -40)), image(sprite=icon)]))
    if caption:
        children.append(label("Caption", caption, (0, 0), (1, 1), (0, 0), (0, 0), fs))
    return obj(name, [rt(amin, amax, pos, size), image(sprite=sprite), clicks(calls)], children)


def panel_keys(panel, close, enter=None):
    """Escape and Enter for one panel (MenuPanelKeys): its close button and its main one;
    either may be None."""
    keys = {"type": "MenuPanelKeys", "panel": panel}
    if close:
        keys["closeButton"] = close + "#Button"
    if enter:
        keys["enterButton"] = enter + "#Button"
    return {"name": "Keys" + panel.split("/")[-1], "components": [keys]}


def canvas(children, reference=(1920, 1080), sorting=None):
    comps = [fill(), {"type": "Canvas"},
             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": list(reference),
              "matchWidthOrHeight": 0.5}]
    if sorting is not None:
        comps[1]["sortingOrder"] = sorting
    return obj("Canvas", comps, children)


def demo_scene(ui, note):
    """A scene that shows one panel as the menu would: the menu's tools go first, so their
    first-run defaults are in the store when the panel starts."""
    return {"comment": note, "objects": [
        {"name": "Menu", "components": [{"type": "MenuTools"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.55, 0.78, 0.95, 1]},
            {"type": "AudioListener"}]},
        ui,
    ]}


def data_root():
    """The folder a generator writes into, with scenes/, templates/ and animators/ under it:
    the one named on its command line, or the repository's data/."""
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "data")


def written_by(script):
    """The note that says which generator wrote a file (a scene's or template's comment)."""
    return "Written by %s." % os.path.relpath(os.path.abspath(script), REPO).replace(os.sep, "/")


def write(data, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
