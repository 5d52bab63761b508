"""Shared drawing pieces of the fairies: palette, faces, wings, horns, tails and marks.

Coordinates are figure pixels (128 px = 1 world unit), x to the right, y down, the ground at y = 0.
The fairy looks to the left: the rig mirrors it when it turns right.
"""

import math

from svg import Path, hsl

INK = "#4a3a4e"  # eyes and mouths: nearly grey, so hue rotation leaves them alone
WHITE = "#ffffff"


class Palette:
    """Soft colours of one species from its base hue (degrees)."""

    def __init__(self, hue, sat=0.62, light=0.80):
        self.hue = hue
        self.main = hsl(hue, sat, light)
        self.shade = hsl(hue, sat * 0.85, light - 0.09)
        self.light = hsl(hue, sat, min(0.95, light + 0.1))
        self.line = hsl(hue, 0.42, 0.36)
        self.belly = hsl(hue + 20, 0.75, 0.93)
        self.cheek = hsl(350, 0.9, 0.78)

    def accent(self, dh, s=0.7, l=0.72):
        return hsl(self.hue + dh, s, l)


THEME_COLOURS = {
    # ornaments that keep their meaning whatever the body colour
    "fire": (18, 0.9, 0.66),
    "sky": (200, 0.75, 0.86),
    "forest": (110, 0.55, 0.62),
    "water": (205, 0.75, 0.7),
    "dark": (270, 0.4, 0.42),
    "light": (48, 0.95, 0.72),
    "jewel": (185, 0.8, 0.72),
    "lovehi": (345, 0.85, 0.76),
    "lovelo": (265, 0.3, 0.45),
    "outing": (8, 0.7, 0.64),
    "plain": (0, 0, 1),
}


def theme_colour(theme, dl=0.0):
    h, s, l = THEME_COLOURS[theme]
    return hsl(h, s, l + dl)


def theme_line(theme):
    h, s, l = THEME_COLOURS[theme]
    return hsl(h, min(0.6, s), 0.34)


def face(cv, cx, cy, r, mood="happy", beak=None, fang=False):
    """Eyes, blush and mouth centred on (cx, cy); r is the face radius. Looks a little to the left."""
    sh = -0.1 * r
    ex = 0.4 * r
    ey = cy - 0.04 * r
    for side in (-1, 1):
        cv.ellipse(cx + sh + side * 0.66 * r, cy + 0.24 * r, 0.16 * r, 0.09 * r, fill="#ff9fb8", opacity=0.6)
    for side in (-1, 1):
        x = cx + sh + side * ex
        if mood == "grumpy":
            p = Path().M(x - 0.14 * r, ey - 0.02 * r).Q(x, ey + 0.12 * r, x + 0.14 * r, ey - 0.02 * r)
            cv.path(p, stroke=INK, sw=0.07 * r)
            b = Path().M(x - 0.16 * r * side, ey - 0.24 * r).L(x + 0.14 * r * side, ey - 0.14 * r)
            cv.path(b, stroke=INK, sw=0.06 * r)
        elif mood == "proud":  # eyes shut in a grin
            p = Path().M(x - 0.14 * r, ey + 0.04 * r).Q(x, ey - 0.14 * r, x + 0.14 * r, ey + 0.04 * r)
            cv.path(p, stroke=INK, sw=0.07 * r)
        elif mood == "sleepy":
            p = Path().M(x - 0.14 * r, ey).Q(x, ey + 0.1 * r, x + 0.14 * r, ey)
            cv.path(p, stroke=INK, sw=0.07 * r)
        else:
            cv.ellipse(x, ey, 0.13 * r, 0.18 * r, fill=INK)
            cv.circle(x - 0.05 * r, ey - 0.07 * r, 0.06 * r, fill=WHITE)
            cv.circle(x + 0.05 * r, ey + 0.07 * r, 0.028 * r, fill=WHITE)
            if mood == "sparkle":
                star(cv, x + 0.04 * r, ey - 0.02 * r, 0.06 * r, WHITE)
            if mood == "sad":
                b = Path().M(x - 0.15 * r * side, ey - 0.2 * r).L(x + 0.12 * r * side, ey - 0.28 * r)
                cv.path(b, stroke=INK, sw=0.05 * r)
    mx, my = cx + sh, cy + 0.28 * r
    if beak:
        p = Path().M(mx - 0.16 * r, my - 0.08 * r).Q(mx, my - 0.16 * r, mx + 0.16 * r, my - 0.08 * r)
        p.Q(mx + 0.02 * r, my + 0.14 * r, mx - 0.16 * r, my - 0.08 * r).Z()
        cv.path(p, fill=beak, stroke=hsl(30, 0.6, 0.4), sw=0.04 * r)
    elif mood in ("grumpy", "sad"):
        p = Path().M(mx - 0.09 * r, my + 0.04 * r).Q(mx, my - 0.04 * r, mx + 0.09 * r, my + 0.04 * r)
        cv.path(p, stroke=INK, sw=0.05 * r)
    else:
        p = Path().M(mx - 0.11 * r, my - 0.02 * r).Q(mx - 0.055 * r, my + 0.07 * r, mx, my)
        p.Q(mx + 0.055 * r, my + 0.07 * r, mx + 0.11 * r, my - 0.02 * r)
        cv.path(p, stroke=INK, sw=0.05 * r)
    if fang:
        cv.poly([(mx + 0.02 * r, my + 0.02 * r), (mx + 0.15 * r, my - 0.01 * r), (mx + 0.09 * r, my + 0.17 * r)], fill=WHITE,
                stroke=INK, sw=0.03 * r)


