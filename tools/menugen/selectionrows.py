"""Writes the selection rows: data/templates/SelectionRows.json, the sleds (one full-screen
panel, a CarSelect and a RowScroller on its root, a row of sled cards that the arrow buttons
scroll by one card), data/templates/CourseGrid.json, every course's card in view at once
with its best medal (a LevelSelect; the main menu opens it from the course carousel), and
the small scene
data/scenes/SelectionDemo.json that shows the sled row.

Each sled card carries a CurrentSelected that makes its sled the row's current one while it
is at the centre, its picture, price, lock and a button that buys the sled or, once the
current sled is owned, chooses it. A course card's button makes its course the current one
first. Prices and pictures are the carousels'.

The menu that holds the panel opens it by switching it on, and binds its Close button and
the shop prompt's OK button (their onClick lists are empty here) and the controller's
nextMenu with "set".

Run it with python3 from anywhere after changing the layout here:
python3 tools/menugen/selectionrows.py (an argument names another data folder to write into).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from carousels import FAMILIES, browsing, localised, placed  # noqa: E402
from uikit import (C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, COIN_PILL, CREAM, button, call, canvas, demo_scene,  # noqa: E402
                   data_root, fill, image, label, obj, rt, write, written_by)

NOTE = written_by(__file__)
NAME = "SelectionRows"
GRID = "CourseGrid"
CARD = (480, 600)
SPACING = 560  # centre to centre: only the centred card is within reach of the centre point
BACKDROP = (0.1, 0.2, 0.35, 1)
MEDALS = ["sprites/medals/%s" % m for m in ("none", "bronze", "silver", "gold")]

SLEDS = FAMILIES["SledCarousel"]
COURSES = FAMILIES["CourseCarousel"]
# The course grid: three cards a line, two lines, every course in view at once.
GRID_CARD = (460, 420)
GRID_AT = [((i % 3 - 1) * 500, 200 if i < 3 else -250) for i in range(len(COURSES["icons"]))]


def own(op, arg=None, comp="CarSelect"):
    return call(".", comp, op, arg)


def card(i):
    """Sled i: its picture, lock, price and buy-or-choose button."""
    return obj("Card%d" % i, [
        rt(C, C, (i * SPACING, 0), CARD), image(sprite="sprites/ui/panel_small"),
        {"type": "CurrentSelected", "id": i, "centerPoint": "Centre", "carSelect": ".",
         "CoinsTXT": "ShopOffer/Box/Balance#Text"},
    ], [
        obj("Picture", [rt(C, C, (0, 120), (440, 211)), image(sprite=SLEDS["icons"][i])]),
        obj("Lock", [rt(C, C, (170, 40), (100, 100)), image(sprite="sprites/icons/lock")]),
        obj("Price", [rt(C, C, (0, -90), COIN_PILL), image(sprite="sprites/hud/coin_counter")], [
            label("Value", str(SLEDS["prices"][i]), C, C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, 40, 4, CREAM),
        ]),
        button("Buy", "", C, C, (0, -200), (170, 110), [own("Buy", i)], "sprites/ui/button_green",
               icon="sprites/icons/check"),
    ])


def rows():
    cards = [card(i) for i in range(len(SLEDS["icons"]))]
    root = obj(NAME, [
        fill(), image(BACKDROP),
        {"type": "CarSelect", "CoinsTXT": "CoinPanel/Coins#Text", "priceList": SLEDS["prices"],
         "levelTexts": ["Row/Content/Card%d/Price/Value#Text" % i for i in range(len(cards))],
         "locks": ["Row/Content/Card%d/Lock" % i for i in range(len(cards))],
         "shop": "ShopOffer", "currentMenu": "."},
        {"type": "RowScroller", "content": "Row/Content", "cardSpacing": SPACING, "cards": len(cards)},
    ], [
        localised(label("Title", "Sleds", C, C, (0, 440), (900, 90), 60), "Sleds"),
        obj("Centre", [rt(C, C, (0, 0), (10, 10))]),
        obj("Row", [rt(C, C, (0, 0), (1920, CARD[1]))], [
            obj("Content", [rt(C, C, (0, 0), CARD)], cards),
        ]),
        *browsing(880, 0, [own("ScrollLeft", comp="RowScroller")], [own("ScrollRight", comp="RowScroller")]),
    ])
    root["comment"] = ("Switch it on to open. The menu sets Close's and ShopOffer/Box/Ok's onClick "
                       "and CarSelect's nextMenu. " + NOTE)
    return root


def grid_card(i):
    """Course i: its picture with the best medal won on it, its name, lock, price and a button
    that makes it the current course and then buys it or, once owned, chooses it. Every card
    is in view, so the button, not the distance to a centre, says which course is meant."""
    medal = {"type": "CourseMedalBadge", "course": i, "image": "#Image", "medalSprites": MEDALS}
    phrase = "Course%d" % i
    # A card without a header band: the picture fills its top. An owned course says so where
    # its price stood (CardStatus).
    at = "Cards/Card%d/" % i
    status = {"type": "CardStatus", "itemType": 0, "item": i, "priceTag": at + "Price", "statusText": at + "Status#Text"}
    return obj("Card%d" % i, [rt(C, C, GRID_AT[i], GRID_CARD), image(sprite="sprites/ui/panel_plain"), status], [
        obj("Picture", [rt(C, C, (0, 80), (380, 228)), image(sprite=COURSES["icons"][i])]),
        obj("Medal", [rt(C, C, (-150, 150), (96, 96)), image(sprite=MEDALS[0]), medal]),
        obj("Lock", [rt(C, C, (150, 10), (90, 90)), image(sprite="sprites/icons/lock")]),
        localised(label("Name", phrase, C, C, (0, -62), (420, 46), 34, 4, CREAM), phrase),
        # The coin pill at four fifths of its size, so it and the button fit the card.
        obj("Price", [rt(C, C, (-75, -150), (282, 70)), image(sprite="sprites/hud/coin_counter")], [
            label("Value", str(COURSES["prices"][i]), C, C, (30, 0), (195, 52), 34, 4, CREAM),
        ]),
        label("Status", "", C, C, (-75, -150), (282, 70), 34, 4, CREAM),
        button("Buy", "", C, C, (150, -150), (110, 80), [own("SetLevelID", i, "LevelSelect"), own("Buy", i, "LevelSelect")],
               "sprites/ui/button_green", icon="sprites/icons/check"),
    ])


def grid():
    cards = [grid_card(i) for i in range(len(COURSES["icons"]))]
    root = obj(GRID, [
        fill(), image(BACKDROP),
        {"type": "LevelSelect", "CoinsTXT": "CoinPanel/Coins#Text", "priceList": COURSES["prices"],
         "levelTexts": ["Cards/Card%d/Price/Value#Text" % i for i in range(len(cards))],
         "locks": ["Cards/Card%d/Lock" % i for i in range(len(cards))],
         "shop": "ShopOffer", "currentMenu": "."},
    ], [
        localised(label("Title", "Courses", C, C, (0, 470), (900, 90), 60), "Courses"),
        obj("Cards", [rt(C, C, (0, 0), (10, 10))], cards),
        # The browsing panels' coins, close button and shop prompt; no arrows, all is in view.
        *[o for o in browsing(880, 0, [], []) if o["name"] not in ("Left", "Right")],
    ])
    root["comment"] = ("Switch it on to open. The menu sets Close's and ShopOffer/Box/Ok's onClick "
                       "and LevelSelect's nextMenu. " + NOTE)
    return root


def demo():
    """The sled row over a plain camera, wired as a menu would wire it."""
    ui = canvas([
        placed(NAME, "Canvas/Chosen", "#CarSelect.nextMenu"),
        obj("Chosen", [fill(), image(BACKDROP)], [
            label("Text", "Sled chosen", C, C, (0, 0), (900, 100), 60),
        ], active=False),
    ])
    return demo_scene(ui, NOTE)


def main():
    data = data_root()
    write(rows(), os.path.join(data, "templates", NAME + ".json"))
    write(grid(), os.path.join(data, "templates", GRID + ".json"))
    write(demo(), os.path.join(data, "scenes", "SelectionDemo.json"))


if __name__ == "__main__":
    main()
