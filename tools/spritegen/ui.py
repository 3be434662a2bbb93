"""The interface: HUD gauges, award boxes, menu panels, buttons, icons and the on-screen
driving controls. Labels are drawn by the game's text over these, so none carries words."""

import math

from svg import OUTLINE, Svg

NAVY = "#1d3557"
NAVY_DEEP = "#0d1b2a"
WHITE = "#f1faee"
GOLD = "#ffc93c"


def arc_arrow(s, cx, cy, r, start, end, width, colour):
    """A stroked arc from angle `start` to `end` (degrees, clockwise on screen) with a head."""
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    sweep = 1 if end > start else 0
    large = 1 if abs(end - start) > 180 else 0
    s.path("M %.1f %.1f A %.1f %.1f 0 %d %d %.1f %.1f" % (x0, y0, r, r, large, sweep, x1, y1),
           None, colour, width)
    # The head points along the arc's direction of travel at its end.
    d = 1 if sweep else -1
    tx, ty = -math.sin(a1) * d, math.cos(a1) * d
    nx, ny = math.cos(a1), math.sin(a1)
    head = width * 1.6
    s.poly([(x1 + tx * head * 1.2, y1 + ty * head * 1.2), (x1 + nx * head, y1 + ny * head),
            (x1 - nx * head, y1 - ny * head)], colour)


def mini_coin(s, cx, cy, r):
    s.circle(cx, cy, r, GOLD, "#b7791f", max(1.5, r * 0.12))
    s.circle(cx, cy, r * 0.7, "#ffd65c", "#e0a526", max(1, r * 0.1))
    s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        cx, cy - r * 0.4, cx + r * 0.3, cy, cx, cy + r * 0.4, cx - r * 0.3, cy), "#e0a526")


def sled_glyph(s, x, y, k, colour, angle=0):
    """A snowmobile silhouette about 100 x 50 at scale k, its base centre at (x, y)."""
    s.group("translate(%s %s) rotate(%s) scale(%s) translate(-50 -50)" % (x, y, angle, k))
    s.path("M 6 30 L 58 30 L 64 16 L 74 8 L 80 8 L 76 20 L 92 24 L 98 34 L 88 40 L 10 40 Z", colour)
    s.path("M 10 44 L 62 44 Q 70 44 70 50 Q 70 56 62 56 L 18 56 Q 10 56 10 50 Z", colour)
    s.path("M 70 46 L 96 46 Q 100 44 100 40 L 104 40 Q 104 50 96 50 L 70 50 Z", colour)
    s.circle(34, 20, 9, colour)
    s.end()


# Medal metals: face, rim, shine.
MEDALS = {"bronze": ("#c8834a", "#8f5428", "#e8b184"), "silver": ("#c9d2dc", "#8793a3", "#f4f7fa"),
          "gold": ("#f2c14e", "#b8860b", "#fff1b8")}


def medal(s, metal):
    """A medal on its ribbon, 96 x 96; "none" is the empty place of one, a dim outline."""
    if metal == "none":
        s.circle(48, 58, 30, "#ffffff", opacity=0.12)
        s.circle(48, 58, 30, None, "#ffffff", 4, opacity=0.45)
        return
    face, rim, shine = MEDALS[metal]
    s.path("M 30 4 L 46 4 L 56 34 L 40 34 Z", "#2f6fbf")
    s.path("M 66 4 L 50 4 L 40 34 L 56 34 Z", "#d64545")
    s.circle(48, 58, 32, rim)
    s.circle(48, 58, 26, face)
    s.path("M 48 40 L 53 52 L 66 53 L 56 61 L 59 74 L 48 67 L 37 74 L 40 61 L 30 53 L 43 52 Z", shine)