def star(cv, cx, cy, r, fill, stroke=None, sw=0, points=5, inner=0.45, rot=0.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot - 90 + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, fill=fill, stroke=stroke, sw=sw)


def heart(cv, cx, cy, r, fill, stroke=None, sw=0):
    p = Path().M(cx, cy + 0.9 * r)
    p.C(cx - 1.3 * r, cy + 0.1 * r, cx - 0.9 * r, cy - 0.95 * r, cx, cy - 0.35 * r)
    p.C(cx + 0.9 * r, cy - 0.95 * r, cx + 1.3 * r, cy + 0.1 * r, cx, cy + 0.9 * r).Z()
    cv.path(p, fill=fill, stroke=stroke, sw=sw)


def drop(cv, cx, cy, r, fill, stroke=None, sw=0):
    p = Path().M(cx, cy - 1.6 * r).C(cx + 0.4 * r, cy - 0.9 * r, cx + r, cy - 0.4 * r, cx + r, cy + 0.2 * r)
    p.C(cx + r, cy + 0.8 * r, cx + 0.5 * r, cy + r, cx, cy + r)
    p.C(cx - 0.5 * r, cy + r, cx - r, cy + 0.8 * r, cx - r, cy + 0.2 * r)
    p.C(cx - r, cy - 0.4 * r, cx - 0.4 * r, cy - 0.9 * r, cx, cy - 1.6 * r).Z()
    cv.path(p, fill=fill, stroke=stroke, sw=sw)


def flame(cv, cx, cy, w, h, fill, stroke, sw, inner=None, lean=0.0):
    """A flame standing on (cx, cy), h tall."""
    t = (cx + lean * h, cy - h)
    p = Path().M(cx - w / 2, cy)
    p.C(cx - w * 0.7, cy - h * 0.45, t[0] - w * 0.3, t[1] + h * 0.35, t[0], t[1])
    p.C(t[0] + w * 0.1, t[1] + h * 0.3, cx + w * 0.75, cy - h * 0.4, cx + w / 2, cy)
    p.Q(cx, cy + w * 0.25, cx - w / 2, cy).Z()
    cv.path(p, fill=fill, stroke=stroke, sw=sw)
    if inner:
        flame(cv, cx, cy - h * 0.04, w * 0.5, h * 0.5, inner, None, 0, lean=lean)


