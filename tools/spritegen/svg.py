"""Small SVG writer for the sprite generator: only what SDL_image's nanosvg draws (shapes,
paths, fills, strokes, linear and radial gradients; no text, filters, <use> or CSS)."""

OUTLINE = "#1e2a38"
# Every picture says where it comes from; nanosvg skips comments.
NOTE = "<!-- Written by tools/spritegen/spritegen.py. -->"


def num(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return text if text not in ("", "-") else "0"


def percent(v):
    return num(v * 100) + "%"


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.ids = 0

    def _id(self, kind):
        self.ids += 1
        return "%s%d" % (kind, self.ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient; returns its fill reference. Stops are (offset, colour[, opacity])."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        # nanosvg reads bare numbers as pixels even in box units, so those go as percentages.
        at = num if user else percent
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (gid, at(x1), at(y1), at(x2), at(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id("r")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, percent(cx), percent(cy), percent(r), self._stops(stops)))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            opacity = ' stop-opacity="%s"' % num(s[2]) if len(s) > 2 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (num(s[0]), s[1], opacity))
        return "".join(out)

    @staticmethod
    def _paint(fill, stroke, width, opacity, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, num(width))
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % num(opacity)
        return a + extra

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, width=2, opacity=None):
        r = ' rx="%s"' % num(rx) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            num(x), num(y), num(w), num(h), r, self._paint(fill, stroke, width, opacity, "")))

    def circle(self, cx, cy, r, fill, stroke=None, width=2, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
            num(cx), num(cy), num(r), self._paint(fill, stroke, width, opacity, "")))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=2, opacity=None):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            num(cx), num(cy), num(rx), num(ry), self._paint(fill, stroke, width, opacity, "")))

    def poly(self, points, fill, stroke=None, width=2, opacity=None):
        pts = " ".join("%s,%s" % (num(x), num(y)) for x, y in points)
        self.body.append('<polygon points="%s"%s/>' % (pts, self._paint(fill, stroke, width, opacity, "")))

    def line(self, points, stroke, width=2, opacity=None):
        pts = " ".join("%s,%s" % (num(x), num(y)) for x, y in points)
        self.body.append('<polyline points="%s"%s/>' % (pts, self._paint(None, stroke, width, opacity, "")))

    def path(self, d, fill, stroke=None, width=2, opacity=None, evenodd=False):
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, width, opacity, rule)))

    def group(self, transform):
        self.body.append('<g transform="%s">' % transform)

    def end(self):
        self.body.append("</g>")

    def embed(self, other, transform):
        """Draws another picture into this one under `transform`, its gradients renamed so
        they cannot clash with ours."""
        self.ids += 1
        prefix = "e%d" % self.ids

        def rename(text):
            return text.replace('id="', 'id="' + prefix).replace("url(#", "url(#" + prefix)
        self.defs += [rename(d) for d in other.defs]
        self.group(transform)
        self.body += [rename(b) for b in other.body]
        self.end()

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.width, self.height, self.width, self.height))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + NOTE + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"
