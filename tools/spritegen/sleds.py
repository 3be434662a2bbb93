"""The three snowmobiles: body (hood, seat, windscreen), ski, track and roller wheel.

Sizes follow the sled templates: the body's collider is 4.0 x 0.7 units round the body's
origin, which is the picture's centre; the rollers have radius 0.2 and sit 1.1 apart."""

import math

from svg import OUTLINE, Svg

RUBBER = "#2a2d33"
METAL = "#c9d2dc"
DARK = "#22252b"
GLASS = "#bfe6ff"

# Colourways: main, shade, accent, seat, ski.
SLEDS = [
    dict(main="#e63946", shade="#b02a35", accent="#f1faee", seat=DARK, ski="#e63946"),
    dict(main="#ffb703", shade="#d98e04", accent="#1d1d1f", seat="#1d1d1f", ski="#1d1d1f"),
    dict(main="#2a9d8f", shade="#1f7469", accent="#b5e655", seat="#263238", ski="#b5e655"),
]

BODY_W, BODY_H = 420, 180


def body(s, n):
    c = SLEDS[n]
    # Rear snow flap and tunnel over the track (the track is drawn behind the body).
    s.rect(8, 94, 14, 58, DARK, rx=3, stroke=OUTLINE, width=3)
    if n == 0:
        s.poly([(14, 92), (300, 92), (300, 122), (34, 122), (14, 110)], c["shade"], OUTLINE, 3)
        s.poly([(30, 100), (220, 100), (210, 108), (36, 108)], c["accent"])
        s.rect(150, 114, 140, 8, METAL, rx=3, stroke=OUTLINE, width=2)
        s.path("M 40 93 L 40 70 Q 42 58 60 57 L 214 56 Q 228 57 228 70 L 226 93 Z", c["seat"], OUTLINE, 3)
        s.path("M 50 64 Q 52 60 62 60 L 212 59 Q 220 60 221 66 Z", "#4a505a")
        s.poly([(214, 97), (226, 62), (252, 52), (302, 49), (360, 58), (400, 76), (413, 96),
                (405, 112), (380, 123), (300, 123), (290, 97)], c["main"], OUTLINE, 3)
        s.poly([(236, 66), (254, 56), (302, 53), (356, 61), (386, 74), (300, 70), (250, 74)], "#ff6b76")
        s.poly([(300, 123), (380, 123), (405, 112), (410, 102), (300, 108)], c["shade"])
        s.poly([(232, 96), (300, 82), (378, 88), (300, 98)], c["accent"])
        for x in (318, 332, 346):
            s.line([(x, 66), (x + 8, 74)], DARK, 3)
        s.poly([(262, 52), (290, 14), (314, 12), (302, 50)], GLASS, OUTLINE, 3, opacity=0.85)
        s.poly([(272, 46), (292, 20), (298, 20), (280, 46)], "#ffffff", opacity=0.6)
        s.line([(256, 52), (246, 30)], DARK, 5)
        s.line([(236, 30), (256, 30)], DARK, 7)
        s.ellipse(399, 88, 8, 6, "#fff3b0", OUTLINE, 2)
    elif n == 1:
        # Mountain sled: tall and angular, long nose, high riser bar.
        s.poly([(14, 90), (296, 90), (296, 124), (30, 124), (14, 108)], c["shade"], OUTLINE, 3)
        s.poly([(28, 98), (60, 98), (90, 112), (30, 112)], c["accent"])
        s.poly([(100, 98), (200, 98), (190, 106), (110, 106)], c["accent"])
        s.rect(140, 116, 150, 8, METAL, rx=3, stroke=OUTLINE, width=2)
        s.path("M 36 91 L 38 62 Q 40 50 58 50 L 200 50 Q 214 50 216 62 L 214 91 Z", c["seat"], OUTLINE, 3)
        s.rect(46, 54, 150, 6, c["main"], rx=3)
        s.line([(26, 90), (30, 60), (44, 56)], DARK, 5)
        s.poly([(206, 96), (222, 50), (262, 36), (318, 40), (376, 62), (414, 92), (400, 104),
                (370, 124), (296, 124), (282, 96)], c["main"], OUTLINE, 3)
        s.poly([(228, 54), (262, 42), (316, 45), (362, 62), (300, 60), (250, 66)], "#ffd45c")
        s.poly([(296, 124), (370, 124), (400, 104), (404, 98), (300, 104)], c["shade"])
        s.poly([(216, 84), (300, 66), (392, 88), (306, 84)], c["accent"])
        s.poly([(230, 96), (240, 88), (300, 90), (290, 96)], c["accent"])
        s.poly([(250, 40), (266, 14), (290, 12), (284, 38)], GLASS, OUTLINE, 3, opacity=0.85)
        s.line([(236, 44), (218, 16)], DARK, 5)
        s.line([(206, 16), (230, 16)], DARK, 7)
        s.poly([(392, 80), (408, 88), (404, 96), (388, 90)], "#fff3b0", OUTLINE, 2)
    else:
        # Racer: low and round, a wrap-round windscreen and a number roundel.
        s.poly([(14, 94), (300, 94), (300, 120), (34, 120), (14, 108)], c["shade"], OUTLINE, 3)
        s.path("M 30 104 Q 120 98 220 102 L 216 108 Q 120 104 34 110 Z", c["accent"])
        s.rect(156, 112, 134, 8, METAL, rx=3, stroke=OUTLINE, width=2)
        s.path("M 44 95 L 46 74 Q 50 64 66 64 L 222 64 Q 236 66 236 78 L 232 95 Z", c["seat"], OUTLINE, 3)
        s.path("M 56 70 Q 60 67 70 67 L 220 67 Q 228 68 229 72 Z", "#4b5660")
        s.path("M 220 98 Q 224 66 262 58 Q 330 48 382 70 Q 414 84 414 100 Q 410 116 384 122 "
               "L 300 122 L 290 98 Z", c["main"], OUTLINE, 3)
        s.path("M 240 70 Q 270 60 322 57 Q 360 58 384 70 Q 330 66 250 78 Z", "#45c1b1")
        s.path("M 300 122 L 384 122 Q 408 116 412 104 Q 360 112 300 110 Z", c["shade"])
        s.path("M 236 96 Q 300 80 400 92 Q 320 92 250 100 Z", c["accent"])
        s.circle(330, 96, 11, "#ffffff", OUTLINE, 2)
        s.circle(330, 96, 5, c["shade"])
        s.path("M 258 60 Q 262 28 300 18 Q 316 16 318 24 Q 300 34 296 56 Z", GLASS, OUTLINE, 3, opacity=0.85)
        s.path("M 270 54 Q 274 34 298 24 L 302 26 Q 284 36 278 54 Z", "#ffffff", opacity=0.6)
        s.line([(262, 60), (252, 40)], DARK, 5)
        s.line([(242, 40), (262, 40)], DARK, 7)
        s.ellipse(404, 92, 7, 6, "#fff3b0", OUTLINE, 2)
    s.rect(12, 92, 10, 8, "#ff4d4d", rx=2, stroke=OUTLINE, width=1.5)