def leaf(cv, x0, y0, x1, y1, width, fill, stroke, sw, vein=True):
    """A leaf from its stem (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1
    nx, ny = -dy / n * width, dx / n * width
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    p = Path().M(x0, y0).Q(mx + nx, my + ny, x1, y1).Q(mx - nx, my - ny, x0, y0).Z()
    cv.path(p, fill=fill, stroke=stroke, sw=sw)
    if vein:
        cv.line(x0, y0, x0 + dx * 0.8, y0 + dy * 0.8, stroke, sw * 0.6)


def gem(cv, cx, cy, r, fill, line, sw):
    pts = [(cx, cy - r), (cx + 0.8 * r, cy - 0.2 * r), (cx + 0.5 * r, cy + 0.8 * r), (cx - 0.5 * r, cy + 0.8 * r),
           (cx - 0.8 * r, cy - 0.2 * r)]
    cv.poly(pts, fill=fill, stroke=line, sw=sw)
    cv.poly([(cx, cy - r), (cx + 0.3 * r, cy - 0.2 * r), (cx, cy + 0.8 * r), (cx - 0.3 * r, cy - 0.2 * r)],
            fill=WHITE, opacity=0.45)


def halo(cv, cx, cy, rx, sw):
    cv.ellipse(cx, cy, rx, rx * 0.3, stroke=hsl(45, 0.9, 0.62), sw=sw * 2.2)
    cv.ellipse(cx, cy, rx, rx * 0.3, stroke=hsl(50, 1, 0.86), sw=sw * 0.9)


def bolt(cv, x, y, s, fill, line, sw):
    pts = [(x, y), (x + 0.5 * s, y), (x + 0.2 * s, y + 0.45 * s), (x + 0.55 * s, y + 0.45 * s), (x - 0.05 * s, y + 1.1 * s),
           (x + 0.1 * s, y + 0.6 * s), (x - 0.2 * s, y + 0.6 * s)]
    cv.poly(pts, fill=fill, stroke=line, sw=sw)


# Wings: drawn for the left side (negative x) from a root; side=+1 mirrors them to the right.

def wing(cv, kind, rx, ry, size, side, pal, sw, theme="plain"):
    """A wing whose root is at (rx, ry), reaching outwards by about `size`."""
    s = size
    X = lambda dx: rx + side * dx
    fill = pal.light
    line = pal.line
    if kind == "fin":  # sea angel flapper
        p = Path().M(rx, ry).C(X(s * 0.5), ry - s * 0.9, X(s * 1.1), ry - s * 0.6, X(s * 1.0), ry - s * 0.1)
        p.C(X(s * 0.9), ry + s * 0.35, X(s * 0.4), ry + s * 0.3, rx, ry + s * 0.15).Z()
        cv.path(p, fill=fill, stroke=line, sw=sw)
        cv.path(Path().M(X(s * 0.15), ry).Q(X(s * 0.55), ry - s * 0.35, X(s * 0.85), ry - s * 0.2), stroke=pal.main, sw=sw * 1.2)
    elif kind in ("feather", "angel"):
        if kind == "angel":
            fill, line = "#fffdf6", hsl(42, 0.45, 0.58)
        elif theme in ("sky", "fire"):
            fill = theme_colour(theme, 0.1 if theme == "fire" else 0.0)
            line = theme_line(theme)
        p = Path().M(rx, ry).C(X(s * 0.4), ry - s * 0.9, X(s * 1.1), ry - s * 1.0, X(s * 1.15), ry - s * 0.75)
        for i in range(4):
            t0 = 1.15 - i * 0.22
            p.Q(X(s * (t0 - 0.02)), ry - s * (0.35 - i * 0.1) + s * 0.28, X(s * (t0 - 0.22)), ry - s * (0.55 - i * 0.16))
        p.Q(X(s * 0.25), ry + s * 0.25, rx, ry + s * 0.12).Z()
        cv.path(p, fill=fill, stroke=line, sw=sw)
        for i in range(2):
            cv.path(Path().M(X(s * 0.2), ry - s * 0.02).Q(X(s * (0.55 + i * 0.1)), ry - s * (0.45 - i * 0.15),
                                                          X(s * (0.95 - i * 0.15)), ry - s * (0.55 - i * 0.2)),
                    stroke=fill if kind == "angel" else line, sw=sw * 0.7)
    elif kind == "bat":
        fill = theme_colour("dark", 0.12) if theme == "dark" else pal.shade
        p = Path().M(rx, ry).L(X(s * 0.3), ry - s * 0.55).Q(X(s * 0.7), ry - s * 1.0, X(s * 1.2), ry - s * 0.8)
        p.Q(X(s * 1.05), ry - s * 0.45, X(s * 1.1), ry - s * 0.1).Q(X(s * 0.9), ry - s * 0.25, X(s * 0.75), ry + s * 0.05)
        p.Q(X(s * 0.6), ry - s * 0.15, X(s * 0.42), ry + s * 0.18).Q(X(s * 0.25), ry + s * 0.0, rx, ry + s * 0.18).Z()
        cv.path(p, fill=fill, stroke=line, sw=sw)
        cv.path(Path().M(X(s * 0.3), ry - s * 0.55).L(X(s * 0.75), ry + s * 0.02), stroke=line, sw=sw * 0.6)
        cv.path(Path().M(X(s * 0.3), ry - s * 0.55).L(X(s * 1.08), ry - s * 0.12), stroke=line, sw=sw * 0.6)
    elif kind == "heart":
        heart(cv, X(s * 0.55), ry - s * 0.25, s * 0.55, theme_colour("lovehi", 0.06), theme_line("lovehi"), sw)
    elif kind == "jagged":
        fill = pal.shade
        pts = [(rx, ry), (X(s * 0.5), ry - s * 0.8), (X(s * 0.55), ry - s * 0.45), (X(s * 1.1), ry - s * 0.7),
               (X(s * 0.8), ry - s * 0.2), (X(s * 1.05), ry + s * 0.05), (X(s * 0.45), ry + s * 0.1), (rx, ry + s * 0.2)]
        cv.poly(pts, fill=fill, stroke=line, sw=sw)
    elif kind == "leaf":
        leaf(cv, rx, ry, X(s * 1.1), ry - s * 0.7, s * 0.3, theme_colour("forest"), theme_line("forest"), sw)
        leaf(cv, rx, ry + s * 0.05, X(s * 0.9), ry + s * 0.05, s * 0.22, theme_colour("forest", 0.1), theme_line("forest"), sw)
    elif kind == "crystal":
        col = theme_colour("jewel", 0.08)
        for ang, ln in ((-60, 1.0), (-30, 0.8), (0, 0.6)):
            a = math.radians(ang)
            tx, ty = X(s * ln * math.cos(a)), ry + s * ln * math.sin(a)
            wx, wy = -math.sin(a) * s * 0.12 * side, math.cos(a) * s * 0.12
            cv.poly([(rx, ry), (rx + (tx - rx) * 0.6 + wx, ry + (ty - ry) * 0.6 + wy), (tx, ty),
                     (rx + (tx - rx) * 0.6 - wx, ry + (ty - ry) * 0.6 - wy)], fill=col, stroke=theme_line("jewel"), sw=sw)
    elif kind == "cloud":
        for i, (dx, dy, r) in enumerate(((0.35, -0.3, 0.3), (0.7, -0.45, 0.28), (0.95, -0.2, 0.25), (0.6, -0.05, 0.28))):
            cv.circle(X(s * dx), ry + s * dy, s * r, fill="#ffffff", stroke=hsl(210, 0.3, 0.6), sw=sw)
    elif kind == "small":  # chick's little wing / arm-wing
        p = Path().M(rx, ry - s * 0.2).Q(X(s * 0.9), ry - s * 0.1, X(s * 0.75), ry + s * 0.7)
        p.Q(X(s * 0.4), ry + s * 0.55, X(s * 0.05), ry + s * 0.6).Q(X(-s * 0.1), ry + s * 0.2, rx, ry - s * 0.2).Z()
        cv.path(p, fill=pal.shade, stroke=line, sw=sw)


# Horns, ears and crests: (bx, by) is the base on the head, pointing up and outwards by `lean`.

def horn(cv, kind, bx, by, size, side, pal, sw, theme="plain"):
    s = size
    X = lambda dx: bx + side * dx
    line = pal.line
    if kind == "nub":
        p = Path().M(X(-s * 0.3), by).Q(X(s * 0.05), by - s * 1.1, X(s * 0.35), by - s * 0.05).Z()
        cv.path(p, fill=pal.shade, stroke=line, sw=sw)
    elif kind == "spike":
        cv.poly([(X(-s * 0.3), by), (X(s * 0.35), by - s * 1.1), (X(s * 0.3), by + s * 0.1)], fill=pal.shade, stroke=line, sw=sw)
    elif kind == "crystal":
        gem_pts = [(X(-s * 0.25), by), (X(-s * 0.1), by - s * 0.8), (X(s * 0.15), by - s * 1.2), (X(s * 0.3), by - s * 0.7),
                   (X(s * 0.25), by + s * 0.1)]
        cv.poly(gem_pts, fill=theme_colour("jewel", 0.08), stroke=theme_line("jewel"), sw=sw)
        cv.poly([(X(-s * 0.05), by - s * 0.1), (X(s * 0.1), by - s * 0.9), (X(s * 0.12), by - s * 0.1)], fill=WHITE, opacity=0.5)
    elif kind == "curved":
        p = Path().M(X(-s * 0.25), by).C(X(-s * 0.3), by - s * 0.9, X(s * 0.6), by - s * 1.3, X(s * 0.75), by - s * 0.9)
        p.C(X(s * 0.4), by - s * 0.85, X(s * 0.25), by - s * 0.4, X(s * 0.3), by + s * 0.05).Z()
        cv.path(p, fill=hsl(40, 0.35, 0.85) if theme != "dark" else theme_colour("dark", 0.1), stroke=line, sw=sw)
    elif kind == "flame":
        flame(cv, X(0), by + s * 0.1, s * 0.55, s * 1.2, theme_colour("fire"), theme_line("fire"), sw,
              inner=hsl(48, 1, 0.75), lean=0.25 * side)
    elif kind == "leaf":
        leaf(cv, X(0), by, X(s * 0.55), by - s * 1.1, s * 0.3, theme_colour("forest"), theme_line("forest"), sw)
    elif kind == "fin":
        p = Path().M(X(-s * 0.3), by).Q(X(-s * 0.1), by - s * 0.9, X(s * 0.7), by - s * 1.0)
        p.Q(X(s * 0.4), by - s * 0.45, X(s * 0.35), by + s * 0.05).Z()
        cv.path(p, fill=theme_colour("water", 0.1), stroke=theme_line("water"), sw=sw)
        cv.path(Path().M(X(0), by - s * 0.1).Q(X(s * 0.1), by - s * 0.5, X(s * 0.45), by - s * 0.75), stroke=theme_line("water"), sw=sw * 0.5)
    elif kind == "antenna_heart":
        cv.path(Path().M(X(0), by).Q(X(s * 0.1), by - s * 0.6, X(s * 0.35), by - s * 0.9), stroke=line, sw=sw)
        heart(cv, X(s * 0.38), by - s * 1.05, s * 0.3, theme_colour("lovehi"), theme_line("lovehi"), sw * 0.8)
    elif kind == "antenna_bolt":
        cv.path(Path().M(X(0), by).L(X(s * 0.3), by - s * 0.5).L(X(s * 0.1), by - s * 0.6).L(X(s * 0.45), by - s * 1.1),
                stroke=theme_line("lovelo"), sw=sw * 1.3)
    elif kind == "pointy_ear":
        p = Path().M(X(-s * 0.3), by).Q(X(-s * 0.2), by - s * 0.8, X(s * 0.2), by - s * 1.1)
        p.Q(X(s * 0.4), by - s * 0.5, X(s * 0.35), by + s * 0.05).Z()
        cv.path(p, fill=pal.main, stroke=line, sw=sw)
        p = Path().M(X(-s * 0.12), by - s * 0.1).Q(X(-s * 0.05), by - s * 0.6, X(s * 0.15), by - s * 0.8)
        p.Q(X(s * 0.22), by - s * 0.4, X(s * 0.18), by - s * 0.05).Z()
        cv.path(p, fill="#ffc9d6")
    elif kind == "round_ear":
        cv.circle(X(s * 0.1), by - s * 0.35, s * 0.42, fill=pal.main, stroke=line, sw=sw)
        cv.circle(X(s * 0.1), by - s * 0.35, s * 0.22, fill="#ffc9d6")
    elif kind == "floppy":
        p = Path().M(X(-s * 0.3), by - s * 0.1).Q(X(s * 0.6), by - s * 0.5, X(s * 0.85), by + s * 0.4)
        p.Q(X(s * 0.7), by + s * 0.75, X(s * 0.45), by + s * 0.55).Q(X(s * 0.3), by + s * 0.15, X(-s * 0.1), by + s * 0.25).Z()
        cv.path(p, fill=pal.shade, stroke=line, sw=sw)
    elif kind == "tuft":
        for i, a in enumerate((-25, 5, 35)):
            r = math.radians(a - 90)
            ln = s * (1.0 - abs(i - 1) * 0.25)
            tx, ty = X(ln * math.cos(r) * 0.8), by + ln * math.sin(r)
            cv.path(Path().M(X(0), by).Q(X(ln * math.cos(r) * 0.2 + s * 0.2), by + ln * math.sin(r) * 0.6, tx, ty), stroke=line, sw=sw * 1.6)
            cv.path(Path().M(X(0), by).Q(X(ln * math.cos(r) * 0.2 + s * 0.2), by + ln * math.sin(r) * 0.6, tx, ty), stroke=pal.main, sw=sw * 0.7)
    elif kind == "flower":
        cv.path(Path().M(X(0), by).Q(X(s * 0.1), by - s * 0.4, X(s * 0.05), by - s * 0.7), stroke=theme_line("forest"), sw=sw)
        leaf(cv, X(s * 0.05), by - s * 0.3, X(s * 0.45), by - s * 0.45, s * 0.12, theme_colour("forest"), theme_line("forest"), sw * 0.7, vein=False)
        fx, fy = X(s * 0.05), by - s * 0.85
        for i in range(5):
            a = math.radians(i * 72 - 90)
            cv.circle(fx + s * 0.22 * math.cos(a), fy + s * 0.22 * math.sin(a), s * 0.17, fill=hsl(335, 0.8, 0.85), stroke=hsl(335, 0.45, 0.5), sw=sw * 0.6)
        cv.circle(fx, fy, s * 0.13, fill=hsl(48, 1, 0.7))
    elif kind == "antler":
        wood, wl = hsl(28, 0.45, 0.5), hsl(25, 0.45, 0.3)
        p = Path().M(X(0), by).Q(X(s * 0.1), by - s * 0.6, X(s * 0.45), by - s * 1.2)
        for q in (p, Path().M(X(s * 0.12), by - s * 0.55).Q(X(s * 0.5), by - s * 0.6, X(s * 0.75), by - s * 0.85),
                  Path().M(X(s * 0.05), by - s * 0.3).Q(X(-s * 0.3), by - s * 0.5, X(-s * 0.35), by - s * 0.8)):
            cv.path(q, stroke=wl, sw=sw * 3)
            cv.path(q, stroke=wood, sw=sw * 1.6)
        for tx, ty in ((0.45, -1.2), (0.75, -0.85), (-0.35, -0.8)):
            leaf(cv, X(s * tx), by + s * ty, X(s * (tx + 0.25)), by + s * (ty - 0.2), s * 0.1, theme_colour("forest"), theme_line("forest"), sw * 0.7, vein=False)
    elif kind == "unicorn":
        pts = [(X(-s * 0.18), by), (X(s * 0.1), by - s * 1.4), (X(s * 0.2), by)]
        cv.poly(pts, fill=hsl(48, 0.95, 0.8), stroke=hsl(40, 0.6, 0.45), sw=sw)
        for i in range(3):
            y = by - s * (0.25 + i * 0.32)
            cv.line(X(-s * (0.12 - i * 0.03)), y + s * 0.05, X(s * (0.18 - i * 0.02)), y - s * 0.07, hsl(40, 0.6, 0.45), sw * 0.6)


def tail(cv, kind, rx, ry, size, pal, sw, theme="plain"):
    """A tail from (rx, ry) towards the right (+x) and up."""
    s = size
    line = pal.line
    if kind == "fin":
        p = Path().M(rx - s * 0.15, ry).Q(rx + s * 0.1, ry + s * 0.7, rx - s * 0.5, ry + s * 1.0)
        p.Q(rx, ry + s * 0.9, rx + s * 0.1, ry + s * 0.6).Q(rx + s * 0.2, ry + s * 0.9, rx + s * 0.6, ry + s * 1.0)
        p.Q(rx + s * 0.2, ry + s * 0.6, rx + s * 0.15, ry).Z()
        cv.path(p, fill=pal.light if theme != "water" else theme_colour("water", 0.1), stroke=line, sw=sw)
    elif kind == "spike":
        for dy, ln in ((-0.25, 0.8), (0.15, 1.0)):
            cv.poly([(rx, ry + s * dy - s * 0.15), (rx + s * ln, ry + s * dy - s * 0.1), (rx, ry + s * dy + s * 0.2)],
                    fill=pal.shade, stroke=line, sw=sw)
    elif kind == "feathers":
        col = {"fire": theme_colour("fire"), "sky": theme_colour("sky"), "forest": theme_colour("forest")}.get(theme, pal.shade)
        for a, ln in ((-50, 0.8), (-25, 1.0), (0, 0.75)):
            r = math.radians(a)
            tx, ty = rx + s * ln * math.cos(r), ry + s * ln * math.sin(r)
            leaf(cv, rx, ry, tx, ty, s * 0.16, col, line, sw, vein=False)
    elif kind == "long_feathers":
        col = theme_colour(theme) if theme in ("sky", "fire", "jewel", "forest") else pal.shade
        for a, ln in ((-65, 1.5), (-45, 1.7), (-25, 1.4)):
            r = math.radians(a)
            tx, ty = rx + s * ln * math.cos(r), ry + s * ln * math.sin(r)
            p = Path().M(rx, ry).Q(rx + (tx - rx) * 0.5 + s * 0.25, ry + (ty - ry) * 0.5 + s * 0.1, tx, ty)
            cv.path(p, stroke=line, sw=sw * 3.2)
            cv.path(p, stroke=col, sw=sw * 1.8)
            cv.circle(tx, ty, s * 0.16, fill=theme_colour("light") if theme != "fire" else theme_colour("fire", 0.1), stroke=line, sw=sw)
    elif kind == "flame":
        flame(cv, rx + s * 0.45, ry + s * 0.2, s * 0.6, s * 1.1, theme_colour("fire"), theme_line("fire"), sw,
              inner=hsl(48, 1, 0.75), lean=0.3)
    elif kind == "leaf":
        leaf(cv, rx, ry, rx + s * 1.1, ry - s * 0.5, s * 0.32, theme_colour("forest"), theme_line("forest"), sw)
    elif kind == "puff":
        cv.circle(rx + s * 0.35, ry - s * 0.05, s * 0.38, fill=pal.light, stroke=line, sw=sw)
        cv.circle(rx + s * 0.55, ry - s * 0.3, s * 0.22, fill=pal.light, stroke=line, sw=sw)
    elif kind == "pony":
        col = {"water": theme_colour("water"), "dark": theme_colour("dark", 0.1), "light": hsl(48, 0.9, 0.82),
               "forest": theme_colour("forest", 0.05), "sky": theme_colour("sky", -0.05)}.get(theme, pal.accent(30, 0.5, 0.66))
        p = Path().M(rx, ry - s * 0.1).C(rx + s * 0.7, ry - s * 0.5, rx + s * 1.1, ry + s * 0.2, rx + s * 0.8, ry + s * 1.0)
        p.Q(rx + s * 0.75, ry + s * 0.55, rx + s * 0.45, ry + s * 0.4).Q(rx + s * 0.5, ry + s * 0.75, rx + s * 0.2, ry + s * 0.9)
        p.Q(rx + s * 0.35, ry + s * 0.3, rx, ry + s * 0.2).Z()
        cv.path(p, fill=col, stroke=line, sw=sw)
    elif kind == "dragon":
        col = pal.main
        p = Path().M(rx, ry - s * 0.25).Q(rx + s * 0.9, ry - s * 0.1, rx + s * 1.2, ry - s * 0.75)
        p.Q(rx + s * 1.1, ry + s * 0.15, rx, ry + s * 0.3).Z()
        cv.path(p, fill=col, stroke=line, sw=sw)
        tip = {"fire": "flame", "water": "fin", "forest": "leaf", "dark": "spade", "light": "star"}.get(theme, "spade")
        tx, ty = rx + s * 1.2, ry - s * 0.75
        if tip == "flame":
            flame(cv, tx, ty + s * 0.1, s * 0.35, s * 0.6, theme_colour("fire"), theme_line("fire"), sw, inner=hsl(48, 1, 0.75))
        elif tip == "fin":
            cv.poly([(tx - s * 0.1, ty + s * 0.05), (tx + s * 0.2, ty - s * 0.45), (tx + s * 0.25, ty + s * 0.15)], fill=theme_colour("water"), stroke=theme_line("water"), sw=sw)
        elif tip == "leaf":
            leaf(cv, tx, ty, tx + s * 0.3, ty - s * 0.45, s * 0.15, theme_colour("forest"), theme_line("forest"), sw)
        elif tip == "star":
            star(cv, tx, ty - s * 0.1, s * 0.25, theme_colour("light"), hsl(40, 0.6, 0.45), sw)
        else:
            heart(cv, tx + s * 0.02, ty - s * 0.05, s * 0.2, pal.shade, line, sw)
    elif kind == "bolt":
        bolt(cv, rx, ry - s * 0.7, s * 0.9, theme_colour("light"), hsl(40, 0.6, 0.4), sw)
    elif kind == "fork":
        p = Path().M(rx, ry).Q(rx + s * 0.6, ry + s * 0.1, rx + s * 0.8, ry - s * 0.5)
        cv.path(p, stroke=line, sw=sw * 2.4)
        cv.path(p, stroke=pal.shade, sw=sw * 1.2)
        cv.poly([(rx + s * 0.62, ry - s * 0.45), (rx + s * 0.95, ry - s * 0.85), (rx + s * 0.98, ry - s * 0.4)], fill=pal.shade, stroke=line, sw=sw)
    elif kind == "curl":  # a seahorse's rolled tail
        p = Path().M(rx, ry).Q(rx + s * 0.9, ry - s * 0.1, rx + s * 0.8, ry + s * 0.6).Q(rx + s * 0.7, ry + s * 1.0, rx + s * 0.4, ry + s * 0.8)
        p.Q(rx + s * 0.25, ry + s * 0.6, rx + s * 0.45, ry + s * 0.5)
        cv.path(p, stroke=line, sw=sw * 4)
        cv.path(p, stroke=theme_colour("water", 0.08), sw=sw * 2.4)
    elif kind == "rainbow":  # arcs behind the body
        for i, h in enumerate((0, 35, 55, 130, 210, 275)):
            r = s * (2.6 - i * 0.16)
            cv.path(Path().M(rx - r, ry).Q(rx - r, ry - r * 1.1, rx, ry - r * 1.1).Q(rx + r, ry - r * 1.1, rx + r, ry), stroke=hsl(h, 0.75, 0.78), sw=s * 0.17)
    elif kind == "crystal":
        for a, ln in ((-40, 0.9), (-10, 0.7)):
            r = math.radians(a)
            tx, ty = rx + s * ln * math.cos(r), ry + s * ln * math.sin(r)
            cv.poly([(rx, ry - s * 0.12), (tx, ty), (rx, ry + s * 0.12)], fill=theme_colour("jewel", 0.08), stroke=theme_line("jewel"), sw=sw)
