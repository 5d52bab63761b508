"""Accessories ("accessories/"): drawn at the fairy's scale (128 px = 1 world unit), on square canvases."""

import math

from parts import INK, WHITE, drop, leaf, star, wing
from parts import Palette
from svg import Path, hsl

SW = 3.0


def L(h, s=0.45, l=0.36):
    return hsl(h, s, l)


def bow(c, cx, cy, s, hue):
    col, line = hsl(hue, 0.8, 0.66), L(hue)
    for side in (-1, 1):
        p = Path().M(cx, cy).Q(cx + side * 30 * s, cy - 26 * s, cx + side * 34 * s, cy - 4 * s).Q(cx + side * 34 * s, cy + 18 * s, cx, cy).Z()
        c.path(p, fill=col, stroke=line, sw=SW)
        c.path(Path().M(cx + side * 4 * s, cy + 4 * s).L(cx + side * 16 * s, cy + 30 * s).L(cx + side * 8 * s, cy + 28 * s).Z(), fill=col, stroke=line, sw=SW)
    c.circle(cx, cy, 8 * s, fill=hsl(hue, 0.85, 0.6), stroke=line, sw=SW)
    c.ellipse(cx - 16 * s, cy - 8 * s, 6 * s, 3 * s, fill=WHITE, opacity=0.6, rot=-30)


def flower(c, cx, cy, r, petal, centre=None, n=5):
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        c.circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5, fill=petal, stroke=hsl(0, 0, 0.55) if petal == WHITE else L(330, 0.4, 0.5), sw=1.5)
    c.circle(cx, cy, r * 0.38, fill=centre or hsl(48, 1, 0.65))


