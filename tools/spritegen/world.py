"""The course and its backdrop: coins, fuel, start and finish gates, snow ground, trees,
rocks, mountains, sky and clouds."""

import math
import random

from svg import OUTLINE, Svg

SNOW = "#f3f8fc"
SNOW_SHADE = "#d6e6f2"
ICE = "#a9d6f0"


def coin(s, squeeze=1.0):
    s.group("translate(40 40) scale(%s 1) translate(-40 -40)" % squeeze)
    if squeeze < 0.5:
        s.ellipse(40, 40, 38, 38, "#e0a526", "#b7791f", 3 / squeeze)
    s.circle(40, 40, 37, "#ffc93c", "#b7791f", 3)
    s.circle(40, 40, 28, "#ffd65c", "#e0a526", 3)
    for k in range(6):
        a = math.radians(k * 60 - 90)
        x, y = 40 + 17 * math.cos(a), 40 + 17 * math.sin(a)
        s.line([(40, 40), (x, y)], "#d18b1f", 4)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = 40 + 10 * math.cos(a), 40 + 10 * math.sin(a)
            s.line([(mx, my), (mx + 6 * math.cos(b), my + 6 * math.sin(b))], "#d18b1f", 3)
    s.path("M 14 30 Q 20 12 40 8 L 40 14 Q 24 17 19 32 Z", "#ffffff", opacity=0.55)
    s.end()


def fuel_can(s):
    s.rect(12, 4, 28, 16, "#b02a35", rx=5, stroke=OUTLINE, width=2.5)
    s.rect(19, 9, 14, 5, "#7a1d24", rx=2.5)
    s.poly([(46, 18), (56, 4), (64, 8), (56, 22)], "#3d4450", OUTLINE, 2.5)
    s.rect(6, 16, 58, 70, "#e63946", rx=9, stroke=OUTLINE, width=3)
    s.rect(8, 18, 12, 66, "#c22f3b", rx=6)
    s.line([(16, 24), (54, 78)], "#b02a35", 5)
    s.line([(54, 24), (16, 78)], "#b02a35", 5)
    s.rect(14, 42, 42, 20, "#ffd166", rx=4, stroke=OUTLINE, width=2)
    s.path("M 35 45 Q 42 53 42 56 A 7 7 0 0 1 28 56 Q 28 53 35 45 Z", OUTLINE)
    s.path("M 50 22 Q 58 24 58 34 L 56 34 Q 55 27 50 25 Z", "#ffffff", opacity=0.5)


def gate(s, banner):
    for x in (46, 530):
        s.ellipse(x + 12, 492, 48, 12, SNOW_SHADE)
        s.rect(x, 110, 24, 384, "#3d4a5c", rx=4, stroke=OUTLINE, width=3)
        for y in range(150, 490, 60):
            s.rect(x + 2, y, 20, 24, "#f3f8fc")
        s.poly([(x + 12, 14), (x + 12, 60), (x + 50 if x < 300 else x - 26, 37)],
               "#e63946" if banner == "start" else "#ffd166", OUTLINE, 2.5)
        s.line([(x + 12, 12), (x + 12, 110)], OUTLINE, 4)
    s.rect(16, 60, 568, 110, "#ffffff", rx=16, stroke=OUTLINE, width=4)
    if banner == "start":
        s.rect(26, 70, 548, 90, "#2a9d8f", rx=10)
        for k in range(7):
            x = 78 + k * 66
            s.poly([(x, 86), (x + 26, 115), (x, 144), (x + 18, 144), (x + 44, 115), (x + 18, 86)], "#ffffff")
    else:
        size = 22.5
        for row in range(4):
            for col in range(24):
                s.rect(30 + col * size, 70 + row * size, size + 0.5, size + 0.5,
                       "#1d1d1f" if (row + col) % 2 == 0 else "#ffffff")
    s.ellipse(300, 64, 250, 4, "#ffffff", opacity=0.5)


def lights(s):
    # Red, amber and green in a housing, to hang under the start banner.
    s.line([(150, 0), (150, 30)], OUTLINE, 4)
    s.line([(250, 0), (250, 30)], OUTLINE, 4)
    s.rect(90, 26, 220, 76, "#1d1d1f", rx=38, stroke=OUTLINE, width=3)
    for k, colour in enumerate(("#e63946", "#ffd166", "#52b788")):
        s.circle(140 + k * 60, 64, 24, colour, "#000000", 2)
        s.circle(132 + k * 60, 56, 7, "#ffffff", opacity=0.5)


