"""Course pictures for the course carousel, put together from the backdrop's own layers:
the fells by day, the forest at dusk, the mountains under the northern lights, the boulder
valley in the morning, the old quarry with its belts and the high fell at polar noon."""

import random

import world
from svg import OUTLINE, Svg

W, H = 400, 240


def layer(make, w, h):
    s = Svg(w, h)
    make(s)
    return s


def mountains(seed, colour, shade, cap, peaks):
    return layer(lambda s: world.mountains(s, seed, 600, (60, 240), colour, shade, cap, peaks), 2048, 600)


def hills(colour, shade, trees):
    return layer(lambda s: world.hills(s, 3, colour, shade, trees), 2048, 420)


def spruce(light, dark, snow):
    return layer(lambda s: world.spruce(s, 300, 600, 6, light, dark, snow), 300, 600)


def frame(s):
    # A white card with a rounded window: the corners are covered, as nothing can be clipped.
    r, m = 18, 4
    window = ("M %d %d H %d Q %d %d %d %d V %d Q %d %d %d %d H %d Q %d %d %d %d V %d Q %d %d %d %d Z"
              % (m + r, m, W - m - r, W - m, m, W - m, m + r, H - m - r, W - m, H - m, W - m - r,
                 H - m, m + r, m, H - m, m, H - m - r, m + r, m, m, m + r, m))
    s.path("M 0 0 H %d V %d H 0 Z " % (W, H) + window, "#ffffff", evenodd=True)


def ground(s, top, colour="#f3f8fc", shade="#cfe0ee"):
    s.rect(0, top, W, H - top, s.linear([(0, colour), (1, shade)]))


def fells(s):
    s.rect(0, 0, W, H, s.linear([(0, "#2f6fbf"), (0.7, "#9fd0f0"), (1, "#e2f2fb")]))
    s.circle(320, 60, 26, "#fff8e1")
    s.embed(mountains(1, "#b3cde6", "#9fbcd9", "#eef5fb", 6), "translate(0 70) scale(0.2)")
    s.embed(hills("#e8f1f8", "#b9cfe2", "#3c6b69"), "translate(0 110) scale(0.2 0.25)")
    ground(s, 180)
    for x, k in ((40, 0.12), (70, 0.09), (350, 0.11)):
        s.embed(spruce("#2e7d5b", "#1f5b4a", 0.5), "translate(%s %s) scale(%s)" % (x - 150 * k, 184 - 600 * k * 0.99, k))


def forest(s):
    s.rect(0, 0, W, H, s.linear([(0, "#4b3f8f"), (0.55, "#f28482"), (1, "#ffd6a5")]))
    s.circle(200, 150, 40, "#ffe5b4", opacity=0.9)
    s.embed(mountains(2, "#8f7fb8", "#7c6aa6", "#f7e1ea", 8), "translate(0 90) scale(0.2)")
    rng = random.Random(5)
    for row, (base, k, light, dark) in enumerate(((170, 0.1, "#3d5a6c", "#2e4756"), (200, 0.15, "#2e6b57", "#1f4d3f"))):
        for x in range(-10, W + 20, 28 + row * 12):
            kk = k * rng.uniform(0.8, 1.2)
            s.embed(spruce(light, dark, 0.4), "translate(%s %s) scale(%s)" % (x - 150 * kk, base - 600 * kk * 0.99, kk))
    ground(s, 196, "#f6e9ef", "#d9c4d6")


def aurora(s):
    s.rect(0, 0, W, H, s.linear([(0, "#0b1d3a"), (0.7, "#1d3c6e"), (1, "#2f5d8f")]))
    rng = random.Random(9)
    for _ in range(40):
        s.circle(rng.uniform(0, W), rng.uniform(0, 120), rng.uniform(0.6, 1.6), "#ffffff", opacity=0.8)
    glow = s.linear([(0, "#7cf5b5", 0), (0.5, "#7cf5b5", 0.7), (1, "#52b788", 0)])
    s.path("M 0 70 Q 100 20 200 60 Q 300 100 400 40 L 400 80 Q 300 140 200 100 Q 100 60 0 110 Z", glow)
    s.embed(mountains(4, "#3e5f8a", "#334f75", "#c9daf0", 6), "translate(0 80) scale(0.2)")
    s.embed(hills("#c9daf0", "#8fa9c8", "#1e3a4a"), "translate(0 120) scale(0.2 0.25)")
    ground(s, 190, "#dbe7f5", "#9fb6d3")