def draw_accessory(c, name):
    """Draws into c around (0, 0); returns the half size of the square canvas."""
    if name in ("ribon_aka", "ribon_ao"):
        bow(c, 0, 0, 1.0, 355 if name == "ribon_aka" else 205)
        return 40
    if name == "mugiwara":
        c.ellipse(0, 10, 52, 14, fill=hsl(45, 0.7, 0.72), stroke=L(40), sw=SW)
        c.path(Path().M(-28, 8).Q(-28, -26, 0, -26).Q(28, -26, 28, 8).Z(), fill=hsl(45, 0.7, 0.76), stroke=L(40), sw=SW)
        c.path(Path().M(-28, 0).Q(0, 8, 28, 0).L(28, 8).Q(0, 16, -28, 8).Z(), fill=hsl(355, 0.75, 0.62), stroke=L(355), sw=2)
        for x in (-40, -20, 20, 40):
            c.line(x, 6, x * 1.1, 16, hsl(40, 0.5, 0.55), 1.5)
        return 56
    if name == "oukan":
        pts = [(-32, 20), (-36, -16), (-18, 0), (0, -26), (18, 0), (36, -16), (32, 20)]
        c.poly(pts, fill=hsl(46, 0.95, 0.62), stroke=L(40), sw=SW)
        c.rect(-32, 10, 64, 12, 3, fill=hsl(42, 0.9, 0.55), stroke=L(40), sw=SW)
        for x, h in ((-16, 355), (0, 205), (16, 140)):
            c.circle(x, 16, 4, fill=hsl(h, 0.8, 0.6))
        for x, y in ((-36, -16), (0, -26), (36, -16)):
            c.circle(x, y, 4.5, fill=hsl(46, 1, 0.8), stroke=L(40), sw=2)
        return 40
    if name in ("megane", "sangurasu"):
        dark = name == "sangurasu"
        for x in (-18, 18):
            if dark:
                c.path(Path().M(x - 15, -9).L(x + 15, -9).Q(x + 15, 12, x, 12).Q(x - 15, 12, x - 15, -9).Z(), fill=hsl(260, 0.2, 0.22), stroke=INK, sw=SW)
                c.line(x - 9, -4, x - 2, -4, WHITE, 2)
            else:
                c.circle(x, 0, 13, fill=hsl(200, 0.6, 0.92), stroke=hsl(25, 0.5, 0.35), sw=SW, opacity=None)
                c.ellipse(x - 5, -5, 4, 2.5, fill=WHITE, opacity=0.8, rot=-30)
        c.path(Path().M(-6, -3).Q(0, -8, 6, -3), stroke=INK if dark else hsl(25, 0.5, 0.35), sw=SW)
        return 36
    if name == "hanakazari":
        leaf(c, -6, 8, -30, 16, 6, hsl(115, 0.5, 0.55), L(115), 2)
        leaf(c, 6, 8, 28, 18, 6, hsl(115, 0.5, 0.55), L(115), 2)
        flower(c, -14, -2, 14, hsl(50, 1, 0.82))
        flower(c, 12, -6, 16, hsl(340, 0.8, 0.85))
        flower(c, 2, 12, 11, WHITE)
        return 36
    if name == "tiara":
        p = Path().M(-34, 14).Q(-20, -4, -10, 0).L(0, -22).L(10, 0).Q(20, -4, 34, 14).Q(0, 4, -34, 14).Z()
        c.path(p, fill=hsl(220, 0.15, 0.88), stroke=hsl(220, 0.2, 0.45), sw=SW)
        c.path(Path().M(-4, -6).L(0, -14).L(4, -6).L(0, 0).Z(), fill=hsl(330, 0.8, 0.7))
        for x in (-20, 20):
            c.circle(x, 6, 3.5, fill=hsl(195, 0.8, 0.75))
        return 38
    if name in ("mafura", "sukafu"):
        stripe = name == "mafura"
        col = hsl(355, 0.7, 0.66) if stripe else hsl(280, 0.45, 0.75)
        c.path(Path().M(-38, -8).Q(0, 8, 38, -8).L(36, 8).Q(0, 24, -36, 8).Z(), fill=col, stroke=L(355 if stripe else 280), sw=SW)
        c.path(Path().M(14, 10).L(28, 44).L(14, 46).L(4, 14).Z(), fill=col, stroke=L(355 if stripe else 280), sw=SW)
        if stripe:
            for x in (-22, -4, 14):
                c.line(x, -2 + abs(x) * 0.1, x + 4, 14 + abs(x) * 0.1, WHITE, 5)
            c.line(18, 26, 26, 24, WHITE, 5)
        else:
            for x, y in ((-20, 4), (2, 10), (22, 6), (20, 30)):
                c.circle(x, y, 3, fill=WHITE, opacity=0.8)
        return 48
    if name == "tyounekutai":
        for side in (-1, 1):
            c.poly([(0, 0), (side * 24, -14), (side * 24, 14)], fill=hsl(355, 0.75, 0.58), stroke=L(355), sw=SW)
        c.rect(-6, -7, 12, 14, 4, fill=hsl(355, 0.8, 0.5), stroke=L(355), sw=SW)
        return 30
    if name in ("hane_tensi", "hane_akuma"):
        pal = Palette(45 if name == "hane_tensi" else 270)
        for side in (-1, 1):
            wing(c, "angel" if name == "hane_tensi" else "bat", side * 6, 0, 46, side, pal, SW, "light" if name == "hane_tensi" else "dark")
        return 64
    if name == "sippo_ribon":
        bow(c, 0, 0, 0.6, 335)
        return 26
    if name == "iyaringu":
        c.circle(0, -12, 4, fill=hsl(45, 0.9, 0.6), stroke=L(40), sw=2)
        c.line(0, -8, 0, 0, hsl(45, 0.9, 0.45), 2)
        drop(c, 0, 10, 8, hsl(195, 0.8, 0.72), L(200), 2)
        c.circle(-2, 9, 2, fill=WHITE)
        return 22
    if name in ("nekomimi", "usamimi"):
        col = hsl(30, 0.3, 0.88) if name == "nekomimi" else WHITE
        for side in (-1, 1):
            if name == "nekomimi":
                c.poly([(side * 10, 16), (side * 30, -24), (side * 40, 18)], fill=col, stroke=L(30, 0.3, 0.4), sw=SW)
                c.poly([(side * 16, 12), (side * 29, -14), (side * 35, 12)], fill=hsl(350, 0.8, 0.85))
            else:
                c.ellipse(side * 16, -16, 10, 34, fill=col, stroke=L(330, 0.2, 0.45), sw=SW, rot=side * 10)
                c.ellipse(side * 16, -14, 5, 24, fill=hsl(350, 0.8, 0.86), rot=side * 10)
        c.path(Path().M(-40, 20).Q(0, 2, 40, 20), stroke=hsl(340, 0.5, 0.6), sw=5)
        return 52
    if name == "hosipin":
        c.line(-18, 10, 10, -4, hsl(45, 0.5, 0.5), 3)
        star(c, 10, -4, 16, hsl(50, 1, 0.7), L(40), SW)
        return 26
    if name == "manto":
        p = Path().M(-20, -40).Q(0, -34, 20, -40).Q(40, 10, 48, 44).Q(0, 56, -48, 44).Q(-40, 10, -20, -40).Z()
        c.path(p, fill=hsl(355, 0.6, 0.55), stroke=L(355), sw=SW)
        c.path(Path().M(-14, -36).Q(-20, 10, -30, 44), stroke=hsl(355, 0.5, 0.45), sw=2)
        c.path(Path().M(14, -36).Q(20, 10, 30, 44), stroke=hsl(355, 0.5, 0.45), sw=2)
        c.circle(0, -38, 6, fill=hsl(46, 0.95, 0.62), stroke=L(40), sw=2)
        return 60
    if name == "suzu":
        c.path(Path().M(-34, -10).Q(0, 8, 34, -10), stroke=hsl(355, 0.7, 0.55), sw=7)
        c.circle(0, 12, 12, fill=hsl(46, 0.95, 0.62), stroke=L(40), sw=SW)
        c.line(-8, 14, 8, 14, L(40), 2)
        c.circle(0, 19, 2.5, fill=L(40))
        c.circle(-4, 8, 2.5, fill=WHITE, opacity=0.8)
        return 38
    if name == "majoboshi":
        c.ellipse(0, 22, 48, 11, fill=hsl(270, 0.4, 0.4), stroke=L(270, 0.4, 0.22), sw=SW)
        c.path(Path().M(-26, 20).Q(-10, -10, 8, -44).Q(14, -30, 26, 20).Z(), fill=hsl(270, 0.4, 0.45), stroke=L(270, 0.4, 0.22), sw=SW)
        c.path(Path().M(-24, 12).Q(0, 18, 24, 12).L(25, 18).Q(0, 24, -25, 18).Z(), fill=hsl(46, 0.9, 0.6))
        star(c, 4, -4, 7, hsl(50, 1, 0.75))
        return 50
    if name == "hanakanmuri":
        c.path(Path().M(-40, 8).Q(0, 22, 40, 8), stroke=hsl(115, 0.45, 0.45), sw=5)
        for i, x in enumerate((-32, -16, 0, 16, 32)):
            flower(c, x, 10 + (abs(x) * -0.2) + 4, 9, WHITE if i % 2 == 0 else hsl(340, 0.8, 0.88))
        return 46
    if name == "kasa":
        c.line(0, -30, 0, 44, hsl(30, 0.4, 0.4), 4)
        c.path(Path().M(0, 44).Q(0, 52, 8, 50), stroke=hsl(30, 0.4, 0.4), sw=4)
        p = Path().M(-50, 0).Q(-46, -44, 0, -46).Q(46, -44, 50, 0)
        for i in range(4):
            x0 = 50 - i * 25
            p.Q(x0 - 12.5, -10, x0 - 25, 0)
        c.path(p.Z(), fill=hsl(200, 0.75, 0.72), stroke=L(205), sw=SW)
        for x, y in ((-28, -18), (0, -30), (26, -16), (-10, -8), (14, -36)):
            c.circle(x, y, 5, fill=WHITE)
        return 56
    if name == "heddohon":
        c.path(Path().M(-34, 10).Q(-36, -38, 0, -38).Q(36, -38, 34, 10), stroke=hsl(200, 0.3, 0.35), sw=7)
        for side in (-1, 1):
            c.rect(side * 34 - 10, -4, 20, 28, 8, fill=hsl(345, 0.75, 0.66), stroke=L(345), sw=SW)
        return 46
    if name == "hatimaki":
        c.path(Path().M(-40, -6).Q(0, 4, 40, -6).L(40, 8).Q(0, 18, -40, 8).Z(), fill=WHITE, stroke=L(0, 0.2, 0.5), sw=SW)
        c.circle(0, 5, 6, fill=hsl(355, 0.8, 0.55))
        c.path(Path().M(38, 0).Q(52, 6, 56, 22), stroke=WHITE, sw=7)
        c.path(Path().M(38, 0).Q(52, 6, 56, 22), stroke=L(0, 0.2, 0.5), sw=1.5)
        return 58
    if name == "pendanto":
        c.path(Path().M(-26, -22).Q(-20, 8, 0, 12).Q(20, 8, 26, -22), stroke=hsl(45, 0.8, 0.5), sw=2.5)
        c.circle(0, 20, 11, fill=hsl(220, 0.5, 0.35), stroke=hsl(45, 0.8, 0.45), sw=SW)
        star(c, 0, 20, 7, hsl(52, 1, 0.78))
        return 34
    if name == "sakura":
        for dx, dy, r in ((-8, 0, 12), (10, 6, 10)):
            for i in range(5):
                a = math.radians(i * 72 - 90)
                x, y = dx + r * 0.6 * math.cos(a), dy + r * 0.6 * math.sin(a)
                c.ellipse(x, y, r * 0.45, r * 0.32, fill=hsl(345, 0.8, 0.88), stroke=hsl(345, 0.5, 0.6), sw=1.5, rot=i * 72)
            c.circle(dx, dy, r * 0.2, fill=hsl(340, 0.7, 0.6))
        return 26
    if name == "santa":
        c.path(Path().M(-30, 16).Q(-20, -30, 20, -34).Q(34, -28, 40, -6).Q(20, -16, 30, 16).Z(), fill=hsl(355, 0.75, 0.58), stroke=L(355), sw=SW)
        c.rect(-36, 10, 72, 14, 7, fill=WHITE, stroke=L(0, 0, 0.6), sw=SW)
        c.circle(40, -6, 8, fill=WHITE, stroke=L(0, 0, 0.6), sw=SW)
        return 46
    if name == "posetto":
        c.path(Path().M(-30, -36).L(10, 10), stroke=hsl(25, 0.45, 0.4), sw=3)
        c.path(Path().M(-14, 8).L(26, 8).Q(28, 34, 6, 34).Q(-16, 34, -14, 8).Z(), fill=hsl(345, 0.6, 0.75), stroke=L(345), sw=SW)
        c.path(Path().M(-14, 8).Q(6, 22, 26, 8), stroke=L(345), sw=2)
        c.circle(6, 16, 3, fill=hsl(46, 0.9, 0.6))
        return 40
    if name == "himawari":
        for i in range(12):
            a = math.radians(i * 30)
            c.ellipse(16 * math.cos(a), 16 * math.sin(a), 10, 5, fill=hsl(48, 1, 0.62), stroke=L(40), sw=1.5, rot=i * 30)
        c.circle(0, 0, 11, fill=hsl(25, 0.55, 0.38), stroke=L(25, 0.4, 0.25), sw=2)
        return 30
    if name == "hige":
        p = Path().M(0, -2).Q(-10, -10, -22, -4).Q(-34, 2, -32, -10).Q(-26, 10, -8, 6).Q(-2, 4, 0, 2)
        p.Q(2, 4, 8, 6).Q(26, 10, 32, -10).Q(34, 2, 22, -4).Q(10, -10, 0, -2).Z()
        c.path(p, fill=hsl(25, 0.35, 0.3), stroke=INK, sw=2)
        return 36
    if name == "sutekki":
        c.line(-22, 34, 8, -6, hsl(330, 0.5, 0.7), 5)
        star(c, 12, -12, 16, hsl(50, 1, 0.72), L(40), SW)
        for x, y in ((-14, -24), (30, 8)):
            star(c, x, y, 5, hsl(50, 1, 0.85), None, 0, points=4, inner=0.3)
        return 40
    return None
