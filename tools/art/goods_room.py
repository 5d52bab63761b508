"""Room objects ("interior/", 128 px = 1 world unit, drawn round (0, 0)) and wallpapers ("kabegami/", the screen)."""

import math
import random

from parts import INK, WHITE, drop, heart, leaf, star
from svg import Path, hsl

SW = 4.0
WOOD, WOODL, WOODD = hsl(30, 0.5, 0.62), hsl(32, 0.55, 0.72), hsl(25, 0.45, 0.33)


def L(h, s=0.45, l=0.34):
    return hsl(h, s, l)


def legs(c, xs, y0, y1, w=10, col=WOOD):
    for x in xs:
        c.rect(x - w / 2, y0, w, y1 - y0, 3, fill=col, stroke=WOODD, sw=SW)


def draw_interior(c, name):
    if name == "isu":
        legs(c, (-30, 30), 0, 56)
        c.rect(-38, -6, 76, 14, 5, fill=WOODL, stroke=WOODD, sw=SW)
        c.rect(-34, -62, 68, 60, 10, fill=WOOD, stroke=WOODD, sw=SW)
        heart(c, 0, -34, 12, WOODL)
        return 70
    if name == "tukue":
        legs(c, (-70, 70), -20, 60)
        c.rect(-84, -36, 168, 18, 6, fill=WOODL, stroke=WOODD, sw=SW)
        c.rect(-60, -20, 60, 26, 4, fill=WOOD, stroke=WOODD, sw=SW)
        c.circle(-30, -7, 4, fill=WOODD)
        c.rect(30, -62, 30, 26, 3, fill=hsl(200, 0.5, 0.85), stroke=L(210), sw=3)
        c.line(36, -52, 54, -52, L(210), 2)
        return 90
    if name == "beddo":
        c.rect(-136, -80, 22, 140, 8, fill=WOOD, stroke=WOODD, sw=SW)
        c.rect(114, -40, 22, 100, 8, fill=WOOD, stroke=WOODD, sw=SW)
        c.rect(-120, -10, 240, 50, 12, fill=WOODL, stroke=WOODD, sw=SW)
        c.path(Path().M(-110, -10).Q(-108, -40, -70, -40).L(118, -40).Q(126, -20, 118, 10).L(-110, 10).Z(), fill=hsl(200, 0.6, 0.88), stroke=L(210), sw=SW)
        c.ellipse(-78, -38, 30, 14, fill=WHITE, stroke=L(210), sw=3)
        for x in (-20, 30, 80):
            star(c, x, -16, 7, hsl(50, 1, 0.8))
        return 140
    if name == "hondana":
        c.rect(-76, -112, 152, 224, 8, fill=WOOD, stroke=WOODD, sw=SW)
        for k, y in enumerate((-100, -30, 40)):
            c.rect(-66, y, 132, 62, 3, fill=hsl(30, 0.4, 0.45))
            x = -62
            rnd = random.Random(k)
            while x < 56:
                w = rnd.choice((12, 14, 16, 20))
                h = rnd.choice((44, 50, 56))
                hue = rnd.choice((355, 200, 50, 130, 280, 25))
                c.rect(x, y + 62 - h, w - 2, h, 2, fill=hsl(hue, 0.55, 0.68), stroke=L(hue), sw=2)
                x += w
        return 116
    if name == "kanyou":
        c.path(Path().M(-34, 30).L(-26, 76).L(26, 76).L(34, 30).Z(), fill=hsl(15, 0.5, 0.6), stroke=L(15), sw=SW)
        c.rect(-38, 22, 76, 12, 4, fill=hsl(15, 0.5, 0.66), stroke=L(15), sw=SW)
        for a, ln in ((-70, 70), (-40, 80), (-10, 74), (20, 80), (50, 66), (-100, 60)):
            leaf(c, 0, 22, ln * math.sin(math.radians(a)) * 0.9, 22 - ln * math.cos(math.radians(a)), 14, hsl(120, 0.5, 0.5), L(125), 3)
        return 80
    if name == "ranpu":
        c.ellipse(0, 70, 30, 8, fill=WOOD, stroke=WOODD, sw=SW)
        c.line(0, -10, 0, 68, WOODD, 6)
        c.path(Path().M(-40, -10).L(-24, -66).L(24, -66).L(40, -10).Z(), fill=hsl(45, 0.9, 0.82), stroke=L(35), sw=SW)
        c.circle(0, -38, 56, fill=hsl(50, 1, 0.85), opacity=0.35)
        return 80
    if name == "tokei":
        c.rect(-44, -120, 88, 240, 14, fill=WOOD, stroke=WOODD, sw=SW)
        c.circle(0, -70, 34, fill=hsl(40, 0.5, 0.95), stroke=WOODD, sw=SW)
        for i in range(12):
            a = math.radians(i * 30)
            c.circle(28 * math.cos(a), -70 + 28 * math.sin(a), 2.2, fill=INK)
        c.line(0, -70, 0, -92, INK, 3)
        c.line(0, -70, 14, -64, INK, 3)
        c.rect(-24, -24, 48, 120, 10, fill=hsl(30, 0.4, 0.45), stroke=WOODD, sw=3)
        c.line(0, -20, 0, 60, hsl(45, 0.8, 0.55), 3)
        c.circle(0, 66, 12, fill=hsl(45, 0.9, 0.6), stroke=L(40), sw=3)
        return 124
    if name == "kuma":
        col, line = hsl(30, 0.45, 0.62), L(25)
        for x in (-30, 30):
            c.circle(x, -42, 13, fill=col, stroke=line, sw=SW)
        c.ellipse(0, 24, 40, 34, fill=col, stroke=line, sw=SW)
        c.circle(0, -18, 34, fill=col, stroke=line, sw=SW)
        c.ellipse(0, -8, 14, 10, fill=hsl(35, 0.5, 0.85))
        c.ellipse(0, -12, 5, 3.5, fill=INK)
        for x in (-12, 12):
            c.circle(x, -24, 4, fill=INK)
        for x in (-36, 36):
            c.ellipse(x, 44, 14, 11, fill=col, stroke=line, sw=SW)
        c.path(Path().M(-16, 6).L(16, 6).L(10, 14).L(-10, 14).Z(), fill=hsl(355, 0.7, 0.6))
        return 64
    if name == "mado":
        c.rect(-84, -92, 168, 184, 10, fill=WOOD, stroke=WOODD, sw=SW)
        c.rect(-70, -78, 140, 156, 4, fill=hsl(200, 0.7, 0.85))
        c.circle(36, -42, 18, fill=hsl(48, 1, 0.75))
        for x, y in ((-40, -40), (-20, -46), (10, 20)):
            c.circle(x, y, 14, fill=WHITE)
        c.line(0, -78, 0, 78, WOOD, 8)
        c.line(-70, 0, 70, 0, WOOD, 8)
        c.path(Path().M(-92, -96).Q(-60, -40, -88, 60).L(-96, 60).Z(), fill=hsl(345, 0.55, 0.78), stroke=L(345), sw=3)
        c.path(Path().M(92, -96).Q(60, -40, 88, 60).L(96, 60).Z(), fill=hsl(345, 0.55, 0.78), stroke=L(345), sw=3)
        return 100
    if name == "ragu":
        c.ellipse(0, 0, 148, 40, fill=hsl(340, 0.5, 0.82), stroke=L(340), sw=SW)
        c.ellipse(0, 0, 110, 28, fill=hsl(45, 0.7, 0.88), stroke=hsl(340, 0.4, 0.65), sw=3)
        c.ellipse(0, 0, 60, 15, fill=hsl(200, 0.5, 0.85), stroke=hsl(340, 0.4, 0.65), sw=3)
        return 152
    if name == "sofa":
        col, line = hsl(10, 0.55, 0.7), L(10)
        legs(c, (-110, 110), 50, 70, 12, WOODD)
        c.rect(-120, -70, 240, 80, 30, fill=col, stroke=line, sw=SW)
        c.rect(-140, -20, 50, 80, 20, fill=col, stroke=line, sw=SW)
        c.rect(90, -20, 50, 80, 20, fill=col, stroke=line, sw=SW)
        c.rect(-92, 0, 184, 50, 14, fill=hsl(10, 0.6, 0.76), stroke=line, sw=SW)
        c.line(0, 2, 0, 48, line, 3)
        return 144
    if name == "tansu":
        c.rect(-84, -96, 168, 180, 10, fill=WOODL, stroke=WOODD, sw=SW)
        for i in range(3):
            y = -82 + i * 56
            c.rect(-72, y, 144, 48, 6, fill=WOOD, stroke=WOODD, sw=3)
            c.circle(0, y + 24, 6, fill=hsl(45, 0.8, 0.6), stroke=WOODD, sw=2)
        legs(c, (-66, 66), 84, 98, 14)
        return 100
    if name == "kabin":
        for a, hue in ((-30, 345), (0, 50), (28, 200)):
            x, y = 40 * math.sin(math.radians(a)), -54 - 14 * math.cos(math.radians(a))
            c.line(0, -20, x, y, hsl(115, 0.4, 0.4), 3)
            for i in range(5):
                b = math.radians(i * 72)
                c.circle(x + 7 * math.cos(b), y + 7 * math.sin(b), 6, fill=hsl(hue, 0.8, 0.8), stroke=L(hue), sw=1.5)
            c.circle(x, y, 4, fill=hsl(48, 1, 0.6))
        c.path(Path().M(-14, -24).Q(-40, 10, -24, 50).L(24, 50).Q(40, 10, 14, -24).Z(), fill=WHITE, stroke=hsl(210, 0.2, 0.5), sw=SW)
        c.path(Path().M(-30, 14).Q(0, 24, 30, 14), stroke=hsl(200, 0.6, 0.75), sw=4)
        return 84
    if name == "gaku":
        c.rect(-76, -60, 152, 120, 6, fill=hsl(45, 0.8, 0.6), stroke=L(40), sw=SW)
        c.rect(-62, -46, 124, 92, 2, fill=hsl(195, 0.6, 0.88))
        c.path(Path().M(-62, 46).L(-62, 10).Q(-30, -10, 0, 12).Q(30, -20, 62, 6).L(62, 46).Z(), fill=hsl(115, 0.45, 0.62))
        for x in (-36, 20):
            c.poly([(x - 14, 20), (x, -16), (x + 14, 20)], fill=hsl(130, 0.45, 0.42))
        c.circle(40, -26, 9, fill=hsl(48, 1, 0.72))
        return 80
    if name == "tukiranpu":
        c.circle(0, -10, 60, fill=hsl(50, 1, 0.85), opacity=0.3)
        p = Path().M(10, -60).Q(-60, -50, -50, 10).Q(-36, 56, 20, 50).Q(-20, 30, -18, -8).Q(-14, -44, 10, -60).Z()
        c.path(p, fill=hsl(50, 1, 0.78), stroke=L(45), sw=SW)
        c.line(16, -62, 16, -80, L(45), 3)
        star(c, 26, 6, 8, hsl(50, 1, 0.85))
        return 84
    if name == "kinokoisu":
        c.path(Path().M(-22, 0).Q(-28, 50, -18, 54).L(18, 54).Q(28, 50, 22, 0).Z(), fill=hsl(40, 0.4, 0.9), stroke=L(30, 0.3), sw=SW)
        c.path(Path().M(-52, 4).Q(-50, -50, 0, -50).Q(50, -50, 52, 4).Q(0, 14, -52, 4).Z(), fill=hsl(355, 0.75, 0.62), stroke=L(355), sw=SW)
        for x, y, r in ((-26, -22, 9), (4, -36, 8), (28, -14, 7)):
            c.circle(x, y, r, fill=WHITE)
        return 60
    if name == "danro":
        c.rect(-112, -96, 224, 192, 8, fill=hsl(10, 0.3, 0.7), stroke=L(10), sw=SW)
        for row in range(6):
            for k in range(5):
                x = -108 + k * 46 + (23 if row % 2 else 0)
                c.rect(x, -92 + row * 30, 40, 24, 3, fill=hsl(12, 0.35, 0.64))
        c.rect(-124, -108, 248, 22, 6, fill=WOOD, stroke=WOODD, sw=SW)
        c.path(Path().M(-60, 96).L(-60, 0).Q(0, -50, 60, 0).L(60, 96).Z(), fill=hsl(20, 0.3, 0.25), stroke=L(10), sw=SW)
        from parts import flame
        flame(c, -10, 86, 40, 60, hsl(18, 0.95, 0.6), L(15), 3, inner=hsl(48, 1, 0.72))
        flame(c, 22, 88, 28, 42, hsl(30, 0.95, 0.62), L(15), 3, inner=hsl(50, 1, 0.78))
        c.rect(-46, 80, 92, 14, 6, fill=WOOD, stroke=WOODD, sw=3)
        return 128
    if name == "suisou":
        c.rect(-84, -60, 168, 120, 10, fill=hsl(195, 0.7, 0.82), stroke=hsl(210, 0.3, 0.45), sw=SW)
        c.rect(-84, -60, 168, 16, 6, fill=hsl(210, 0.2, 0.6))
        c.path(Path().M(-80, 56).Q(-40, 36, 0, 50).Q(40, 34, 80, 54).L(80, 58).L(-80, 58).Z(), fill=hsl(40, 0.5, 0.8))
        for x in (-60, 56):
            c.path(Path().M(x, 54).Q(x - 10, 20, x + 4, -20), stroke=hsl(130, 0.5, 0.5), sw=6)
        from goods_food import fish
        fish(c, -6, 0, 0.45, 28)
        fish(c, 36, -20, 0.32, 330)
        for x, y in ((20, 10), (26, -4), (16, -30)):
            c.circle(x, y, 3.5, fill=WHITE, opacity=0.8)
        return 90
    if name == "piano":
        c.rect(-110, -96, 220, 150, 10, fill=hsl(340, 0.25, 0.35), stroke=INK, sw=SW)
        c.rect(-110, 6, 220, 30, 4, fill=WHITE, stroke=INK, sw=3)
        for k in range(14):
            c.line(-110 + k * 15.7, 6, -110 + k * 15.7, 36, INK, 1.5)
            if k % 7 not in (2, 6):
                c.rect(-110 + k * 15.7 + 10, 6, 9, 18, 1, fill=INK)
        legs(c, (-96, 96), 50, 96, 12, hsl(340, 0.25, 0.3))
        c.rect(-40, -84, 80, 40, 4, fill=WHITE, stroke=INK, sw=2)
        for k in range(3):
            c.line(-30, -74 + k * 10, 30, -74 + k * 10, INK, 1)
        return 114
    if name == "tumiki":
        blocks = [(-50, 30, 40, 40, 355), (-8, 30, 40, 40, 200), (34, 30, 40, 40, 50), (-30, -12, 40, 40, 130), (12, -12, 40, 40, 280)]
        for x, y, w, h, hue in blocks:
            c.rect(x - w / 2, y - h / 2, w, h, 5, fill=hsl(hue, 0.7, 0.72), stroke=L(hue), sw=SW)
        c.poly([(-10, -32), (12, -70), (34, -32)], fill=hsl(25, 0.8, 0.7), stroke=L(25), sw=SW)
        return 74
    if name == "garando":
        c.path(Path().M(-148, -20).Q(0, 30, 148, -20), stroke=hsl(30, 0.3, 0.45), sw=3)
        for i in range(9):
            t = (i + 0.5) / 9
            x = -148 + 296 * t
            y = -20 + 4 * 25 * t * (1 - t) * 2
            hue = (355, 50, 200, 130, 300)[i % 5]
            c.poly([(x - 14, y - 2), (x + 14, y - 2), (x, y + 30)], fill=hsl(hue, 0.75, 0.72), stroke=L(hue), sw=2.5)
        return 152
    if name == "bouenkyou":
        c.line(0, 0, -40, 90, WOODD, 6)
        c.line(0, 0, 40, 90, WOODD, 6)
        c.line(0, 0, 0, 90, WOODD, 6)
        c.rect(-70, -40, 130, 30, 12, fill=hsl(220, 0.4, 0.55), stroke=L(220), sw=SW)
        c.rect(50, -46, 22, 42, 6, fill=hsl(45, 0.8, 0.6), stroke=L(40), sw=SW)
        c.rect(-84, -34, 18, 18, 4, fill=hsl(45, 0.8, 0.6), stroke=L(40), sw=3)
        star(c, 70, -80, 10, hsl(50, 1, 0.78))
        return 96
    if name == "kirikabu":
        c.path(Path().M(-70, -16).L(-64, 40).Q(0, 54, 64, 40).L(70, -16).Z(), fill=hsl(28, 0.45, 0.5), stroke=WOODD, sw=SW)
        c.ellipse(0, -16, 70, 20, fill=hsl(38, 0.6, 0.78), stroke=WOODD, sw=SW)
        for r in (48, 30, 14):
            c.ellipse(0, -16, r, r * 0.28, stroke=hsl(30, 0.45, 0.6), sw=2)
        leaf(c, 52, 30, 84, 20, 8, hsl(115, 0.5, 0.55), L(115), 2)
        return 88
    if name == "kusyon":
        from cast import scallop
        c.path(scallop(0, 0, 62, 34, 9, 0.08), fill=hsl(205, 0.6, 0.92), stroke=L(210), sw=SW)
        for x in (-16, 16):
            c.circle(x, -2, 3.5, fill=INK)
        c.path(Path().M(-6, 8).Q(0, 13, 6, 8), stroke=INK, sw=2)
        return 72
    if name == "takarabako":
        c.rect(-70, -10, 140, 64, 6, fill=hsl(25, 0.55, 0.5), stroke=WOODD, sw=SW)
        c.path(Path().M(-70, -10).Q(-70, -60, 0, -60).Q(70, -60, 70, -10).Z(), fill=hsl(25, 0.55, 0.56), stroke=WOODD, sw=SW)
        for x in (-46, 46):
            c.rect(x - 7, -58, 14, 112, 3, fill=hsl(45, 0.9, 0.6), stroke=L(40), sw=3)
        c.rect(-12, -18, 24, 24, 4, fill=hsl(45, 0.9, 0.62), stroke=L(40), sw=3)
        c.circle(0, -6, 4, fill=WOODD)
        star(c, 60, -60, 10, hsl(50, 1, 0.8))
        return 76
    if name == "kasatate":
        c.path(Path().M(-28, -30).L(-24, 60).L(24, 60).L(28, -30).Z(), fill=hsl(200, 0.4, 0.75), stroke=L(210), sw=SW)
        c.line(-10, -30, -20, -80, hsl(355, 0.7, 0.6), 6)
        c.path(Path().M(-20, -80).Q(-28, -92, -18, -96), stroke=hsl(355, 0.7, 0.5), sw=5)
        c.line(8, -30, 14, -70, hsl(130, 0.5, 0.55), 6)
        c.path(Path().M(14, -70).Q(22, -84, 12, -86), stroke=hsl(130, 0.5, 0.4), sw=5)
        return 100
    if name == "saboten":
        c.path(Path().M(-30, 36).L(-24, 70).L(24, 70).L(30, 36).Z(), fill=hsl(15, 0.5, 0.6), stroke=L(15), sw=SW)
        col, line = hsl(120, 0.45, 0.55), L(125)
        c.rect(-16, -56, 32, 94, 16, fill=col, stroke=line, sw=SW)
        c.path(Path().M(-16, 0).L(-30, 0).Q(-38, 0, -38, -10).L(-38, -28), stroke=line, sw=16)
        c.path(Path().M(-16, 0).L(-30, 0).Q(-38, 0, -38, -10).L(-38, -28), stroke=col, sw=9)
        c.path(Path().M(16, 10).L(28, 10).Q(36, 10, 36, 0).L(36, -14), stroke=line, sw=16)
        c.path(Path().M(16, 10).L(28, 10).Q(36, 10, 36, 0).L(36, -14), stroke=col, sw=9)
        c.rect(-16, -56, 32, 94, 16, fill=col, stroke=line, sw=SW)
        for x, y in ((-6, -36), (6, -16), (-6, 6), (6, 24)):
            c.line(x - 3, y, x + 3, y, hsl(60, 0.3, 0.9), 2)
        flower(c, 0, -60, 9)
        return 78
    if name == "mokuba":
        c.path(Path().M(-90, 56).Q(0, 90, 90, 56), stroke=WOODD, sw=10)
        c.path(Path().M(-90, 56).Q(0, 90, 90, 56), stroke=WOOD, sw=5)
        legs(c, (-44, 44), 10, 64, 10)
        c.ellipse(0, 0, 60, 26, fill=hsl(35, 0.6, 0.75), stroke=WOODD, sw=SW)
        c.path(Path().M(40, -10).L(54, -56).Q(80, -62, 84, -40).L(64, -20).Z(), fill=hsl(35, 0.6, 0.75), stroke=WOODD, sw=SW)
        c.circle(68, -46, 3.5, fill=INK)
        c.path(Path().M(50, -54).Q(30, -40, 36, -14), stroke=hsl(355, 0.65, 0.6), sw=8)
        c.path(Path().M(-58, -4).Q(-80, 0, -76, 26), stroke=hsl(355, 0.65, 0.6), sw=8)
        c.rect(-14, -28, 30, 10, 4, fill=hsl(355, 0.65, 0.6), stroke=L(355), sw=2)
        return 96
    if name == "rajio":
        c.rect(-60, -34, 120, 76, 14, fill=hsl(25, 0.55, 0.62), stroke=WOODD, sw=SW)
        c.circle(-24, 4, 22, fill=hsl(40, 0.3, 0.85), stroke=WOODD, sw=3)
        for r in (14, 7):
            c.circle(-24, 4, r, stroke=hsl(30, 0.3, 0.6), sw=2)
        c.rect(8, -16, 40, 16, 3, fill=hsl(45, 0.8, 0.85), stroke=WOODD, sw=2)
        for x in (16, 38):
            c.circle(x, 20, 6, fill=hsl(30, 0.3, 0.4))
        c.line(30, -34, 50, -64, INK, 3)
        c.circle(70, -50, 5, fill=hsl(200, 0.6, 0.7))
        return 76
    if name == "hasigo":
        for x in (-34, 34):
            c.rect(x - 7, -136, 14, 272, 4, fill=WOOD, stroke=WOODD, sw=SW)
        for i in range(7):
            c.rect(-30, -116 + i * 38, 60, 10, 3, fill=WOODL, stroke=WOODD, sw=3)
        return 140
    if name == "syanderia":
        c.line(0, -80, 0, -40, hsl(45, 0.7, 0.45), 4)
        c.path(Path().M(-90, -10).Q(0, 40, 90, -10), stroke=hsl(45, 0.8, 0.55), sw=6)
        c.path(Path().M(-60, -30).Q(0, 0, 60, -30), stroke=hsl(45, 0.8, 0.55), sw=5)
        c.circle(0, -40, 10, fill=hsl(45, 0.9, 0.6), stroke=L(40), sw=3)
        for x in (-90, -45, 0, 45, 90):
            y = -10 + 40 * (1 - (x / 90) ** 2) * 0.5
            c.rect(x - 4, y - 20, 8, 20, 2, fill=WHITE, stroke=hsl(45, 0.6, 0.5), sw=2)
            c.ellipse(x, y - 26, 4, 7, fill=hsl(45, 1, 0.7))
            drop(c, x, y + 14, 6, hsl(195, 0.7, 0.88), hsl(200, 0.4, 0.55), 2)
        c.circle(0, 0, 80, fill=hsl(50, 1, 0.9), opacity=0.25)
        return 100
    if name == "kadan":
        c.rect(-126, 10, 252, 44, 10, fill=hsl(25, 0.45, 0.55), stroke=WOODD, sw=SW)
        for i, hue in enumerate((0, 30, 55, 120, 200, 250, 300)):
            x = -108 + i * 36
            c.line(x, 12, x, -30, hsl(115, 0.45, 0.42), 4)
            leaf(c, x, -4, x + 14, -14, 5, hsl(115, 0.5, 0.55), None, 0, vein=False)
            flower(c, x, -38, 14, hsl(hue, 0.8, 0.75))
        return 130
    return None