def icon(s, kind, size=64, colour=WHITE):
    k = size / 64.0
    s.group("scale(%s)" % k)
    if kind == "coin":
        mini_coin(s, 32, 32, 28)
    elif kind == "lock":
        s.path("M 20 28 L 20 20 A 12 12 0 0 1 44 20 L 44 28", None, colour, 6)
        s.rect(12, 28, 40, 30, colour, rx=6)
        s.circle(32, 40, 4.5, NAVY)
        s.rect(30, 42, 4, 9, NAVY, rx=2)
    elif kind == "pause":
        s.rect(16, 12, 12, 40, colour, rx=4)
        s.rect(36, 12, 12, 40, colour, rx=4)
    elif kind == "fuel":
        s.path("M 14 16 L 36 16 L 50 26 L 50 56 Q 50 60 46 60 L 18 60 Q 14 60 14 56 Z", colour)
        s.rect(16, 6, 16, 8, colour, rx=3)
        s.path("M 40 14 L 48 6 L 54 10 L 48 18 Z", colour)
        s.path("M 32 28 Q 40 38 40 44 A 8 8 0 0 1 24 44 Q 24 38 32 28 Z", NAVY)
    elif kind == "play":
        s.path("M 20 10 L 52 32 L 20 54 Z", colour, colour, 6)
    elif kind == "retry":
        arc_arrow(s, 32, 33, 19, 200, 500, 7, colour)
    elif kind == "home":
        s.path("M 6 32 L 32 8 L 58 32", None, colour, 7)
        s.path("M 14 30 L 14 56 L 27 56 L 27 42 L 37 42 L 37 56 L 50 56 L 50 30 L 32 14 Z", colour)
    elif kind == "settings":
        for t in range(8):
            a = math.radians(t * 45)
            s.group("translate(32 32) rotate(%d)" % (t * 45))
            s.rect(-6, -28, 12, 14, colour, rx=3)
            s.end()
            del a
        s.circle(32, 32, 18, colour)
        s.circle(32, 32, 7, NAVY)
    elif kind in ("sound", "sound_off"):
        s.path("M 6 24 L 18 24 L 32 10 L 32 54 L 18 40 L 6 40 Z", colour)
        if kind == "sound":
            s.path("M 40 22 Q 46 32 40 42", None, colour, 5)
            s.path("M 47 14 Q 58 32 47 50", None, colour, 5)
        else:
            s.line([(40, 22), (58, 42)], colour, 6)
            s.line([(58, 22), (40, 42)], colour, 6)
    elif kind == "trophy":
        s.path("M 16 8 L 48 8 L 46 30 Q 44 40 32 42 Q 20 40 18 30 Z", colour)
        s.path("M 16 14 Q 4 14 8 24 Q 11 30 19 30", None, colour, 5)
        s.path("M 48 14 Q 60 14 56 24 Q 53 30 45 30", None, colour, 5)
        s.rect(28, 40, 8, 10, colour)
        s.rect(18, 50, 28, 8, colour, rx=3)
    elif kind == "wrench":
        s.group("rotate(45 32 32)")
        s.rect(27, 20, 10, 40, colour, rx=5)
        s.path("M 20 6 L 20 16 Q 20 26 32 26 Q 44 26 44 16 L 44 6 L 38 6 L 38 14 L 26 14 L 26 6 Z", colour)
        s.end()
    elif kind == "share":
        for x, y in ((48, 14), (16, 32), (48, 50)):
            s.circle(x, y, 8, colour)
        s.line([(48, 14), (16, 32), (48, 50)], colour, 5)
    elif kind == "video":
        s.rect(6, 16, 38, 32, colour, rx=6)
        s.path("M 46 26 L 58 18 L 58 46 L 46 38 Z", colour)
        s.path("M 20 24 L 32 32 L 20 40 Z", NAVY)
    elif kind == "crew":
        s.circle(22, 22, 9, colour)
        s.circle(42, 22, 9, colour)
        s.path("M 6 54 Q 6 36 22 36 Q 38 36 38 54 Z", colour)
        s.path("M 30 38 Q 34 36 42 36 Q 58 36 58 54 L 40 54 Q 40 44 30 38 Z", colour)
    elif kind.startswith("arrow_"):
        turn = {"arrow_right": 0, "arrow_down": 90, "arrow_left": 180, "arrow_up": 270}[kind]
        s.group("rotate(%d 32 32)" % turn)
        s.path("M 12 32 L 44 32 M 30 14 L 50 32 L 30 50", None, colour, 9)
        s.end()
    elif kind == "check":
        s.path("M 10 34 L 26 50 L 54 16", None, colour, 9)
    elif kind == "close":
        s.path("M 14 14 L 50 50 M 50 14 L 14 50", None, colour, 9)
    elif kind == "star":
        pts = []
        for t in range(10):
            a = math.radians(-90 + t * 36)
            r = 28 if t % 2 == 0 else 12
            pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
        s.poly(pts, GOLD, "#b7791f", 2.5)
    s.end()