def snow_ground(s):
    # Tiles both ways: every mark near an edge is drawn again one tile across.
    s.rect(0, 0, 256, 256, SNOW)
    rng = random.Random(7)
    marks = [(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(10, 30), rng.uniform(4, 10))
             for _ in range(14)]
    for x, y, rx, ry in marks:
        for dx in (-256, 0, 256):
            for dy in (-256, 0, 256):
                s.ellipse(x + dx, y + dy, rx, ry, SNOW_SHADE, opacity=0.3)
    dots = [(rng.uniform(0, 256), rng.uniform(0, 256)) for _ in range(40)]
    for x, y in dots:
        s.circle(x, y, 1.6, "#ffffff")
        s.circle(x + 2.5, y + 1.5, 1.1, "#c4dcee")


def snow_edge(s):
    # The lip of snow along the ground's top; repeats along x every 256 pixels.
    fade = s.linear([(0, SNOW), (0.55, SNOW), (1, SNOW, 0)])
    crest = ["M 0 64 L 0 14"]
    for x in range(0, 257, 8):
        y = 12 - 5 * math.sin(2 * math.pi * x / 128) - 2 * math.sin(2 * math.pi * x / 32)
        crest.append("L %d %.1f" % (x, y))
    crest.append("L 256 64 Z")
    s.path(" ".join(crest), fade)
    line = []
    for x in range(0, 257, 8):
        y = 16 - 5 * math.sin(2 * math.pi * x / 128) - 2 * math.sin(2 * math.pi * x / 32)
        line.append((x, y + 6))
    s.line(line, ICE, 3, opacity=0.8)


def spruce(s, w, h, tiers, light, dark, snow):
    trunk_w = w * 0.1
    s.rect(w / 2 - trunk_w / 2, h * 0.86, trunk_w, h * 0.13, "#6b4a36", stroke=OUTLINE, width=2.5)
    top, bottom, cx = h * 0.03, h * 0.9, w / 2
    shapes = []
    for t in range(tiers):
        f0, f1 = t / tiers, (t + 1) / tiers
        y0 = top + (bottom - top) * f0 * 0.92
        y1 = top + (bottom - top) * (f0 * 0.92 + 1.25 / tiers)
        shapes.append((y0, y1, w / 2 * (0.25 + 0.75 * f1) * 0.98, 4 + t))
    # Lowest tier first, so each tier shows its lower band below the one above it, and the
    # snow lies along the top of that band.
    for t in range(tiers - 1, -1, -1):
        y0, y1, half, teeth = shapes[t]
        edge = [(cx - half, y1)]
        for k in range(1, teeth * 2):
            edge.append((cx - half + 2 * half * k / (teeth * 2), y1 - (h * 0.025 if k % 2 else 0)))
        edge.append((cx + half, y1))
        s.poly([(cx, y0)] + edge, light, OUTLINE, 2.5)
        s.poly([(cx, y0)] + [p for p in edge if p[0] >= cx] + [(cx, y1 - h * 0.03)], dark)
        band_top = shapes[t - 1][1] - h * 0.03 if t > 0 else y0
        depth = (y1 - band_top) * snow
        def half_at(y):
            return half * (y - y0) / (y1 - y0)
        ys = band_top + depth
        lumps = []
        for k in range(7):
            x = cx - half_at(ys) + 2 * half_at(ys) * k / 6
            lumps.append((x, ys + (depth * 0.35 if k % 2 else 0)))
        cap = [(cx - half_at(band_top), band_top)] + lumps + [(cx + half_at(band_top), band_top)]
        if t == 0:
            cap = [(cx, y0)] + lumps
        s.poly(cap, SNOW)


def rock(s, points, cap, w):
    s.poly(points, "#7d8a96", OUTLINE, 3)
    xs = [p[0] for p in points]
    mid = (min(xs) + max(xs)) / 2
    s.poly([p for p in points if p[0] >= mid] + [(mid, max(p[1] for p in points))], "#5f6b77")
    s.poly(cap, SNOW, OUTLINE, 2)


