"""Writes the sled selection row: data/templates/SelectionRows.json (one full-screen panel,
a CarSelect and a RowScroller on its root, a row of sled cards that the arrow buttons
scroll by one card) and the small scene data/scenes/SelectionDemo.json that shows it.

Each card carries a CurrentSelected that makes its sled the row's current one while it is at
the centre, its picture, price, lock and a button that buys the sled or, once the current
sled is owned, chooses it. Prices are the sled carousel's.

The menu that holds the panel opens it by switching it on, and binds its Close button and
the shop prompt's OK button (their onClick lists are empty here) and CarSelect's nextMenu
with "set".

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
SLEDS = FAMILIES["SledCarousel"]
PRICES = SLEDS["prices"]
ICONS = SLEDS["icons"]
CARD = (480, 600)
SPACING = 560  # centre to centre: only the centred card is within reach of the centre point
BACKDROP = (0.1, 0.2, 0.35, 1)


def own(op, arg=None, comp="CarSelect"):
    return call(".", comp, op, arg)


def card(i):
    """Sled i: its picture, lock, price and buy-or-choose button."""
    return obj("Card%d" % i, [
        rt(C, C, (i * SPACING, 0), CARD), image(sprite="sprites/ui/panel_small"),
        {"type": "CurrentSelected", "id": i, "centerPoint": "Centre", "carSelect": ".",
         "CoinsTXT": "ShopOffer/Box/Balance#Text"},
    ], [
        obj("Picture", [rt(C, C, (0, 120), (440, 211)), image(sprite=ICONS[i])]),
        obj("Lock", [rt(C, C, (170, 40), (100, 100)), image(sprite="sprites/icons/lock")]),
        obj("Price", [rt(C, C, (0, -90), COIN_PILL), image(sprite="sprites/hud/coin_counter")], [
            label("Value", str(PRICES[i]), C, C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, 40, 4, CREAM),
        ]),
        button("Buy", "", C, C, (0, -200), (170, 110), [own("Buy", i)], "sprites/ui/button_green",
               icon="sprites/icons/check"),
    ])


def rows():
    cards = [card(i) for i in range(len(ICONS))]
    root = obj(NAME, [
        fill(), image(BACKDROP),
        {"type": "CarSelect", "CoinsTXT": "CoinPanel/Coins#Text", "priceList": PRICES,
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
    write(demo(), os.path.join(data, "scenes", "SelectionDemo.json"))


if __name__ == "__main__":
    main()