def spring(s, x0, y0, x1, y1, colour, width=3):
    """A coil spring drawn as a zigzag from (x0, y0) to (x1, y1)."""
    pts = [(x0, y0)]
    turns = 6
    for k in range(1, 2 * turns):
        t = k / (2 * turns)
        side = 5 if k % 2 else -5
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        pts.append((x0 + dx * t - dy / length * side, y0 + dy * t + dx / length * side))
    pts.append((x1, y1))
    s.line(pts, colour, width)


def upgrade(s, kind):
    """A round garage badge: what the upgrade changes, in white on navy."""
    s.circle(48, 50, 44, NAVY_DEEP, opacity=0.5)
    s.circle(48, 47, 44, NAVY, WHITE, 4)
    if kind == "engine":
        # A cylinder with its cooling fins and spark plug, over the crank case.
        s.rect(44, 14, 8, 8, WHITE, rx=2)
        s.rect(32, 22, 32, 30, WHITE, rx=5)
        for y in (28, 34, 40, 46):
            s.line([(26, y), (70, y)], WHITE, 3)
            s.line([(36, y), (60, y)], NAVY, 1.5)
        s.path("M 26 54 L 70 54 L 74 66 Q 74 74 66 74 L 30 74 Q 22 74 22 66 Z", WHITE)
        s.circle(48, 64, 5, NAVY)
    elif kind == "speed":
        s.path("M 20 62 A 30 30 0 1 1 76 62", None, WHITE, 7)
        for a in range(150, 391, 48):
            r = math.radians(a)
            s.line([(48 + 22 * math.cos(r), 50 + 22 * math.sin(r)), (48 + 28 * math.cos(r), 50 + 28 * math.sin(r))], WHITE, 3)
        s.line([(48, 50), (66, 32)], "#f4a261", 6)
        s.circle(48, 50, 6, WHITE)
    elif kind == "track_friction":
        s.rect(16, 36, 64, 24, WHITE, rx=12)
        for x in range(22, 76, 10):
            s.rect(x, 31, 6, 6, WHITE)
            s.rect(x, 59, 6, 6, WHITE)
        s.rect(24, 44, 48, 8, NAVY, rx=4)
    elif kind == "fuel":
        icon_at(s, "fuel", 20, 18, 56)
    else:
        # Where the spring sits on the sled: rear pair (front and back one), or the ski's.
        sled_glyph(s, 48, 62, 0.68, "#457b9d")
        x = {"suspension_rear_front": 42, "suspension_rear_back": 22, "suspension_front": 70}[kind]
        spring(s, x, 26, x, 52, "#ffd166", 4)
        s.circle(x, 24, 4, "#ffd166")


def capsule(s, w, h, fill, border=WHITE, opacity=0.9):
    s.rect(3, 3, w - 6, h - 6, fill, rx=(h - 6) / 2, stroke=border, width=4, opacity=opacity)


def gauge_fuel(s):
    # The slot for the bar, then room for the figure at the right end (x 316 to 386).
    capsule(s, 400, 70, NAVY)
    s.circle(36, 35, 24, "#e63946", WHITE, 3)
    icon_at(s, "fuel", 22, 21, 28)
    s.rect(70, 22, 236, 26, NAVY_DEEP, rx=13)
    for x in range(129, 306, 59):
        s.line([(x, 24), (x, 46)], "#3a506b", 2)


def icon_at(s, kind, x, y, size, colour=WHITE):
    s.group("translate(%s %s)" % (x, y))
    icon(s, kind, size, colour)
    s.end()


def gauge_fill(s, top, bottom):
    bar = s.linear([(0, top), (1, bottom)])
    s.rect(0, 0, 236, 26, bar, rx=13)
    s.rect(8, 4, 220, 6, "#ffffff", rx=3, opacity=0.35)


def distance_bar(s):
    capsule(s, 600, 44, NAVY, opacity=0.8)
    s.rect(40, 18, 520, 8, NAVY_DEEP, rx=4)
    for x in range(40, 561, 52):
        s.line([(x, 14), (x, 30)], "#3a506b", 2)
    s.line([(26, 8), (26, 36)], WHITE, 3)
    s.poly([(26, 8), (40, 13), (26, 18)], "#52b788")
    s.line([(574, 8), (574, 36)], WHITE, 3)
    for row in range(2):
        for col in range(3):
            s.rect(575 + col * 5, 8 + row * 5, 5, 5, "#1d1d1f" if (row + col) % 2 == 0 else "#ffffff")


