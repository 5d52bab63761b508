"""The six eggs: one pattern per family, drawn standing on (0, 0)."""

import math

from parts import WHITE, star
from svg import Canvas, Path, hsl

EGG_W, EGG_H = 46.0, 118.0  # half width and height in figure pixels


def egg_path(w=EGG_W, h=EGG_H, y0=0.0):
    p = Path().M(0, y0 - h)
    p.C(w * 0.78, y0 - h, w * 1.02, y0 - h * 0.42, w, y0 - h * 0.3)
    p.C(w * 0.98, y0 - h * 0.08, w * 0.55, y0, 0, y0)
    p.C(-w * 0.55, y0, -w * 0.98, y0 - h * 0.08, -w, y0 - h * 0.3)
    p.C(-w * 1.02, y0 - h * 0.42, -w * 0.78, y0 - h, 0, y0 - h).Z()
    return p


def half_width(y, w=EGG_W, h=EGG_H):
    """About how wide the egg is at height y (y up is negative)."""
    c = -0.42 * h
    ry = 0.58 * h if y < c else 0.42 * h
    return w * math.sqrt(max(0.0, 1 - ((y - c) / ry) ** 2))


EGG_HUE = {"umi": 192, "toge": 28, "piyo": 50, "powa": 290, "paka": 15, "gao": 145}


def draw_egg(fam):
    cv = Canvas()
    hue = EGG_HUE[fam]
    base, line, deco = hsl(hue, 0.6, 0.86), hsl(hue, 0.42, 0.38), hsl(hue, 0.6, 0.7)
    w, h = EGG_W, EGG_H
    cv.path(egg_path(), fill=base, stroke=line, sw=3.2)
    if fam == "umi":  # bubbles
        for x, y, r in ((-18, -80, 9), (12, -62, 12), (-8, -36, 7), (22, -95, 6), (-28, -52, 5), (20, -28, 5)):
            cv.circle(x, y, r, fill=WHITE, stroke=deco, sw=2)
            cv.circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill=deco, opacity=0.6)
    elif fam == "toge":  # little spikes round the middle
        for i in range(7):
            x = -w * 0.85 + i * w * 0.283
            y = -h * 0.42 + abs(i - 3) * 2.5
            cv.poly([(x - 7, y + 6), (x, y - 10), (x + 7, y + 6)], fill=deco, stroke=line, sw=2)
        for x, y in ((-14, -86), (14, -90), (0, -24), (-22, -26), (22, -24)):
            cv.circle(x, y, 4, fill=deco)
    elif fam == "piyo":  # a zigzag band
        pts = []
        y0 = -h * 0.48
        span = half_width(y0) - 7
        for i in range(9):
            pts.append((-span + i * span / 4, y0 + (8 if i % 2 else -8)))
        p = Path().M(*pts[0])
        for q in pts[1:]:
            p.L(*q)
        cv.path(p, stroke=hsl(36, 0.9, 0.62), sw=7)
        cv.path(p, stroke=hsl(45, 1, 0.8), sw=3)
        for x, y in ((-16, -84), (12, -96), (6, -26), (-20, -30), (22, -70)):
            cv.circle(x, y, 4.5, fill=hsl(36, 0.9, 0.7))
    elif fam == "powa":  # clouds
        for cx, cy, s in ((-14, -78, 1.0), (16, -42, 0.85), (-20, -28, 0.6)):
            for dx, dy, r in ((-8, 2, 8), (0, -4, 10), (9, 2, 8)):
                cv.circle(cx + dx * s, cy + dy * s, r * s, fill=WHITE, stroke=deco, sw=2)
        star(cv, 18, -92, 6, hsl(50, 1, 0.8), hsl(40, 0.6, 0.5), 1.5)
    elif fam == "paka":  # horseshoes and a flower
        for cx, cy, s in ((-14, -74, 1.0), (16, -40, 0.8)):
            p = Path().M(cx - 10 * s, cy + 9 * s).Q(cx - 14 * s, cy - 12 * s, cx, cy - 12 * s).Q(cx + 14 * s, cy - 12 * s, cx + 10 * s, cy + 9 * s)
            cv.path(p, stroke=line, sw=7 * s)
            cv.path(p, stroke=hsl(40, 0.7, 0.75), sw=3.5 * s)
        for i in range(5):
            a = math.radians(i * 72)
            cv.circle(16 + 6 * math.cos(a), -90 + 6 * math.sin(a), 4.5, fill=hsl(340, 0.8, 0.86), stroke=hsl(340, 0.4, 0.55), sw=1.2)
        cv.circle(16, -90, 3, fill=hsl(48, 1, 0.7))
        cv.circle(-20, -32, 4, fill=deco)
    elif fam == "gao":  # scales
        for row in range(4):
            for i in range(4 - (row % 2)):
                x = -w * 0.6 + i * 22 + (11 if row % 2 else 0)
                y = -h * 0.78 + row * 20
                if abs(x) + 12 > half_width(y + 6):
                    continue
                p = Path().M(x - 9, y).Q(x, y + 14, x + 9, y)
                cv.path(p, stroke=deco, sw=3.2)
        cv.ellipse(-14, -94, 8, 5, fill=WHITE, opacity=0.5, rot=-30)
    cv.ellipse(-w * 0.45, -h * 0.75, w * 0.18, h * 0.1, fill=WHITE, opacity=0.55, rot=-20)
    return cv