SKI_W, SKI_H = 160, 60


def ski(s, n):
    c = SLEDS[n]
    # The spindle up to the body; the runner's middle is the picture's centre.
    s.poly([(62, 27), (80, 27), (76, 2), (66, 2)], "#5b6470", OUTLINE, 2.5)
    s.rect(66, 8, 10, 6, METAL, rx=2)
    s.path("M 6 26 L 124 26 Q 146 26 150 6 L 158 8 Q 155 36 124 34 L 10 34 Q 3 34 6 26 Z",
           c["ski"], OUTLINE, 2.5)
    s.rect(14, 33, 104, 3, DARK, rx=1.5)


# The rollers in body units as the sled templates place them: the raised front roller, then
# the bottom run from front to back.
FRONT_ROLLER = (0.9, -0.1)
BOTTOM_ROLLERS = [
    [0.5, -1.7],
    [0.5, -0.233, -0.967, -1.7],
    [0.5, 0.133, -0.233, -0.6, -0.967, -1.333, -1.7],
]
ROLLER_Y = -0.47
TRACK_CENTRE = (-0.6, -0.47)  # where the templates put the track picture
TRACK_W, TRACK_H = 360, 140
BELT = 26  # the belt's outer radius round a roller's centre, pixels


def track_px(x, y):
    """Body units to pixels of the track picture (y down)."""
    return (TRACK_W / 2 + (x - TRACK_CENTRE[0]) * 100, TRACK_H / 2 - (y - TRACK_CENTRE[1]) * 100)