def mountains(s, seed, base, peak_range, colour, shade, cap_colour, peaks):
    rng = random.Random(seed)
    w, h = s.width, s.height
    step = w / (2 * peaks)
    # Peaks and saddles alternate; the layer starts and ends on the same saddle so it tiles.
    ridge = []
    for i in range(2 * peaks + 1):
        x = i * step + (rng.uniform(-0.3, 0.3) * step if 0 < i < 2 * peaks else 0)
        if i % 2 == 1:
            ridge.append((x, rng.uniform(*peak_range)))
        elif 0 < i < 2 * peaks:
            ridge.append((x, base - rng.uniform(0.15, 0.5) * (base - peak_range[1])))
        else:
            ridge.append((x, base - 0.3 * (base - peak_range[1])))
    # A shoulder on each slope breaks the straight flanks.
    pts = [ridge[0]]
    for (ax, ay), (bx, by) in zip(ridge, ridge[1:]):
        t = rng.uniform(0.35, 0.65)
        pts.append((ax + (bx - ax) * t, ay + (by - ay) * t + rng.uniform(-0.08, 0.08) * abs(by - ay)))
        pts.append((bx, by))
    s.poly([(0, h)] + pts + [(w, h)], colour)
    for i in range(2, len(pts) - 2, 4):
        (px, py), (sx, sy), (rx, ry) = pts[i], pts[i + 1], pts[i + 2]
        s.poly([(px, py), (sx, sy), (rx, ry), (rx, h), (px + (rx - px) * 0.25, h)], shade)
        (lx, ly) = pts[i - 1]
        depth = (min(ly, sy) - py) * 0.75
        f_left = depth / max(ly - py, 1)
        f_right = depth / max(sy - py, 1)
        a = (px + (lx - px) * f_left, py + depth)
        b = (px + (sx - px) * f_right, py + depth)
        zig = [a]
        for k in range(1, 6):
            t = k / 6
            zig.append((a[0] + (b[0] - a[0]) * t, a[1] + (depth * 0.3 if k % 2 else -depth * 0.05)))
        zig.append(b)
        s.poly([(px, py)] + zig[::-1], cap_colour)


def hills(s, seed, colour, shade, trees):
    """Rolling snowy hills with a dark line of spruces along their tops; tiles in x."""
    rng = random.Random(seed)
    w, h = s.width, s.height
    humps = 6
    base = h * 0.55
    heights = [rng.uniform(-0.1, 0.08) * h / (k + 1) ** 0.5 for k in range(humps)]
    def ridge_y(x):
        y = base
        for k, dh in enumerate(heights):
            y += dh * math.cos(2 * math.pi * (k + 1) * x / w + k)
        return y
    xs = list(range(0, w + 1, 16))
    for x in range(0, w, rng.randint(9, 14)):
        y = ridge_y(x) + 4
        tall = rng.uniform(26, 60)
        # A tree across an edge is drawn on both sides, so the seam does not show.
        for shift in (-w, 0, w):
            cx = x + shift
            if -tall < cx < w + tall:
                s.poly([(cx - tall * 0.22, y), (cx, y - tall), (cx + tall * 0.22, y)], trees)
    snow = s.linear([(0, colour), (1, shade)], 0, base - 0.2 * h, 0, h, user=True)
    s.poly([(0, h)] + [(x, ridge_y(x)) for x in xs] + [(w, h)], snow)


def snowman(s):
    s.ellipse(60, 150, 44, 8, SNOW_SHADE)
    s.circle(60, 118, 34, SNOW, OUTLINE, 3)
    s.circle(60, 70, 26, SNOW, OUTLINE, 3)
    s.circle(60, 34, 19, SNOW, OUTLINE, 3)
    s.path("M 60 36 L 84 40 L 60 42 Z", "#f77f00", OUTLINE, 1.5)
    s.circle(53, 30, 2.5, OUTLINE)
    s.circle(66, 30, 2.5, OUTLINE)
    s.rect(42, 10, 36, 6, "#23262d", rx=2)
    s.rect(48, 0, 24, 12, "#23262d", rx=2)
    s.path("M 40 50 Q 60 60 80 50 L 82 56 Q 60 68 38 56 Z", "#e63946", OUTLINE, 2)
    s.rect(68, 54, 10, 26, "#e63946", rx=3, stroke=OUTLINE, width=2)
    for y in (62, 76, 90):
        s.circle(60, y, 3, OUTLINE)
    s.line([(34, 70), (8, 52)], "#6b4a36", 4)
    s.line([(86, 70), (112, 56)], "#6b4a36", 4)