def flower(c, cx, cy, r, petal=None):
    petal = petal or hsl(340, 0.8, 0.85)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        c.circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5, fill=petal, stroke=L(330, 0.3, 0.5), sw=1.5)
    c.circle(cx, cy, r * 0.38, fill=hsl(48, 1, 0.65))


# ---- wallpapers: 720 x 1280, the floor from y 930 ----------------------------------------------

WW, WH, FLOOR = 720, 1280, 930


def draw_kabegami(c, name):
    rnd = random.Random(name)
    if name == "haikei1":  # wooden room
        for i in range(12):
            c.rect(i * 60, 0, 60, FLOOR, 0, fill=hsl(32, 0.45, 0.8 - (i % 2) * 0.03), stroke=hsl(28, 0.35, 0.66), sw=3)
        c.rect(0, FLOOR - 30, WW, 30, 0, fill=hsl(28, 0.45, 0.6))
        c.rect(0, FLOOR, WW, WH - FLOOR, 0, fill=hsl(30, 0.45, 0.66))
        for k in range(6):
            c.line(0, FLOOR + 30 + k * 60, WW, FLOOR + 30 + k * 60, hsl(28, 0.4, 0.56), 3)
    elif name == "haikei2":  # sea bottom
        g = c.gradient("sea", "linear", [(0, hsl(190, 0.7, 0.8), 1), (1, hsl(215, 0.6, 0.55), 1)], x1=0, y1=0, x2=0, y2=WH)
        c.rect(0, 0, WW, WH, 0, fill=g)
        for x in (80, 300, 520):
            c.poly([(x, 0), (x + 90, 0), (x + 240, FLOOR), (x + 120, FLOOR)], fill=WHITE, opacity=0.12)
        c.path(Path().M(0, FLOOR).Q(180, FLOOR - 40, 360, FLOOR).Q(540, FLOOR + 30, 720, FLOOR - 20).L(720, WH).L(0, WH).Z(), fill=hsl(40, 0.5, 0.8))
        for x in (60, 640, 560):
            c.path(Path().M(x, FLOOR + 10).Q(x - 30, FLOOR - 120, x + 10, FLOOR - 240).Q(x + 30, FLOOR - 130, x + 6, FLOOR + 10), fill=hsl(140, 0.45, 0.55))
        for _ in range(18):
            x, y, r = rnd.uniform(20, 700), rnd.uniform(60, 880), rnd.uniform(6, 16)
            c.circle(x, y, r, stroke=WHITE, sw=3, opacity=0.6)
        star(c, 200, FLOOR + 100, 26, hsl(15, 0.8, 0.72), L(15), 3)
    elif name == "haikei3":  # starry sky
        g = c.gradient("night", "linear", [(0, hsl(240, 0.5, 0.25), 1), (1, hsl(260, 0.45, 0.5), 1)], x1=0, y1=0, x2=0, y2=WH)
        c.rect(0, 0, WW, WH, 0, fill=g)
        for _ in range(70):
            x, y = rnd.uniform(0, WW), rnd.uniform(0, FLOOR)
            star(c, x, y, rnd.uniform(3, 9), hsl(52, 1, rnd.uniform(0.8, 0.95)), None, 0, points=4 if rnd.random() < 0.5 else 5,
                 inner=0.4)
        p = Path().M(520, 160).Q(440, 180, 450, 260).Q(470, 330, 560, 320).Q(500, 290, 500, 240).Q(500, 190, 520, 160).Z()
        c.path(p, fill=hsl(50, 1, 0.85))
        c.path(Path().M(0, FLOOR).Q(200, FLOOR - 90, 420, FLOOR - 20).Q(580, FLOOR - 80, 720, FLOOR - 30).L(720, WH).L(0, WH).Z(), fill=hsl(250, 0.35, 0.3))
        c.line(120, 120, 260, 200, WHITE, 3)
    elif name == "haikei4":  # candy house
        c.rect(0, 0, WW, FLOOR, 0, fill=hsl(340, 0.7, 0.9))
        for y in range(40, FLOOR, 120):
            for x in range(20 + (60 if (y // 120) % 2 else 0), WW, 120):
                c.rect(x, y, 80, 50, 10, fill=hsl(35, 0.6, 0.78), stroke=hsl(30, 0.4, 0.6), sw=3)
                for dx in (20, 40, 60):
                    c.circle(x + dx, y + 25, 3, fill=hsl(30, 0.4, 0.6))
        c.path(Path().M(0, FLOOR - 40).Q(60, FLOOR, 120, FLOOR - 40).Q(180, FLOOR, 240, FLOOR - 40).Q(300, FLOOR, 360, FLOOR - 40)
               .Q(420, FLOOR, 480, FLOOR - 40).Q(540, FLOOR, 600, FLOOR - 40).Q(660, FLOOR, 720, FLOOR - 40).L(720, FLOOR).L(0, FLOOR).Z(), fill=WHITE)
        c.rect(0, FLOOR, WW, WH - FLOOR, 0, fill=hsl(20, 0.45, 0.42))
        for k in range(4):
            c.line(0, FLOOR + 80 + k * 90, WW, FLOOR + 80 + k * 90, hsl(20, 0.4, 0.34), 4)
        for x in range(0, WW, 120):
            c.line(x, FLOOR, x, WH, hsl(20, 0.4, 0.34), 4)
    elif name == "haikei5":  # above the clouds
        g = c.gradient("sky", "linear", [(0, hsl(205, 0.8, 0.78), 1), (1, hsl(200, 0.7, 0.93), 1)], x1=0, y1=0, x2=0, y2=WH)
        c.rect(0, 0, WW, WH, 0, fill=g)
        for i, hue in enumerate((0, 30, 55, 120, 200, 270)):
            c.circle(360, 760, 460 - i * 22, stroke=hsl(hue, 0.8, 0.8), sw=22, opacity=0.6)
        c.rect(0, 760, WW, 200, 0, fill=hsl(200, 0.7, 0.93))
        for x, y, r in ((60, 300, 50), (130, 290, 60), (200, 310, 44), (520, 200, 44), (590, 190, 56), (650, 210, 40)):
            c.circle(x, y, r, fill=WHITE)
        for x in range(-40, WW + 80, 110):
            c.circle(x, FLOOR + 20, 90, fill=WHITE)
        c.rect(0, FLOOR + 20, WW, WH, 0, fill=WHITE)
    elif name == "haikei6":  # tatami room
        c.rect(0, 0, WW, FLOOR, 0, fill=hsl(40, 0.5, 0.9))
        c.rect(0, 0, WW, 60, 0, fill=hsl(28, 0.4, 0.55))
        for x in range(0, WW, 240):
            c.rect(x + 10, 90, 220, 620, 0, fill=hsl(45, 0.6, 0.96), stroke=hsl(28, 0.4, 0.5), sw=10)
            for gx in range(1, 4):
                c.line(x + 10 + gx * 55, 90, x + 10 + gx * 55, 710, hsl(28, 0.4, 0.55), 5)
            for gy in range(1, 8):
                c.line(x + 10, 90 + gy * 77, x + 230, 90 + gy * 77, hsl(28, 0.4, 0.55), 5)
        c.rect(0, 710, WW, FLOOR - 710, 0, fill=hsl(30, 0.35, 0.8))
        c.rect(0, FLOOR, WW, WH - FLOOR, 0, fill=hsl(75, 0.4, 0.72))
        for x in (0, 360):
            c.rect(x + 4, FLOOR + 4, 352, 170, 0, stroke=hsl(80, 0.3, 0.45), sw=6)
            c.rect(x + 4, FLOOR + 178, 352, 170, 0, stroke=hsl(80, 0.3, 0.45), sw=6)
    elif name == "haikei7":  # flower field
        g = c.gradient("day", "linear", [(0, hsl(200, 0.8, 0.82), 1), (1, hsl(190, 0.7, 0.94), 1)], x1=0, y1=0, x2=0, y2=800)
        c.rect(0, 0, WW, WH, 0, fill=g)
        c.circle(600, 150, 60, fill=hsl(48, 1, 0.75))
        c.path(Path().M(0, 700).Q(200, 600, 400, 680).Q(560, 620, 720, 660).L(720, WH).L(0, WH).Z(), fill=hsl(100, 0.5, 0.72))
        c.path(Path().M(0, 820).Q(300, 760, 720, 830).L(720, WH).L(0, WH).Z(), fill=hsl(105, 0.5, 0.64))
        for _ in range(60):
            x, y = rnd.uniform(0, WW), rnd.uniform(720, WH - 20)
            flower(c, x, y, rnd.uniform(8, 16) * (0.6 + (y - 700) / 900), hsl(rnd.choice((0, 50, 300, 340, 200, 30)), 0.8, 0.82))
        for x, y in ((160, 400), (480, 520)):
            c.ellipse(x - 12, y, 14, 9, fill=hsl(50, 1, 0.8), stroke=L(40), sw=2, rot=-30)
            c.ellipse(x + 12, y, 14, 9, fill=hsl(50, 1, 0.8), stroke=L(40), sw=2, rot=30)
    elif name == "haikei8":  # volcano cave
        c.rect(0, 0, WW, WH, 0, fill=hsl(15, 0.3, 0.32))
        for _ in range(26):
            x, y, r = rnd.uniform(0, WW), rnd.uniform(0, FLOOR), rnd.uniform(40, 110)
            c.circle(x, y, r, fill=hsl(15, 0.3, rnd.uniform(0.26, 0.38)))
        for k in range(5):
            x = rnd.uniform(40, 680)
            p = Path().M(x, 0)
            y = 0
            while y < FLOOR:
                y += rnd.uniform(60, 120)
                x += rnd.uniform(-40, 40)
                p.L(x, y)
            c.path(p, stroke=hsl(20, 1, 0.6), sw=6, opacity=0.8)
        c.rect(0, FLOOR, WW, WH - FLOOR, 0, fill=hsl(15, 0.35, 0.24))
        c.path(Path().M(0, WH - 120).Q(360, WH - 200, 720, WH - 110).L(720, WH).L(0, WH).Z(), fill=hsl(20, 0.95, 0.55))
        c.path(Path().M(0, WH - 90).Q(360, WH - 150, 720, WH - 80).L(720, WH).L(0, WH).Z(), fill=hsl(40, 1, 0.65))
    elif name == "haikei9":  # castle hall
        c.rect(0, 0, WW, FLOOR, 0, fill=hsl(35, 0.25, 0.8))
        for row in range(16):
            for k in range(8):
                x = k * 100 - (50 if row % 2 else 0)
                c.rect(x, row * 60, 96, 56, 4, fill=hsl(35, 0.2, 0.76 + ((row + k) % 3) * 0.02))
        for x in (60, 660):
            c.rect(x - 40, 0, 80, FLOOR, 0, fill=hsl(35, 0.25, 0.88), stroke=hsl(30, 0.2, 0.6), sw=4)
        for x in (220, 500):
            c.path(Path().M(x - 60, 80).L(x + 60, 80).L(x + 60, 420).L(x, 380).L(x - 60, 420).Z(), fill=hsl(350, 0.6, 0.55), stroke=hsl(45, 0.8, 0.55), sw=6)
            star(c, x, 220, 30, hsl(46, 0.95, 0.65))
        c.rect(0, FLOOR, WW, WH - FLOOR, 0, fill=hsl(35, 0.3, 0.7))
        c.poly([(260, FLOOR), (460, FLOOR), (560, WH), (160, WH)], fill=hsl(355, 0.6, 0.55))
        c.poly([(275, FLOOR), (445, FLOOR), (535, WH), (185, WH)], stroke=hsl(45, 0.8, 0.6), sw=5)
    elif name == "haikei10":  # snowy night
        g = c.gradient("snow", "linear", [(0, hsl(225, 0.45, 0.3), 1), (1, hsl(220, 0.4, 0.55), 1)], x1=0, y1=0, x2=0, y2=WH)
        c.rect(0, 0, WW, WH, 0, fill=g)
        for x, y, s in ((120, 800, 1.0), (600, 760, 1.2), (420, 840, 0.8)):
            c.poly([(x - 60 * s, y), (x, y - 200 * s), (x + 60 * s, y)], fill=hsl(160, 0.3, 0.35))
            c.poly([(x - 40 * s, y - 80 * s), (x, y - 200 * s), (x + 40 * s, y - 80 * s)], fill=WHITE, opacity=0.8)
        c.path(Path().M(0, FLOOR - 60).Q(360, FLOOR - 130, 720, FLOOR - 50).L(720, WH).L(0, WH).Z(), fill=hsl(210, 0.3, 0.95))
        for _ in range(80):
            x, y, r = rnd.uniform(0, WW), rnd.uniform(0, WH), rnd.uniform(3, 8)
            c.circle(x, y, r, fill=WHITE, opacity=0.85)
        c.circle(140, 140, 44, fill=hsl(50, 0.6, 0.92))
    else:
        return False
    return True
