"""The rider's seven body parts for outfits 1 to 5, at kuski/<outfit>/<part>, and the plain
outfit 0 that a store with no outfit chosen yet dresses the rider in.

Every limb stands upright with its joints at the top and bottom centres and rounded ends,
so the ragdoll's pieces overlap cleanly whatever the angle between them; the rider faces +x
(right)."""

from svg import OUTLINE, Svg

BLACK = "#23262d"

# Suit colourways: main, shade, accent (stripes, cuffs), helmet, helmet stripe.
OUTFITS = {
    0: dict(main="#5b6470", shade="#3e454f", accent="#c9d1da", helmet="#3e454f", stripe="#c9d1da"),
    1: dict(main="#d62828", shade="#9e1c1c", accent="#ffffff", helmet="#f4f4f4", stripe="#d62828"),
    2: dict(main="#1d70b8", shade="#134f86", accent="#ffd166", helmet="#1d70b8", stripe="#ffd166"),
    3: dict(main="#2d8a5f", shade="#1f5e41", accent="#b7f0cf", helmet="#1f5e41", stripe="#b7f0cf"),
    4: dict(main="#f77f00", shade="#c06200", accent="#2f3350", helmet="#2f3350", stripe="#f77f00"),
    5: dict(main="#8e3fd1", shade="#62239a", accent="#ff70a6", helmet="#ff70a6", stripe="#8e3fd1"),
}


def kypara(s, c):  # helmet, 42 x 42: shell, stripe, tinted visor, chin guard
    s.circle(21, 21, 19, c["helmet"], OUTLINE, 2.5)
    s.path("M 6 14 Q 18 2 32 6 L 30 11 Q 18 8 9 17 Z", c["stripe"])
    s.path("M 24 29 Q 36 32 40 26 L 38 34 Q 30 40 22 36 Z", c["helmet"], OUTLINE, 2)
    s.path("M 21 13 Q 36 10 40 20 L 40 26 Q 30 29 21 25 Z", "#24344a", OUTLINE, 2)
    s.path("M 25 15 Q 33 13 37 18 L 34 19 Q 30 16 26 17 Z", "#9fd4ff", opacity=0.8)
    s.circle(10, 26, 2, "#9aa5b1")


def yla_torso(s, c):  # upper torso, 42 x 56: shoulders at the top, waist at the bottom
    s.rect(4, 3, 34, 50, c["main"], rx=14, stroke=OUTLINE, width=2.5)
    s.path("M 6 18 Q 6 6 18 4 L 14 52 Q 6 50 6 40 Z", c["shade"])
    s.poly([(12, 30), (36, 20), (36, 27), (12, 37)], c["accent"])
    s.line([(32, 8), (32, 50)], c["shade"], 2)
    s.rect(12, 1, 20, 8, c["shade"], rx=4, stroke=OUTLINE, width=2)


def ala_torso(s, c):  # lower torso, 42 x 42: the belt at the top, hips at the bottom
    s.rect(4, 3, 34, 36, c["shade"], rx=14, stroke=OUTLINE, width=2.5)
    s.rect(5, 6, 32, 7, BLACK, rx=3)
    s.rect(26, 7, 6, 5, "#c9d2dc", rx=1)
    s.poly([(8, 20), (36, 20), (36, 25), (8, 25)], c["accent"], opacity=0.9)


def hauis(s, c):  # upper arm, 20 x 40: shoulder at the top, elbow at the bottom
    s.rect(2, 2, 16, 36, c["main"], rx=8, stroke=OUTLINE, width=2.5)
    s.rect(3, 4, 5, 32, c["shade"], rx=2.5)
    s.rect(3, 8, 14, 5, c["accent"])


def kyynasrvarsi(s, c):  # forearm, 18 x 44: elbow at the top, gloved hand at the bottom
    s.rect(2, 2, 14, 30, c["main"], rx=7, stroke=OUTLINE, width=2.5)
    s.rect(3, 4, 4, 26, c["shade"], rx=2)
    s.rect(2, 26, 14, 6, c["accent"], rx=2, stroke=OUTLINE, width=1.5)
    s.rect(2, 31, 14, 11, BLACK, rx=6, stroke=OUTLINE, width=2)


def saari(s, c):  # leg, 22 x 50: knee at the top, ankle at the bottom
    s.rect(2, 2, 18, 46, c["shade"], rx=9, stroke=OUTLINE, width=2.5)
    s.rect(12, 5, 7, 14, c["main"], rx=3.5)
    s.rect(3, 30, 16, 4, c["accent"], opacity=0.9)


def kenka(s, c):  # boot, 40 x 22: the ankle at the top left, toe to the right
    s.path("M 4 3 L 20 3 L 22 9 Q 35 9 38 15 L 38 19 L 4 19 Z", BLACK, OUTLINE, 2.5)
    s.rect(4, 3, 16, 6, c["main"], rx=2)
    s.rect(4, 16, 34, 4, "#6b7480", rx=2)


PARTS = [
    ("kypara", 42, 42, kypara, "helmet with visor; the rider's head"),
    ("yla_torso", 42, 56, yla_torso, "upper torso: shoulders at the top, waist at the bottom"),
    ("ala_torso", 42, 42, ala_torso, "lower torso: belt at the top, hips at the bottom"),
    ("hauis", 20, 40, hauis, "upper arm: shoulder at the top, elbow at the bottom"),
    ("kyynasrvarsi", 18, 44, kyynasrvarsi, "forearm with glove: elbow at the top, hand at the bottom"),
    ("saari", 22, 50, saari, "leg: knee at the top, ankle at the bottom"),
    ("kenka", 40, 22, kenka, "boot: ankle at the top left, toe pointing +x"),
]


# The parts are drawn on the grid above and scaled up to the rider's size on the sled: about
# 1.7 units tall seated, beside a sled 4.2 long.
SCALE = 1.4


def sprites():
    out = []
    for n, colours in OUTFITS.items():
        for part, w, h, draw, use in PARTS:
            s = Svg(round(w * SCALE), round(h * SCALE))
            s.group("scale(%s)" % SCALE)
            draw(s, colours)
            s.end()
            out.append(("kuski/%d/%s" % (n, part), s, "outfit %d %s" % (n, use)))
    return out


def preview(s, c):
    """The rider seated, for the outfit carousel: parts placed as on the sled."""
    def put(draw, w, h, x, y, angle):
        s.group("translate(%s %s) rotate(%s) translate(%s %s)" % (x, y, angle, -w / 2, -h / 2))
        draw(s, c)
        s.end()
    put(hauis, 20, 40, 54, 58, -40)
    put(saari, 22, 50, 72, 98, -80)
    put(saari, 22, 50, 96, 114, -6)
    put(kenka, 40, 22, 104, 140, 0)
    put(ala_torso, 42, 42, 50, 96, -70)
    put(yla_torso, 42, 56, 46, 60, 10)
    put(kyynasrvarsi, 18, 44, 80, 64, -80)
    put(kypara, 42, 42, 52, 22, 0)


def previews():
    out = []
    for n, colours in OUTFITS.items():
        s = Svg(140, 160)
        preview(s, colours)
        out.append(("kuski/%d/preview" % n, s, "outfit %d: the rider seated, for the outfit carousel" % n))
    return out