def signpost(s):
    s.ellipse(60, 152, 30, 6, SNOW_SHADE)
    s.rect(54, 40, 12, 114, "#8b5e3c", rx=3, stroke=OUTLINE, width=2.5)
    s.poly([(10, 20), (94, 20), (114, 42), (94, 64), (10, 64)], "#c68b59", OUTLINE, 3)
    s.path("M 12 22 L 92 22 L 100 30 L 14 30 Z", SNOW)
    s.path("M 30 42 L 76 42 M 62 30 L 78 42 L 62 54", None, "#ffffff", 6)


def fence(s):
    # Repeats along x every 256 pixels.
    for y in (38, 70):
        s.rect(0, y, 256, 12, "#8b5e3c", stroke=OUTLINE, width=2)
    for x in (20, 84, 148, 212):
        s.poly([(x, 100), (x, 18), (x + 10, 8), (x + 20, 18), (x + 20, 100)], "#a47148", OUTLINE, 2.5)
        s.path("M %d 18 L %d 8 L %d 18 Q %d 22 %d 18 Z" % (x, x + 10, x + 20, x + 10, x), SNOW)
    s.path("M 0 38 Q 128 30 256 38 L 256 42 L 0 42 Z", SNOW)


def snow_mound(s):
    s.path("M 0 70 Q 30 20 100 14 Q 170 20 200 70 Z", SNOW, None)
    s.path("M 100 14 Q 170 20 200 70 L 120 70 Q 140 40 100 14 Z", SNOW_SHADE)
    s.path("M 40 36 Q 70 22 96 22", None, "#ffffff", 4, opacity=0.8)


def snowflake(s):
    for k in range(3):
        s.group("rotate(%d 12 12)" % (k * 60))
        s.line([(12, 2), (12, 22)], "#ffffff", 2.5)
        s.line([(8, 5), (12, 8), (16, 5)], "#ffffff", 1.8)
        s.line([(8, 19), (12, 16), (16, 19)], "#ffffff", 1.8)
        s.end()


def cloud(s, puffs):
    w, h = s.width, s.height
    for cx, cy, r in puffs:
        s.circle(cx, cy + 6, r, "#d3e4f1")
    for cx, cy, r in puffs:
        s.circle(cx, cy, r, "#ffffff")
    s.rect(puffs[0][0], h * 0.62, puffs[-1][0] - puffs[0][0], h * 0.3, "#ffffff", rx=h * 0.15)
    s.rect(puffs[0][0] + 10, h * 0.82, puffs[-1][0] - puffs[0][0] - 20, h * 0.1, "#e4eef7", rx=h * 0.05)


# Sky stops; far, middle and near layer colours (fill, shaded slope, snow or trees).
# 16:9, as the view is letterboxed to it and FullscreenSprite scales evenly to its width.
SKY_W, SKY_H = 512, 288
MOODS = [
    ("day", [(0, "#2f6fbf"), (0.55, "#86c0ea"), (1, "#e2f2fb")],
     ("#b3cde6", "#9fbcd9", "#eef5fb"), ("#86a7cc", "#7293bb", "#e5eff8"),
     ("#e8f1f8", "#b9cfe2", "#3c6b69")),
    ("dusk", [(0, "#4b3f8f"), (0.55, "#f28482"), (1, "#ffd6a5")],
     ("#a593c4", "#9280b4", "#f7e1ea"), ("#7d6aa6", "#6a5893", "#f1d3e0"),
     ("#f6e9ef", "#d9c4d6", "#3d4f6b")),
    ("night", [(0, "#0b1d3a"), (0.7, "#1d3c6e"), (1, "#2f5d8f")],
     ("#3e5f8a", "#334f75", "#c9daf0"), ("#2f4c72", "#263f61", "#b3c7e3"),
     ("#c9daf0", "#8fa9c8", "#1e3a4a")),
    # A spring morning over the boulder valley: a gold low sun on warm rock.
    ("morning", [(0, "#5b8fd6"), (0.6, "#f6c98e"), (1, "#fbe7c6")],
     ("#c7a98a", "#b39276", "#f6ead8"), ("#a8876b", "#94745a", "#f1e0c8"),
     ("#f4ead9", "#d8c3a5", "#56704a")),
    # The old quarry under a grey sky: cut rust-brown walls, dark pines.
    ("overcast", [(0, "#6f7580"), (0.6, "#a9adb3"), (1, "#d3d4d4")],
     ("#9c8f84", "#8a7d72", "#dedad4"), ("#8a6b55", "#76594a", "#d9cfc4"),
     ("#e3e2df", "#b9b5ad", "#2f4a3c")),
    # The high fell in the blue polar noon: a pale moon over violet ridges.
    ("polar", [(0, "#24376e"), (0.55, "#6f86c6"), (1, "#d8c8e8")],
     ("#8d8fc4", "#7b7db3", "#eae6f6"), ("#6e6ea8", "#5e5e96", "#dcd8f0"),
     ("#e6e8f6", "#b5b9dc", "#2c3f5e")),
]


