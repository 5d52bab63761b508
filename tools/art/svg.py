"""Small SVG writer: shapes that know their bounds, colours, and files written only when they change.

Everything stays inside what the game's rasteriser draws: paths, basic shapes, solid fills and strokes,
linear and radial gradients, opacity. No text, filters, masks, <use> or CSS classes.
"""

import colorsys
import json
import math
import os


def num(v):
    """Short, stable number text: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def hsl(h, s, l, a=None):
    """Colour from hue in degrees, saturation and lightness 0..1, as #rrggbb."""
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, max(0, min(1, l)), max(0, min(1, s)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


class Box:
    """Axis-aligned bounds that grow as shapes are added."""

    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x, y, pad=0.0):
        self.x0 = min(self.x0, x - pad)
        self.y0 = min(self.y0, y - pad)
        self.x1 = max(self.x1, x + pad)
        self.y1 = max(self.y1, y + pad)

    def merge(self, other):
        if other.empty():
            return
        self.add(other.x0, other.y0)
        self.add(other.x1, other.y1)

    def empty(self):
        return self.x0 > self.x1


def style(fill=None, stroke=None, sw=0, opacity=None, extra=""):
    out = f' fill="{fill}"' if fill else ' fill="none"'
    if stroke and sw:
        out += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None and opacity < 1:  # 0 stays: an invisible area
        out += f' opacity="{num(opacity)}"'
    return out + extra


class Canvas:
    """A list of SVG elements in one coordinate space (pixels, y down) with their bounds."""

    def __init__(self):
        self.els = []
        self.defs = []
        self.box = Box()
        # What is visible, for the outline: (loops of points, filled, half stroke width, closed).
        self.shapes = []

    def _shape(self, loops, fill, stroke, sw, opacity, closed=True):
        if opacity is not None and opacity <= 0.05:
            return
        half = sw / 2 if stroke and sw else 0.0
        if fill or half:
            self.shapes.append((loops, bool(fill), half, closed))

    def raw(self, text, box_points=(), pad=0.0):
        self.els.append(text)
        for x, y in box_points:
            self.box.add(x, y, pad)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=0, opacity=None, rot=0.0):
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        ring = []
        for i in range(32):
            a = 2 * math.pi * i / 32
            ex, ey = rx * math.cos(a), ry * math.sin(a)
            ring.append((cx + ex * ca - ey * sa, cy + ex * sa + ey * ca))
        self._shape([ring], fill, stroke, sw, opacity)
        if rot:
            t = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"'
            r = max(rx, ry)
            pts = [(cx - r, cy - r), (cx + r, cy + r)]
        else:
            t = ""
            pts = [(cx - rx, cy - ry), (cx + rx, cy + ry)]
        self.raw(
            f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
            f"{style(fill, stroke, sw, opacity)}{t}/>",
            pts,
            sw / 2,
        )

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=0, opacity=None):
        ring = [(cx + r * math.cos(2 * math.pi * i / 32), cy + r * math.sin(2 * math.pi * i / 32)) for i in range(32)]
        self._shape([ring], fill, stroke, sw, opacity)
        self.raw(
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{style(fill, stroke, sw, opacity)}/>',
            [(cx - r, cy - r), (cx + r, cy + r)],
            sw / 2,
        )

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=0, opacity=None):
        r = max(0.0, min(rx, w / 2, h / 2))
        ring = []
        for (ox, oy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
            for k in range(4 if r else 1):
                a = math.radians(a0 + 30 * k)
                ring.append((ox + r * math.cos(a), oy + r * math.sin(a)))
        self._shape([ring], fill, stroke, sw, opacity)
        r = f' rx="{num(rx)}"' if rx else ""
        self.raw(
            f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r}'
            f"{style(fill, stroke, sw, opacity)}/>",
            [(x, y), (x + w, y + h)],
            sw / 2,
        )

    def path(self, p, fill=None, stroke=None, sw=0, opacity=None):
        loops, closed = p.flatten()
        self._shape(loops, fill, stroke, sw, opacity, closed)
        self.raw(f'<path d="{p.d()}"{style(fill, stroke, sw, opacity)}/>', p.points, sw / 2)

    def poly(self, pts, fill=None, stroke=None, sw=0, opacity=None):
        self._shape([list(pts)], fill, stroke, sw, opacity)
        d = " ".join(f"{num(x)},{num(y)}" for x, y in pts)
        self.raw(f'<polygon points="{d}"{style(fill, stroke, sw, opacity)}/>', pts, sw / 2)

    def line(self, x1, y1, x2, y2, stroke, sw):
        self._shape([[(x1, y1), (x2, y2)]], None, stroke, sw, None, closed=False)
        self.raw(
            f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"{style(None, stroke, sw)}/>',
            [(x1, y1), (x2, y2)],
            sw / 2,
        )

    def gradient(self, gid, kind, stops, **attrs):
        """A gradient in user space; stops are (offset, colour, opacity)."""
        a = " ".join(f'{k}="{num(v)}"' for k, v in attrs.items())
        s = "".join(
            f'<stop offset="{num(o)}" stop-color="{c}"' + (f' stop-opacity="{num(op)}"' if op < 1 else "") + "/>"
            for o, c, op in stops
        )
        self.defs.append(f'<{kind}Gradient id="{gid}" gradientUnits="userSpaceOnUse" {a}>{s}</{kind}Gradient>')
        return f"url(#{gid})"

    def svg(self, x, y, w, h, width=None, height=None):
        width = w if width is None else width
        height = h if height is None else height
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        body = "\n".join(self.els)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
            f'viewBox="{num(x)} {num(y)} {num(w)} {num(h)}">\n{defs}{body}\n</svg>\n'
        )