def distance_marker(s):
    s.path("M 22 42 L 12 28 A 13 13 0 1 1 32 28 Z", "#f4a261", OUTLINE, 2.5)
    s.circle(22, 18, 6, "#ffffff")


def counter_panel(s, kind, w=240):
    capsule(s, w, 70, NAVY)
    if kind == "coin":
        mini_coin(s, 36, 35, 24)
    elif kind == "trophy":
        icon_at(s, "trophy", 16, 15, 40)
    else:
        s.circle(36, 38, 21, WHITE)
        s.circle(36, 38, 16, NAVY)
        s.rect(32, 10, 8, 7, WHITE, rx=2)
        s.line([(36, 38), (36, 27)], WHITE, 4)
        s.line([(36, 38), (44, 42)], WHITE, 3)


AWARDS = {
    "wheelie": ("#f4a261", "#e76f51"),
    "air": ("#4cc9f0", "#3a86c8"),
    "backflip": ("#9d4edd", "#7b2cbf"),
    "frontflip": ("#2a9d8f", "#1f7469"),
    "coins": ("#ffc93c", "#e09f3e"),
}


def award(s, kind):
    fill, shade = AWARDS[kind]
    s.rect(6, 10, 368, 104, shade, rx=24)
    s.rect(6, 4, 368, 104, fill, rx=24, stroke=WHITE, width=5)
    s.circle(62, 56, 44, NAVY, WHITE, 4)
    if kind == "wheelie":
        sled_glyph(s, 64, 74, 0.74, WHITE, -24)
    elif kind == "air":
        sled_glyph(s, 62, 56, 0.7, WHITE)
        for dy in (16, 26):
            s.path("M %d %d Q 62 %d 92 %d" % (34, 60 + dy, 68 + dy, 60 + dy), None, "#4cc9f0", 4)
    elif kind == "backflip":
        arc_arrow(s, 62, 56, 26, 40, -230, 7, WHITE)  # nose up and over backwards
        sled_glyph(s, 62, 64, 0.36, WHITE, -30)
    elif kind == "frontflip":
        arc_arrow(s, 62, 56, 26, 140, 410, 7, WHITE)  # nose down and over forwards
        sled_glyph(s, 62, 64, 0.36, WHITE, 30)
    else:
        for k, y in enumerate((76, 66, 56)):
            s.ellipse(62, y, 24, 9, GOLD, "#b7791f", 2.5)
        mini_coin(s, 62, 40, 18)
    s.path("M 130 22 L 354 22", None, "#ffffff", 4, opacity=0.35)


def panel(s, w, h, header):
    s.rect(8, 14, w - 16, h - 20, NAVY_DEEP, rx=28, opacity=0.5)
    s.rect(6, 6, w - 12, h - 16, NAVY, rx=28, stroke=WHITE, width=5)
    if header:
        s.path("M 8 34 Q 8 8 34 8 L %d 8 Q %d 8 %d 34 L %d %d L 8 %d Z" % (
            w - 34, w - 8, w - 8, w - 8, header, header), "#457b9d")
        s.line([(8, header), (w - 8, header)], WHITE, 4)
    for x in (30, w - 30):
        s.circle(x, h - 34, 4, "#457b9d")


def ribbon(s):
    s.poly([(0, 40), (60, 40), (60, 110), (0, 110), (22, 75)], "#c1121f")
    s.poly([(600, 40), (540, 40), (540, 110), (600, 110), (578, 75)], "#c1121f")
    s.poly([(40, 96), (60, 110), (60, 96)], "#780000")
    s.poly([(560, 96), (540, 110), (540, 96)], "#780000")
    s.rect(40, 14, 520, 82, "#e63946", rx=10, stroke=WHITE, width=4)


BUTTONS = {
    "button": ("#f4a261", "#d9793f"),
    "button_green": ("#52b788", "#2d8a5f"),
    "button_blue": ("#4895ef", "#2f6fb5"),
    "button_grey": ("#9aa5b1", "#6b7480"),
}


def button(s, w, h, colours, round_=False):
    fill, shade = colours
    if round_:
        r = w / 2
        s.circle(r, r + 4, r - 4, shade)
        s.circle(r, r, r - 4, fill, WHITE, 4)
        s.path("M %s %s A %s %s 0 0 1 %s %s" % (r - r * 0.55, r - r * 0.45, r * 0.7, r * 0.7,
                                                  r + r * 0.55, r - r * 0.45), None, "#ffffff", 4, opacity=0.4)
        return
    s.rect(4, 10, w - 8, h - 12, shade, rx=(h - 12) / 2)
    s.rect(4, 4, w - 8, h - 12, fill, rx=(h - 12) / 2, stroke=WHITE, width=4)
    s.rect(24, 12, w - 48, (h - 12) * 0.22, "#ffffff", rx=(h - 12) * 0.11, opacity=0.3)