def sky_picture(s, stops, mood):
    s.rect(0, 0, SKY_W, SKY_H, s.linear(stops))
    if mood == "night":
        rng = random.Random(9)
        for _ in range(70):
            s.circle(rng.uniform(0, SKY_W), rng.uniform(0, SKY_H * 0.6), rng.uniform(0.5, 1.3), "#ffffff", opacity=0.8)
        glow = s.linear([(0, "#7cf5b5", 0), (0.5, "#7cf5b5", 0.6), (1, "#52b788", 0)])
        s.path("M 0 60 Q 128 20 256 56 Q 384 92 512 40 L 512 80 Q 384 140 256 100 Q 128 64 0 108 Z", glow)


def sun_dusk(s):
    cx, cy = 160, 400
    s.circle(cx, cy, 158, s.radial([(0, "#ffd6a5", 0.85), (0.4, "#ffb4a2", 0.35), (1, "#f28482", 0)]))
    s.circle(cx, cy, 62, "#ffe5b4", opacity=0.95)


def moon(s):
    s.circle(120, 120, 118, s.radial([(0, "#dbe9ff", 0.55), (0.4, "#a9c4f0", 0.18), (1, "#a9c4f0", 0)]))
    s.circle(120, 120, 34, "#f4f1e0")
    for x, y, r in ((108, 110, 7), (132, 128, 5), (118, 138, 4)):
        s.circle(x, y, r, "#d9d4bd", opacity=0.8)


