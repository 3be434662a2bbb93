"""Writes data/scenes/Garage.json: the garage screen, where the selected sled's six upgrades
are bought, raised and lowered (the fuel row is shown only), with the coin balance, the
control-assistance switch, the start button and the way back to the main menu.

Run it with python3 from anywhere after changing the layout or the prices here:
python3 tools/menugen/garage.py (an argument names another folder to write into instead of
data/, with scenes/ under it).

The price tables' lengths are the kinds' numbers of levels. The sled templates' upgrade
tables (tools/sledgen/sledgen.py) hold one value per level, level 0 included, so each kind
here has one level fewer than its table has entries: nine for every kind.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
from uikit import (C, COIN_FIGURE_AT, COIN_FIGURE_SIZE, COIN_PILL, CREAM, clicks, data_root, image, label,  # noqa: E402
                   obj, rt, text, write, written_by)
from uikit import call as uikit_call  # noqa: E402
from carousels import coin_row  # noqa: E402

PRICES = {
    "enginePrice": [2000, 4000, 7000, 11000, 16000, 22000, 30000, 40000, 52000],
    "speedPrice": [1800, 3600, 6500, 10000, 15000, 21000, 28000, 37000, 48000],
    "suspensionBackFrontPrice": [1200, 2500, 4500, 7000, 10000, 14000, 19000, 25000, 32000],
    "suspensionBackBackPrice": [1200, 2500, 4500, 7000, 10000, 14000, 19000, 25000, 32000],
    "frontSuspensionPrice": [1000, 2200, 4000, 6500, 9500, 13000, 17500, 23000, 30000],
    "trackFrictionPrice": [600, 900, 1400, 2000, 3000, 5000, 12000, 24000, 45000],
    "fuelPrice": [1500, 3000, 5500, 9000, 13500, 19000, 26000, 34000, 44000],
}

WHITE = (1, 1, 1, 1)
GOLD = (1, 0.83, 0.29, 1)
MUTED = (0.72, 0.8, 0.9, 1)


def button(name, caption, pos, size, calls, sprite="sprites/ui/button_green", amin=C, amax=C,
           extra=(), fs=44):
    return obj(name, [rt(amin, amax, pos, size), image(sprite=sprite), clicks(calls), *extra],
               [label("Caption", caption, (0, 0), (1, 1), (0, 4), (0, 0), fs)])


def icon_button(name, icon, pos, size, calls, sprite, amin=C, amax=C, extra=()):
    return obj(name, [rt(amin, amax, pos, size), image(sprite=sprite), clicks(calls), *extra],
               [obj("Icon", [rt((0, 0), (1, 1), (0, 0), (-size[0] * 0.4, -size[1] * 0.4)),
                             image(sprite="sprites/icons/" + icon)])])


GARAGE = "Garage"


def call(op, target=GARAGE, comp="Upgrade", arg=None):
    return uikit_call(target, comp, op, arg)


# The rows top to bottom: name, badge, label stem (the fields are <stem>TXT and price<stem>TXT),
# and the up and down operations (none for the fuel row, which is shown as full).
ROWS = [
    ("Engine", "engine", "Torque", "EngineUpgrade", "EngineDowngrade"),
    ("Speed", "speed", "Speed", "SpeedUpgrade", "SpeedDowngrade"),
    ("Rear spring, front", "suspension_rear_front", "SuspensionBackFront",
     "SuspensionUpgradeBackFront", "SuspensionDowngradeBackFront"),
    ("Rear spring, back", "suspension_rear_back", "SuspensionBackBack",
     "SuspensionUpgradeBackBack", "SuspensionDowngradeBackBack"),
    ("Front suspension", "suspension_front", "FrontSuspension",
     "FrontSuspensionUpgrade", "FrontSuspensionDowngrade"),
    ("Track grip", "track_friction", "TrackFriction", "TrackFrictionUpgrade", "TrackFrictionDowngrade"),
    ("Fuel tank", "fuel", "Fuel", None, None),
]
# Short enough to clear the banner above and the bottom bar's buttons below on a 19.5:9
# phone, where the canvas is shortest.
ROW_TOP, ROW_STEP, ROW_HEIGHT = 202, 74, 68
PANEL = "Canvas/Panel"


def row(k, name, badge, stem, up, down):
    path = "%s/%s" % (PANEL, stem)
    shade = (1, 1, 1, 0.07) if k % 2 == 0 else (1, 1, 1, 0.03)
    children = [
        obj("Badge", [rt(C, C, (-660, 0), (68, 68)), image(sprite="sprites/upgrades/" + badge)]),
        label("Name", name, C, C, (-390, 0), (420, 70), 38, 3),
        label("Level", "" if up else "Full tank", C, C, (20, 0), (340, 70), 36, 4, CREAM),
        label("Price", "" if up else "MAX", C, C, (330, 0), (260, 70), 36, 5, GOLD),
    ]
    # Every sled comes with a full-size tank: its row says so and offers nothing to buy, so
    # the controller gets no labels to fill with levels and prices there.
    refs = {}
    if up:
        children += [
            icon_button("Down", "arrow_down", (540, 0), (68, 68), [call(down)], "sprites/ui/button_round"),
            icon_button("Up", "arrow_up", (650, 0), (68, 68), [call(up)], "sprites/ui/button_round_orange"),
        ]
        refs = {stem + "TXT": path + "/Level#Text", "price" + stem + "TXT": path + "/Price#Text"}
    return obj(stem, [rt(C, C, (0, ROW_TOP - k * ROW_STEP), (1460, ROW_HEIGHT)), image(shade)], children), refs


rows, refs = [], {}
for k, r in enumerate(ROWS):
    o, rr = row(k, *r)
    rows.append(o)
    refs.update(rr)

panel = obj("Panel", [rt(C, C, (0, 0), (1560, 660)), image(sprite="sprites/ui/panel_plain")], [
    label("Heading", "Upgrades for your sled", C, C, (-370, 268), (700, 40), 34, 3, MUTED),
    # Prices are in coins, as everywhere else: the coin heads the column.
    label("PriceHeading", "next level", C, C, (290, 268), (220, 40), 28, 5, MUTED),
    obj("PriceCoin", [rt(C, C, (436, 268), (40, 40)), image(sprite="sprites/icons/coin")]),
] + rows)

top = obj("TopBar", [rt((0, 1), (1, 1), (0, -80), (0, 160))], [
    icon_button("Back", "home", (100, 0), (112, 112),
                [call("LoadMainMenu", "Canvas/TopBar/Back", "LoadLevel", "MainMenu")],
                "sprites/ui/button_round", (0, 0.5), (0, 0.5),
                # Only its operation is used: enabled, it would leave for the menu at once.
                extra=({"type": "LoadLevel", "enabled": False},)),
    obj("Title", [rt(C, C, (0, 0), (600, 120)), image(sprite="sprites/ui/ribbon")],
        [label("Caption", "Garage", (0, 0), (1, 1), (0, 8), (0, 0), 60)]),
    obj("CoinPanel", [rt((1, 0.5), (1, 0.5), (-216, 0), COIN_PILL), image(sprite="sprites/hud/coin_counter")]),
    label("Coins", "0", (1, 0.5), (1, 0.5), (-216 + COIN_FIGURE_AT[0], 0), COIN_FIGURE_SIZE, 44, 3, CREAM),
])

bottom = obj("BottomBar", [rt((0, 0), (1, 0), (0, 80), (0, 160))], [
    obj("Assistance", [rt((0, 0.5), (0, 0.5), (280, 0), (440, 104)), image(sprite="sprites/ui/pill"),
                       {"type": "Toggle", "isOn": False, "targetGraphic": "Canvas/BottomBar/Assistance/Box#Image",
                        "graphic": "Canvas/BottomBar/Assistance/Box/Check#Image",
                        "onValueChanged": [call("SetControll")]}], [
        obj("Box", [rt((0, 0.5), (0, 0.5), (62, 0), (76, 76)), image(sprite="sprites/ui/slot")],
            [obj("Check", [rt((0, 0), (1, 1), (0, 0), (-20, -20)), image(sprite="sprites/icons/check")])]),
        label("Caption", "Control assist", (0, 0.5), (0, 0.5), (265, 0), (300, 70), 36, 3),
    ]),
    button("Start", "Ride!", (-260, 0), (420, 116), [call("StartGame")], amin=(1, 0.5), amax=(1, 0.5), fs=52),
])

shop = obj("Shop", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image(sprite="sprites/ui/dim")], [
    obj("Panel", [rt(C, C, (0, 0), (880, 560)), image(sprite="sprites/ui/panel_small")], [
        label("Title", "Not enough coins", C, C, (0, 220), (820, 100), 52),
        # What the level costs against what the player has (Upgrade fills both).
        *coin_row("Price", "Costs", 95, "Price"),
        *coin_row("Have", "YouHave", 25, "Balance"),
        label("Message", "Ride a course or watch a video to earn more.", C, C, (0, -50), (820, 60), 34),
        icon_button("Video", "video", (-170, -175), (130, 130), [call("NaytaMainos", "Canvas/Shop/Panel/Video", "ShowMainos")],
                    "sprites/ui/button_round_orange",
                    extra=({"type": "ShowMainos", "watchvideo": "Canvas/Shop/Panel/Video"},)),
        icon_button("Close", "close", (170, -175), (130, 130),
                    [call("SetFalse", "Canvas/Shop/Panel/Video", "ShowMainos", "Canvas/Shop"), call("PaivitaKolikot")],
                    "sprites/ui/button_round"),
    ]),
], active=False)

loading = obj("Loading", [rt((0, 0), (1, 1), (0, 0), (0, 0)), image((0.02, 0.06, 0.14, 0.92))], [
    {"name": "Caption", "layer": "UI", "components": [rt(C, C, (0, 0), (900, 100)), text("", 56),
                                                      {"type": "LocalizedText", "phrase": "LataaTeksti"}]},
], active=False)

scene = {"comment": written_by(__file__), "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.55, 0.78, 0.95, 1]}]},
    # Taller than the picture: the stretch fits the view's width, and on a 4:3 or 5:4
    # screen (no cropping camera here) a sky only that tall would leave bands above and
    # below it.
    {"name": "Sky", "layer": "Background", "scale": [1, 1.45], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/sky", "sortingOrder": -100},
        {"type": "FullscreenSprite"}]},
    {"name": GARAGE, "components": [
        {"type": "AudioSource", "volume": 0.9, "playOnAwake": False},
        dict({"type": "Upgrade"}, **PRICES, CoinsTXT="Canvas/TopBar/Coins#Text", **refs,
             Shop="Canvas/Shop", shopPriceTXT="Canvas/Shop/Panel/Price#Text",
             shopBalanceTXT="Canvas/Shop/Panel/Balance#Text", Loading="Canvas/Loading", Buy="sounds/fx/purchase",
             Caution="sounds/fx/refusal", audioSource="Garage#AudioSource",
             ControllAsist="Canvas/BottomBar/Assistance#Toggle")]},
    # Escape closes the shop prompt, or goes home; Enter rides.
    {"name": "Keys", "components": [
        {"type": "MenuKeys", "escapeButton": "Canvas/TopBar/Back#Button",
         "enterButton": "Canvas/BottomBar/Start#Button"}], "children": [
        {"name": "KeysShop", "components": [
            {"type": "MenuPanelKeys", "panel": "Canvas/Shop", "closeButton": "Canvas/Shop/Panel/Close#Button"}]}]},
    obj("Canvas", [rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Canvas"},
                   {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1920, 1080],
                    "matchWidthOrHeight": 0.5}],
        [top, panel, bottom, shop, loading]),
]}

write(scene, os.path.join(data_root(), "scenes", "Garage.json"))