def touch(s, kind):
    ring = {"throttle": "#52b788", "brake": "#e63946"}.get(kind, WHITE)
    s.circle(90, 90, 84, NAVY_DEEP, ring, 6, opacity=0.45)
    s.circle(90, 90, 84, None, ring, 6, opacity=0.85)
    if kind == "throttle":
        for x in (58, 92):
            s.path("M %d 58 L %d 90 L %d 122" % (x, x + 30, x), None, WHITE, 13)
    elif kind == "brake":
        for x in (122, 88):
            s.path("M %d 58 L %d 90 L %d 122" % (x, x - 30, x), None, WHITE, 13)
    elif kind == "tilt_left":
        arc_arrow(s, 90, 96, 40, 20, -200, 12, WHITE)
    else:
        arc_arrow(s, 90, 96, 40, 160, 380, 12, WHITE)


# Block letters on a 100 x 140 cell, as polygons: the logo carries the game's name without
# needing text.
LETTERS = {
    "K": [[(0, 0), (32, 0), (32, 140), (0, 140)],
          [(32, 58), (70, 0), (106, 0), (56, 72), (32, 96)],
          [(48, 62), (106, 140), (70, 140), (32, 84)]],
    "E": [[(0, 0), (96, 0), (96, 28), (32, 28), (32, 56), (84, 56), (84, 84), (32, 84), (32, 112),
           (96, 112), (96, 140), (0, 140)]],
    "L": [[(0, 0), (32, 0), (32, 112), (92, 112), (92, 140), (0, 140)]],
    "A": [[(36, 0), (72, 0), (108, 140), (76, 140), (68, 108), (40, 108), (32, 140), (0, 140)]],
}
A_HOLE = [(46, 82), (62, 82), (54, 44)]


def logo(s):
    x = 20
    for ch in "KELKKA":
        s.group("translate(%d 40)" % x)
        for shape in LETTERS[ch]:
            s.poly([(px + 6, py + 8) for px, py in shape], NAVY_DEEP)
        # Outlines first, fills over them, so the strokes inside a letter do not show.
        for shape in LETTERS[ch]:
            s.poly(shape, WHITE, OUTLINE, 10)
        for shape in LETTERS[ch]:
            s.poly(shape, WHITE)
        if ch == "A":
            s.poly(A_HOLE, "#457b9d", OUTLINE, 4)
        # Snow lying on the letter's top.
        top = min(py for shape in LETTERS[ch] for _, py in shape)
        xs = [px for shape in LETTERS[ch] for px, py in shape if py == top]
        s.path("M %d %d Q %d %d %d %d Q %d %d %d %d Z" % (
            min(xs) - 6, top + 4, (min(xs) + max(xs)) / 2, top - 22, max(xs) + 6, top + 4,
            (min(xs) + max(xs)) / 2, top - 6, min(xs) - 6, top + 4), "#ffffff", OUTLINE, 3)
        s.end()
        x += 122 if ch != "L" else 112
    s.path("M 30 222 Q 380 196 730 222", None, "#f4a261", 12)
    sled_glyph(s, 700, 214, 0.9, "#f4a261", -6)


def tread(s):
    s.rect(0, 4, 128, 24, "#2a2d33")
    for x in range(0, 128, 16):
        s.rect(x + 2, 0, 10, 32, "#1b1d21", rx=2)
        s.rect(x + 4, 8, 6, 16, "#454b55", rx=1)