def sprites():
    out = []

    def add(name, w, h, draw, use):
        s = Svg(w, h)
        draw(s)
        out.append((name, s, use))

    add("coin", 80, 80, coin, "coin pickup, face on (first frame of the spin)")
    add("coin_spin1", 80, 80, lambda s: coin(s, 0.7), "coin spin frame 2: turned")
    add("coin_spin2", 80, 80, lambda s: coin(s, 0.25), "coin spin frame 3: edge on")
    add("coin_spin3", 80, 80, lambda s: coin(s, -0.7), "coin spin frame 4: turned back")
    add("fuel_can", 70, 90, fuel_can, "fuel can pickup")
    add("start_gate", 600, 500, lambda s: gate(s, "start"), "start gate: banner with chevrons on two posts; bottom edge on the ground")
    add("finish_gate", 600, 500, lambda s: gate(s, "finish"), "finish gate: chequered banner on two posts; bottom edge on the ground")
    add("start_lights", 400, 110, lights, "start lights to hang under the start banner")
    add("snow_ground", 256, 256, snow_ground, "snow texture for the course ground mesh; tiles in x and y")
    add("snow_edge", 256, 64, snow_edge, "snow lip strip along the ground's top edge; tiles in x, top = surface")
    add("spruce_a", 300, 600, lambda s: spruce(s, 300, 600, 6, "#2e7d5b", "#1f5b4a", 0.5), "tall snowy spruce; bottom edge on the ground")
    add("spruce_b", 200, 480, lambda s: spruce(s, 200, 480, 7, "#3a8a63", "#25664a", 0.35), "slim spruce; bottom edge on the ground")
    add("spruce_c", 340, 480, lambda s: spruce(s, 340, 480, 4, "#3f7f78", "#2b5f5a", 0.5), "wide, heavily snowed blue spruce; bottom edge on the ground")
    add("rock_a", 180, 110, lambda s: rock(s, [(8, 106), (22, 48), (60, 16), (118, 10), (160, 40), (174, 106)],
                                            [(40, 30), (60, 16), (118, 10), (150, 32), (120, 28), (96, 36), (70, 28)], 180),
        "rock with a snow cap; bottom edge on the ground")
    add("rock_b", 130, 90, lambda s: rock(s, [(6, 86), (16, 40), (50, 10), (96, 16), (124, 60), (124, 86)],
                                           [(26, 28), (50, 10), (96, 16), (110, 36), (84, 28), (56, 32)], 130),
        "small boulder with snow; bottom edge on the ground")
    add("rock_c", 260, 130, lambda s: (rock(s, [(6, 126), (20, 60), (60, 30), (110, 36), (130, 126)],
                                             [(30, 48), (60, 30), (110, 36), (92, 46), (66, 40)], 130),
                                        rock(s, [(100, 126), (120, 70), (170, 20), (222, 28), (252, 80), (254, 126)],
                                             [(140, 40), (170, 20), (222, 28), (240, 56), (210, 42), (180, 48)], 150)),
        "pair of rocks; bottom edge on the ground")
    # The backdrop in its moods, one per course: day, dusk, night, morning, overcast, polar.
    for mood, sky, far, mid, near in MOODS:
        suffix = "" if mood == "day" else "_" + mood
        add("mountains_far" + suffix, 2048, 600,
            lambda s, c=far: mountains(s, 1, 600, (60, 240), *c, 6),
            "far mountain layer, %s; tiles in x; scale up for parallax" % mood)
        add("mountains_mid" + suffix, 2048, 500,
            lambda s, c=mid: mountains(s, 2, 500, (110, 260), *c, 8),
            "middle mountain layer, %s; tiles in x" % mood)
        add("hills_near" + suffix, 2048, 420, lambda s, c=near: hills(s, 3, *c),
            "near layer, %s: snowy hills lined with spruces; tiles in x" % mood)
        add("sky" + suffix, SKY_W, SKY_H, lambda s, c=sky, m=mood: sky_picture(s, c, m),
            "sky, %s; stretch to fill the view (FullscreenSprite)" % mood)
    add("sun", 240, 240, lambda s: (s.circle(120, 120, 118, s.radial([(0, "#fff6d8", 0.9), (0.45, "#fff1c4", 0.35), (1, "#fff1c4", 0)])),
                                    s.circle(120, 120, 40, "#fff8e1")), "low winter sun with its glow")
    add("sun_dusk", 320, 560, sun_dusk, "big low dusk sun with a warm glow, in the lower part of a tall picture so it sits behind the mountains")
    add("moon", 240, 240, moon, "full moon with a cold glow, for the night sky")
    add("snowman", 120, 160, snowman, "snowman; bottom edge on the ground")
    add("signpost", 120, 160, signpost, "wooden sign pointing the way (+x); bottom edge on the ground")
    add("fence", 256, 100, fence, "wooden fence section; tiles in x; bottom edge on the ground")
    add("snow_mound", 200, 70, snow_mound, "snow drift; bottom edge on the ground")
    add("particles/snow_puff", 64, 64, lambda s: s.circle(32, 32, 31, s.radial([(0, "#ffffff", 0.95), (0.55, "#f3f8fc", 0.6), (1, "#e4eef7", 0)])),
        "soft snow puff for the track's snow spray")
    add("particles/snowflake", 24, 24, snowflake, "falling snowflake")
    add("particles/glow", 128, 128, lambda s: s.circle(64, 64, 63, s.radial([(0, "#ffffff", 1), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)])),
        "white glow for lights (head light, brake light): tint and scale it, draw it additive")
    add("cloud_a", 400, 160, lambda s: cloud(s, [(70, 110, 48), (150, 80, 66), (240, 70, 58), (320, 102, 50)]), "cloud")
    add("cloud_b", 300, 120, lambda s: cloud(s, [(60, 80, 40), (130, 56, 48), (210, 66, 44), (250, 84, 32)]), "small cloud")
    add("cloud_c", 520, 180, lambda s: cloud(s, [(70, 124, 50), (150, 92, 66), (250, 70, 74), (350, 88, 62), (440, 120, 50)]), "long cloud")
    return out