class Path:
    """Path data builder that keeps every point (control points too) for conservative bounds."""

    def __init__(self):
        self.parts = []
        self.points = []
        self.cmds = []

    def _pt(self, *xy):
        for i in range(0, len(xy), 2):
            self.points.append((xy[i], xy[i + 1]))
        return " ".join(f"{num(xy[i])},{num(xy[i + 1])}" for i in range(0, len(xy), 2))

    def M(self, x, y):
        self.cmds.append(("M", (x, y)))
        self.parts.append("M" + self._pt(x, y))
        return self

    def L(self, x, y):
        self.cmds.append(("L", (x, y)))
        self.parts.append("L" + self._pt(x, y))
        return self

    def Q(self, cx, cy, x, y):
        self.cmds.append(("Q", (cx, cy, x, y)))
        self.parts.append("Q" + self._pt(cx, cy, x, y))
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        self.cmds.append(("C", (c1x, c1y, c2x, c2y, x, y)))
        self.parts.append("C" + self._pt(c1x, c1y, c2x, c2y, x, y))
        return self

    def Z(self):
        self.cmds.append(("Z", ()))
        self.parts.append("Z")
        return self

    def flatten(self):
        """The subpaths as point lists (curves in short straight steps), and whether the last one is closed."""
        loops, cur, closed = [], [], False
        for op, a in self.cmds:
            if op == "M":
                if len(cur) > 1:
                    loops.append(cur)
                cur, closed = [a], False
            elif op == "L":
                cur.append(a)
            elif op == "Q" and cur:
                (x0, y0), (cx, cy, x, y) = cur[-1], a
                for k in range(1, 9):
                    t = k / 8
                    cur.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x, (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y))
            elif op == "C" and cur:
                (x0, y0), (ax, ay, bx, by, x, y) = cur[-1], a
                for k in range(1, 13):
                    t, u = k / 12, 1 - k / 12
                    cur.append((u ** 3 * x0 + 3 * u * u * t * ax + 3 * u * t * t * bx + t ** 3 * x,
                                u ** 3 * y0 + 3 * u * u * t * ay + 3 * u * t * t * by + t ** 3 * y))
            elif op == "Z":
                closed = True
        if len(cur) > 1:
            loops.append(cur)
        return loops, closed

    def d(self):
        return "".join(self.parts)


def smooth_closed(pts):
    """Closed path through points with quadratic curves between midpoints (a soft blob)."""
    p = Path()
    n = len(pts)
    mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    m0 = mid(pts[-1], pts[0])
    p.M(*m0)
    for i in range(n):
        m = mid(pts[i], pts[(i + 1) % n])
        p.Q(pts[i][0], pts[i][1], m[0], m[1])
    return p.Z()


class Output:
    """Writes files under the resource root, only when their text changes, and lists what it wrote."""

    def __init__(self, root):
        self.root = root
        self.written = set()

    def text(self, rel, content):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.written.add(rel)
        data = content.encode("utf-8")
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    return
        with open(path, "wb") as f:
            f.write(data)

    def remove(self, rel):
        path = os.path.join(self.root, rel)
        if os.path.exists(path):
            os.remove(path)

    def binary(self, rel, data):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.written.add(rel)
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    return
        with open(path, "wb") as f:
            f.write(data)

    def json(self, rel, obj, compact_keys=False):
        self.text(rel, json.dumps(obj, ensure_ascii=False, indent=1, sort_keys=False) + "\n")

    def sprite(self, name, canvas, x, y, w, h):
        self.text(name + ".svg", canvas.svg(x, y, w, h))

    def sidecar(self, name, ppu=None, pivot=None, border=None, outline=None):
        obj = {}
        if ppu is not None:
            obj["ppu"] = ppu
        if pivot is not None:
            obj["pivot"] = pivot
        if border is not None:
            obj["border"] = border
        if outline:
            obj["outline"] = outline
        self.text(name + ".sprite.json", json.dumps(obj, separators=(",", ":")) + "\n")
