"""Writes the game's sprites as SVG into data/sprites, with a README listing each file's
size. Run from anywhere: python3 tools/spritegen/spritegen.py [OUTDIR]
(OUTDIR defaults to data/sprites; a test writes elsewhere and compares.)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import courses  # noqa: E402
import rider  # noqa: E402
import sleds  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

OUT = (sys.argv[1] if len(sys.argv) > 1 else
       os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sprites"))

GROUPS = [("Sleds", sleds.sprites), ("Rider", rider.sprites), ("Rider previews", rider.previews),
          ("Course and backdrop", world.sprites),
          ("Interface", ui.sprites),
          ("Course pictures", courses.sprites)]


def main():
    # Start clean, so a sprite dropped from the lists does not linger.
    for folder, _, files in os.walk(OUT):
        for f in files:
            if f.endswith(".svg"):
                os.remove(os.path.join(folder, f))
    rows = []
    for title, make in GROUPS:
        rows.append((title, []))
        for name, svg, use in make():
            path = os.path.join(OUT, name + ".svg")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(svg.text())
            rows[-1][1].append((name, svg.width, svg.height, use))
    write_readme(rows)
    print("wrote %d sprites" % sum(len(r) for _, r in rows))


def units(px):
    return ("%.2f" % (px / 100.0)).rstrip("0").rstrip(".")


def write_readme(rows):
    lines = [
        "# Sprites",
        "",
        "The game's pictures, one flat winter style. Written by tools/spritegen/spritegen.py.",
        "Run it with python3 after changing a drawing; it rewrites every SVG here and this list.",
        "Every file is plain SVG that SDL_image's built-in nanosvg draws: shapes, paths, fills,",
        "strokes and linear or radial gradients, nothing else.",
        "",
        "A sprite loads by its path without the extension (`\"sprites/coin\"`,",
        "`\"sprites/kuski/3/kypara\"`) as the whole picture with its pivot at the centre, at 100",
        "pixels per world unit: its world size is its pixel size / 100, listed below. Scale the",
        "object for another size. Pictures that stand on the ground (gates, trees, rocks) have",
        "their bottom edge at the ground, so place them half their height above it.",
        "",
        "A test renders every file here with SDL_image and checks it is the size listed.",
        "",
        "The rider's parts are at `kuski/<outfit>/<part>` for outfits 1 to 5 (and a plain outfit 0 for a store with none chosen), each limb upright",
        "with its joints at the top and bottom centres and rounded ends, facing +x. The sled",
        "pictures match the sled templates: the body's centre is the body's origin (collider",
        "4.0 x 0.7), the track's centre is the middle roller's, the ski's centre is its runner's.",
        "",
    ]
    for title, items in rows:
        lines += ["## " + title, "", "| file | pixels | world units | what it is |", "|---|---|---|---|"]
        for name, w, h, use in items:
            lines.append("| `%s.svg` | %d x %d | %s x %s | %s |" % (name, w, h, units(w), units(h), use))
        lines.append("")
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