def boulder(s, x, y, r):
    s.circle(x, y, r, "#8a7a6c")
    s.circle(x - r * 0.3, y - r * 0.35, r * 0.45, "#a8998a")
    s.path("M %s %s Q %s %s %s %s" % (x - r * 0.8, y - r * 0.5, x, y - r * 1.15, x + r * 0.7, y - r * 0.6), "#f4efe6")


def valley(s):
    s.rect(0, 0, W, H, s.linear([(0, "#5b8fd6"), (0.6, "#f6c98e"), (1, "#fbe7c6")]))
    s.circle(90, 70, 24, "#fff1cf")
    s.embed(mountains(6, "#c7a98a", "#b39276", "#f6ead8", 6), "translate(0 70) scale(0.2)")
    s.path("M 0 150 Q 120 210 200 205 Q 290 200 400 140 L 400 %d L 0 %d Z" % (H, H), "#f4ead9")
    s.path("M 0 172 Q 120 228 200 224 Q 290 220 400 164 L 400 %d L 0 %d Z" % (H, H), "#e6d6bd")
    for x, y, r in ((110, 186, 13), (150, 204, 10), (300, 190, 15)):
        boulder(s, x, y, r)


def quarry(s):
    s.rect(0, 0, W, H, s.linear([(0, "#6f7580"), (0.6, "#a9adb3"), (1, "#d3d4d4")]))
    # Cut terraces of the quarry wall behind.
    for k, (top, colour) in enumerate(((70, "#8a6b55"), (105, "#9c7a61"), (140, "#b08a6d"))):
        s.path("M 0 %d H %d V %d H 0 Z" % (top, W - 60 * k, top + 40), colour)
    s.rect(0, 180, W, H - 180, s.linear([(0, "#e3e2df"), (1, "#b9b5ad")]))
    # A belt climbing out of the pit, its rollers at the ends.
    s.path("M 60 210 L 300 140 L 306 152 L 66 222 Z", "#3b3f46")
    for x, y in ((63, 216), (303, 146)):
        s.circle(x, y, 9, "#c9a227")
    for k in range(8):
        x = 80 + k * 28
        y = 210 - k * 8.2
        s.rect(x, y - 2, 12, 3, "#f2c14e")


def fell(s):
    s.rect(0, 0, W, H, s.linear([(0, "#24376e"), (0.55, "#6f86c6"), (1, "#d8c8e8")]))
    s.circle(300, 52, 20, "#f1eefb")
    s.embed(mountains(7, "#8d8fc4", "#7b7db3", "#eae6f6", 5), "translate(0 80) scale(0.2)")
    # Long crests running away, one after another.
    s.path("M 0 200 Q 80 150 160 170 Q 240 190 280 140 L 300 150 Q 340 200 400 180 L 400 %d L 0 %d Z" % (H, H),
           "#e6e8f6")
    s.path("M 0 222 Q 100 196 200 214 Q 300 230 400 206 L 400 %d L 0 %d Z" % (H, H), "#c9cdea")


def sprites():
    out = []
    for n, (draw, use) in enumerate(((fells, "the fells by day"), (forest, "the forest at dusk"),
                                     (aurora, "the mountains under the northern lights"),
                                     (valley, "the boulder valley in the morning sun"),
                                     (quarry, "the old quarry with its belts under a grey sky"),
                                     (fell, "the high fell's crests at polar noon"))):
        s = Svg(W, H)
        draw(s)
        frame(s)
        out.append(("courses/course%d" % n, s, "course %d picture for the course carousel: %s" % (n, use)))
    return out