def sprites():
    out = []

    def add(name, w, h, draw, use):
        s = Svg(w, h)
        draw(s)
        out.append((name, s, use))

    add("hud/gauge_fuel", 400, 70, gauge_fuel, "fuel gauge frame; put gauge_fuel_fill over its slot at (70, 22) px from the top left, the figure right of it (316 to 386 px)")
    add("hud/gauge_fuel_fill", 236, 26, lambda s: gauge_fill(s, "#9be564", "#38a169"), "fuel gauge fill; scale x by the fuel left, pivot at its left")
    add("hud/gauge_fuel_low", 236, 26, lambda s: gauge_fill(s, "#ff8a8a", "#d62828"), "fuel gauge fill when the tank is nearly dry")
    add("hud/distance_bar", 600, 44, distance_bar, "distance bar from start flag (x 26 px) to finish flag (x 574 px)")
    add("hud/distance_marker", 44, 44, distance_marker, "the sled's place on the distance bar; its point at the bottom centre")
    add("hud/coin_counter", 280, 70, lambda s: counter_panel(s, "coin", 280), "coin count panel; the label sits right of the coin, room for seven digits")
    add("hud/record", 240, 70, lambda s: counter_panel(s, "trophy"), "course record panel; the label sits right of the trophy")
    add("hud/timer", 240, 70, lambda s: counter_panel(s, "clock"), "race clock panel; the label sits right of the stopwatch")
    for kind in AWARDS:
        add("awards/award_%s" % kind, 380, 120, lambda s, k=kind: award(s, k),
            "%s award box; the label goes right of the badge (x 120-360 px)" % kind)
    add("ui/panel", 640, 440, lambda s: panel(s, 640, 440, 76), "menu panel with a header band 76 px tall (pause, end, settings menus)")
    add("ui/panel_small", 440, 280, lambda s: panel(s, 440, 280, 64), "small panel with a header band 64 px tall (dialogs, name entry)")
    add("ui/panel_plain", 440, 280, lambda s: panel(s, 440, 280, 0), "small panel without a header (news, prices)")
    add("ui/logo", 780, 260, logo, "the game's title in snowy block letters, for the main menu")
    add("ui/slider_track", 520, 40, lambda s: capsule(s, 520, 40, NAVY_DEEP, opacity=1), "settings slider track; stretch in x only")
    add("ui/slider_fill", 520, 40, lambda s: s.rect(8, 8, 504, 24, s.linear([(0, "#9be564"), (1, "#38a169")]), rx=12),
        "settings slider fill, inside the track's border; stretch in x only")
    add("ui/track_tread", 128, 32, tread, "track tread strip; tiles in x, for a scrolling belt texture")
    add("ui/ribbon", 600, 120, ribbon, "title ribbon for a menu heading")
    add("ui/fade", 16, 16, lambda s: s.rect(0, 0, 16, 16, "#000000"), "opaque black for the scene-change fade; stretch to fill and fade its alpha")
    add("ui/dim", 16, 16, lambda s: s.rect(0, 0, 16, 16, NAVY_DEEP, opacity=0.6), "screen dimmer behind modal panels; stretch to fill")
    add("ui/slot", 200, 200, lambda s: (s.rect(6, 6, 188, 188, "#457b9d", rx=26, stroke=WHITE, width=4),
                                        s.rect(16, 16, 168, 168, NAVY, rx=20)), "carousel item frame")
    for name, colours in BUTTONS.items():
        add("ui/" + name, 320, 96, lambda s, c=colours: button(s, 320, 96, c), "%s button (label over it)" % name.replace("_", " "))
    add("ui/button_round", 112, 112, lambda s: button(s, 112, 112, BUTTONS["button_blue"], True), "round blue button for an icon")
    add("ui/button_round_orange", 112, 112, lambda s: button(s, 112, 112, BUTTONS["button"], True), "round orange button for an icon")
    for kind in ("engine", "speed", "suspension_rear_front", "suspension_rear_back",
                 "suspension_front", "track_friction", "fuel"):
        add("upgrades/" + kind, 96, 96, lambda s, k=kind: upgrade(s, k),
            "garage badge for the %s upgrade" % kind.replace("_", " "))
    for kind in ("coin", "lock", "pause", "fuel", "play", "retry", "home", "settings", "sound",
                 "sound_off", "trophy", "wrench", "share", "video", "crew", "star", "arrow_left",
                 "arrow_right", "arrow_up", "arrow_down", "check", "close"):
        add("icons/" + kind, 64, 64, lambda s, k=kind: icon(s, k), "%s icon%s" % (
            kind.replace("_", " "), "" if kind in ("coin", "star") else ", white: sits on a round button"))
    for metal in ("none", "bronze", "silver", "gold"):
        add("medals/" + metal, 96, 96, lambda s, m=metal: medal(s, m),
            "no medal yet: an empty place" if metal == "none" else "%s medal on its ribbon" % metal)
    for kind in ("throttle", "brake", "tilt_left", "tilt_right"):
        add("touch/" + kind, 180, 180, lambda s, k=kind: touch(s, k), "on-screen %s button" % kind.replace("_", " "))
    return out
