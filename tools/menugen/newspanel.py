"""Writes data/templates/NewsPanel.json and data/animators/NewsTicker.json: the menu's news
strip, its row of three recommended games and its share button. GameNews (on News) fills the
strip once news lines arrive and opens the link of the line shown when it is tapped;
RecommendedGames (on the root) shows each tile as its picture arrives and opens the tile's
link; NativeShare (on the root) clicks like a camera and shares a screenshot.
A menu scene places the panel under its canvas, over the whole screen.

Run it with python3 from anywhere after changing the layout here:
python3 tools/menugen/newspanel.py (an argument names another folder to write into, with
templates/ and animators/ under it).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from uikit import button, call, clicks, data_root, fill, image, label, obj, rt, write, written_by  # noqa: E402

BOTTOM = (0.5, 0)
LINE_SECONDS = 6  # how long each news line stays: the ticker animation's length
TILE = (240, 135)


def ticker():
    strip = obj("Ticker", [rt(BOTTOM, BOTTOM, (0, 60), (780, 72)), image((0.02, 0.06, 0.14, 0.7)),
                           clicks([call("News", "GameNews", "viewAd")])],
                [label("Line", "", (0, 0), (1, 1), (0, 0), (-24, 0), 34, 4, (1, 0.96, 0.86, 1))],
                active=False)
    return obj("News", [fill(), {"type": "GameNews", "target": "News/Ticker", "ShowTXT": "News/Ticker/Line#Text",
                                 "NextTime": LINE_SECONDS},
                        {"type": "Animator", "controller": "animators/NewsTicker.json"}], [strip])


def tiles():
    row = []
    for i in range(3):
        x = (i - 1) * (TILE[0] + 20)
        row.append(obj("Game%d" % i, [rt(BOTTOM, BOTTOM, (x, 190), TILE), image(),
                                      clicks([call(".", "RecommendedGames", "LoadAd", i)])], active=False))
    row.append(label("Loading", "Loading...", BOTTOM, BOTTOM, (0, 190), (400, 60), 32))
    return row


def panel():
    share = button("Share", "", (1, 0), (1, 0), (-90, 230), (112, 112),
                   [call(".", "NativeShare", "OnCameraClick"), call(".", "NativeShare", "Share")],
                   "sprites/ui/button_round", icon="sprites/icons/share")
    root = obj("NewsPanel", [
        fill(),
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "RecommendedGames", "targetSprite": ["Game%d#Image" % i for i in range(3)], "Loading": "Loading"},
        {"type": "NativeShare", "source": "#AudioSource", "click": "sounds/fx/camera_shutter",
         "ShareMessage": "Ride the snow with me in Kelkka!",
         "url": "https://play.google.com/store/apps/details?id=fi.kelkka.game"},
    ], [ticker()] + tiles() + [share])
    return {"name": root.pop("name"),
            "comment": "The news strip, three recommended games and the share button. " + written_by(__file__),
            **root}


def ticker_animator():
    """Each line fades in, stays and fades out within one loop of the state."""
    t = LINE_SECONDS
    return {"parameters": {}, "layers": [{
        "name": "Base Layer", "defaultState": "Scroll",
        "states": [{"name": "Scroll", "clip": {"length": t, "loop": True, "curves": [
            {"path": "Ticker/Line", "type": "Text", "property": "color.a",
             "keys": [[0, 0], [0.4, 1], [t - 0.4, 1], [t, 0]]}]}}],
        "transitions": []}]}


out = data_root()
write(panel(), os.path.join(out, "templates", "NewsPanel.json"))
write(ticker_animator(), os.path.join(out, "animators", "NewsTicker.json"))