def track(s, n):
    # The belt is the rollers' outline grown by the belt's radius: a polygon through the
    # outer rollers' centres, stroked round-jointed at twice that width.
    hull = [track_px(*FRONT_ROLLER), track_px(BOTTOM_ROLLERS[n][0], ROLLER_Y),
            track_px(BOTTOM_ROLLERS[n][-1], ROLLER_Y)]
    # Cleats along each run, standing out of the belt.
    centre = (sum(x for x, _ in hull) / 3, sum(y for _, y in hull) / 3)
    for (ax, ay), (bx, by) in zip(hull, hull[1:] + hull[:1]):
        length = math.hypot(bx - ax, by - ay)
        tx, ty = (bx - ax) / length, (by - ay) / length
        nx, ny = -ty, tx
        if nx * (ax - centre[0]) + ny * (ay - centre[1]) < 0:
            nx, ny = -nx, -ny
        angle = math.degrees(math.atan2(ty, tx))
        for k in range(1, int(length // 15)):
            px, py = ax + tx * 15 * k + nx * (BELT + 1), ay + ty * 15 * k + ny * (BELT + 1)
            s.group("translate(%.1f %.1f) rotate(%.1f)" % (px, py, angle))
            s.rect(-4, -4, 8, 8, "#111317", rx=1.5)
            s.end()
    s.poly(hull, OUTLINE, OUTLINE, 2 * BELT + 5)
    s.poly(hull, RUBBER, RUBBER, 2 * BELT)
    s.poly(hull, "#454b55", "#454b55", 2 * BELT - 20)
    # The slide rail the bottom rollers run along, and the rear suspension arm.
    (fx, fy), (bx, by), (rx, ry) = hull
    s.line([(rx, ry + 6), (bx, by + 6)], "#8a939e", 8)
    s.line([(rx + 20, ry), (fx - 10, fy + 6)], "#5b6470", 6)
    s.rect((rx + bx) / 2 - 20, ry + 2, 40, 8, SLEDS[n]["main"], rx=4)


WHEEL_D = 40


def wheel(s, n):
    r = WHEEL_D / 2
    s.circle(r, r, r - 1.5, RUBBER, OUTLINE, 2.5)
    s.circle(r, r, r - 7, METAL)
    s.circle(r, r, r - 12, "#8a939e")
    for dx, dy in ((0, -8), (7.6, -2.5), (4.7, 6.5), (-4.7, 6.5), (-7.6, -2.5)):
        s.circle(r + dx, r + dy, 2.2, "#4a505a")
    s.circle(r, r, 3.5, SLEDS[n]["main"], OUTLINE, 1.5)


def preview(s, n):
    """The sled put together as it stands in the template, for menus."""
    ox, oy = 40, 20  # the body picture's top left
    cx, cy = ox + BODY_W / 2, oy + BODY_H / 2  # the body's origin

    def at(x, y, w, h):
        return "translate(%s %s)" % (cx + x * 100 - w / 2, cy - y * 100 - h / 2)
    s.group(at(TRACK_CENTRE[0], TRACK_CENTRE[1], TRACK_W, TRACK_H))
    track(s, n)
    s.end()
    for x, y in [FRONT_ROLLER] + [(x, ROLLER_Y) for x in BOTTOM_ROLLERS[n]]:
        s.group(at(x, y, WHEEL_D, WHEEL_D))
        wheel(s, n)
        s.end()
    s.group(at(1.7, -0.57, SKI_W, SKI_H))
    ski(s, n)
    s.end()
    s.group("translate(%d %d)" % (ox, oy))
    body(s, n)
    s.end()


def sprites():
    out = []
    for n in range(3):
        for name, w, h, draw, use in (
                ("sled%d" % n, BODY_W, BODY_H, body, "sled %d body: hood, seat, windscreen, tunnel; centre = body origin (collider 4.0 x 0.7)" % n),
                ("sled%d_ski" % n, SKI_W, SKI_H, ski, "sled %d ski with its spindle; centre = middle of the runner" % n),
                ("sled%d_track" % n, TRACK_W, TRACK_H, track, "sled %d caterpillar track round the template's rollers; centre at (-0.6, -0.47) of the body; draw behind the body" % n),
                ("sled%d_wheel" % n, WHEEL_D, WHEEL_D, wheel, "sled %d roller wheel (radius 0.2); spokes show it turning" % n),
                ("sled%d_preview" % n, 500, 240, preview, "sled %d put together, for carousels and the garage" % n)):
            s = Svg(w, h)
            draw(s, n)
            out.append((name, s, use))
    return out
