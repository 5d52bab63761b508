"""Foods ("gohan/") and special goods ("sonota/"): 128 x 128 pictures for lists and the home scene."""

import math

from parts import INK, WHITE, drop, heart, leaf, star
from svg import Path, hsl

SW = 4.5


def L(h, s=0.45, l=0.36):
    return hsl(h, s, l)


def shine(c, x, y, rx=9, ry=5, rot=-30):
    c.ellipse(x, y, rx, ry, fill=WHITE, opacity=0.65, rot=rot)


def gem(c, hue, cut="round", cx=64, cy=66, r=44, sat=0.75):
    body, light, dark, line = hsl(hue, sat, 0.68), hsl(hue, sat, 0.85), hsl(hue, sat, 0.52), L(hue, 0.5, 0.32)
    if cut == "round":
        pts = [(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.7), (cx + r * 0.55, cy - r * 0.7), (cx + r, cy - r * 0.25), (cx, cy + r * 0.85)]
        c.poly(pts, fill=body, stroke=line, sw=SW)
        c.poly([(cx - r * 0.55, cy - r * 0.7), (cx - r * 0.25, cy - r * 0.25), (cx + r * 0.25, cy - r * 0.25), (cx + r * 0.55, cy - r * 0.7)], fill=light)
        c.poly([(cx - r, cy - r * 0.25), (cx + r, cy - r * 0.25), (cx, cy + r * 0.85)], fill=dark, opacity=0.35)
        c.poly([(cx - r * 0.25, cy - r * 0.25), (cx + r * 0.25, cy - r * 0.25), (cx, cy + r * 0.85)], fill=light, opacity=0.6)
    elif cut == "emerald":
        w, h, k = r * 0.8, r * 0.95, r * 0.3
        pts = [(cx - w + k, cy - h), (cx + w - k, cy - h), (cx + w, cy - h + k), (cx + w, cy + h - k), (cx + w - k, cy + h), (cx - w + k, cy + h),
               (cx - w, cy + h - k), (cx - w, cy - h + k)]
        c.poly(pts, fill=body, stroke=line, sw=SW)
        c.rect(cx - w * 0.5, cy - h * 0.6, w, h * 1.2, 4, fill=light, stroke=dark, sw=2)
    elif cut == "oval":
        c.ellipse(cx, cy, r * 0.75, r * 0.95, fill=body, stroke=line, sw=SW)
        c.ellipse(cx, cy, r * 0.45, r * 0.6, fill=light, stroke=dark, sw=2)
    elif cut == "pear":
        drop(c, cx, cy + 8, r * 0.7, body, line, SW)
        drop(c, cx, cy + 10, r * 0.38, light, None, 0)
    shine(c, cx - r * 0.35, cy - r * 0.35)
    star(c, cx + r * 0.55, cy - r * 0.75, 7, WHITE)


def bottle(c, hue, sat=0.7, mark=None, clear=False):
    glass, line = hsl(hue, 0.2, 0.95), L(hue if sat > 0.1 else 220, 0.3, 0.35)
    liquid = hsl(hue, sat, 0.66) if not clear else hsl(200, 0.3, 0.93)
    c.rect(52, 14, 24, 14, 4, fill=hsl(25, 0.5, 0.6), stroke=line, sw=SW)
    p = Path().M(54, 28).L(54, 42).Q(26, 52, 26, 82).Q(26, 116, 64, 116).Q(102, 116, 102, 82).Q(102, 52, 74, 42).L(74, 28).Z()
    c.path(p, fill=glass, stroke=line, sw=SW)
    q = Path().M(29, 76).Q(64, 66, 99, 76).Q(100, 112, 64, 112).Q(28, 112, 29, 76).Z()
    c.path(q, fill=liquid)
    c.path(p, stroke=line, sw=SW)
    shine(c, 42, 62, 6, 12, 20)
    if mark == "up":
        c.poly([(64, 78), (80, 96), (70, 96), (70, 106), (58, 106), (58, 96), (48, 96)], fill=WHITE, stroke=line, sw=3)
    elif mark == "stop":
        c.circle(64, 92, 14, fill=WHITE, stroke=hsl(0, 0.6, 0.5), sw=4)
        c.line(55, 92, 73, 92, hsl(0, 0.6, 0.5), 5)
    elif mark == "sparkle":
        star(c, 64, 92, 12, WHITE, line, 2, points=4, inner=0.3)
    else:
        c.circle(50, 96, 5, fill=WHITE, opacity=0.7)
        c.circle(74, 88, 3.5, fill=WHITE, opacity=0.7)


def draw_food(c, name):
    if name == "pan":
        c.path(Path().M(16, 88).Q(12, 40, 64, 36).Q(116, 40, 112, 88).Q(112, 102, 96, 102).L(32, 102).Q(16, 102, 16, 88).Z(), fill=hsl(35, 0.75, 0.66), stroke=L(25), sw=SW)
        for x in (42, 64, 86):
            c.path(Path().M(x - 8, 56).Q(x, 48, x + 8, 56), stroke=hsl(30, 0.6, 0.5), sw=4)
        c.path(Path().M(22, 88).Q(64, 76, 106, 88), stroke=hsl(40, 0.7, 0.82), sw=5)
    elif name in ("itigo",):
        strawberry(c, 64, 70, 1.0)
    elif name == "yakiimo":
        c.path(Path().M(14, 72).Q(30, 36, 84, 40).Q(118, 44, 114, 72).Q(108, 100, 60, 98).Q(18, 96, 14, 72).Z(), fill=hsl(320, 0.35, 0.55), stroke=L(320), sw=SW)
        c.path(Path().M(60, 44).Q(96, 44, 108, 62).Q(90, 80, 62, 72).Q(48, 60, 60, 44).Z(), fill=hsl(45, 0.95, 0.7), stroke=L(40), sw=3)
        for x, y in ((40, 80), (30, 64), (86, 86)):
            c.line(x, y, x + 8, y - 2, hsl(320, 0.3, 0.4), 3)
        for i in range(3):
            c.path(Path().M(70 + i * 12, 34).Q(64 + i * 12, 24, 72 + i * 12, 14), stroke=hsl(0, 0, 0.8), sw=4)
    elif name == "keki":
        c.poly([(18, 62), (104, 46), (110, 60), (110, 104), (18, 104)], fill=hsl(40, 0.8, 0.88), stroke=L(30), sw=SW)
        c.poly([(18, 62), (104, 46), (110, 60), (18, 76)], fill=WHITE, stroke=L(30), sw=3)
        c.rect(18, 84, 92, 8, 2, fill=hsl(350, 0.8, 0.75))
        c.path(Path().M(18, 76).L(110, 60).L(110, 104).L(18, 104).Z(), stroke=L(30), sw=SW)
        strawberry(c, 62, 42, 0.45)
        for x in (36, 86):
            c.circle(x, 56 - (x - 36) * 0.15, 6, fill=WHITE, stroke=hsl(30, 0.3, 0.7), sw=2)
    elif name == "tougarasi":
        c.path(Path().M(38, 30).Q(22, 70, 56, 104).Q(70, 116, 74, 104).Q(52, 74, 60, 34).Z(), fill=hsl(2, 0.85, 0.6), stroke=L(0), sw=SW)
        c.path(Path().M(34, 32).Q(48, 18, 64, 32).L(60, 38).Q(48, 30, 38, 38).Z(), fill=hsl(110, 0.5, 0.5), stroke=L(110), sw=3)
        c.path(Path().M(48, 24).Q(54, 12, 66, 12), stroke=L(110), sw=4)
        shine(c, 44, 60, 4, 12, 10)
        flame_small(c, 92, 54)
    elif name == "kuroba":
        for a in (-90, 0, 90, 180):
            r = math.radians(a)
            cx, cy = 64 + 22 * math.cos(r), 56 + 22 * math.sin(r)
            c.path(heart_path(cx, cy, 20, a + 90), fill=hsl(115, 0.5, 0.6), stroke=L(120), sw=SW)
        c.path(Path().M(64, 60).Q(70, 90, 60, 118), stroke=L(120), sw=5)
        c.circle(64, 56, 5, fill=hsl(115, 0.5, 0.75))
    elif name == "ringo":
        c.path(Path().M(64, 40).Q(84, 26, 104, 44).Q(120, 70, 98, 100).Q(82, 118, 64, 108).Q(46, 118, 30, 100).Q(8, 70, 24, 44).Q(44, 26, 64, 40).Z(), fill=hsl(355, 0.8, 0.6), stroke=L(355), sw=SW)
        c.path(Path().M(64, 42).Q(62, 28, 68, 16), stroke=hsl(25, 0.5, 0.35), sw=5)
        leaf(c, 68, 26, 92, 16, 7, hsl(110, 0.5, 0.55), L(110), 3)
        shine(c, 40, 58, 7, 12, 20)
    elif name == "yakiguri":
        for x, y, s in ((46, 74, 1.0), (84, 80, 0.85)):
            chestnut(c, x, y, s)
    elif name == "amedama":
        c.poly([(14, 50), (30, 64), (14, 78)], fill=hsl(200, 0.7, 0.82), stroke=L(210), sw=SW)
        c.poly([(114, 50), (98, 64), (114, 78)], fill=hsl(200, 0.7, 0.82), stroke=L(210), sw=SW)
        c.circle(64, 64, 36, fill=hsl(200, 0.8, 0.72), stroke=L(210), sw=SW)
        for i in range(3):
            c.path(Path().M(36 + i * 18, 36 + i * 4).Q(50 + i * 18, 64, 38 + i * 18, 92 - i * 4), stroke=WHITE, sw=5, opacity=0.7)
        shine(c, 50, 48)
    elif name == "nikuman":
        c.ellipse(64, 104, 44, 8, fill=hsl(30, 0.3, 0.8))
        c.path(Path().M(20, 96).Q(16, 50, 64, 40).Q(112, 50, 108, 96).Q(64, 108, 20, 96).Z(), fill=hsl(40, 0.5, 0.96), stroke=L(30, 0.3, 0.5), sw=SW)
        for a in (-40, -15, 15, 40):
            c.path(Path().M(64, 44).Q(64 + a * 0.7, 56, 64 + a * 0.9, 68), stroke=hsl(30, 0.2, 0.75), sw=3)
        for i in range(3):
            c.path(Path().M(44 + i * 20, 34).Q(38 + i * 20, 22, 46 + i * 20, 10), stroke=hsl(0, 0, 0.82), sw=4)
    elif name == "donguri":
        c.path(Path().M(34, 58).Q(34, 110, 64, 114).Q(94, 110, 94, 58).Z(), fill=hsl(30, 0.65, 0.55), stroke=L(25), sw=SW)
        c.path(Path().M(26, 60).Q(28, 30, 64, 28).Q(100, 30, 102, 60).Q(64, 70, 26, 60).Z(), fill=hsl(30, 0.35, 0.42), stroke=L(25), sw=SW)
        for x in range(36, 96, 12):
            c.line(x, 42, x + 6, 58, hsl(30, 0.3, 0.32), 2)
        c.path(Path().M(64, 30).Q(62, 18, 70, 12), stroke=L(25), sw=5)
        shine(c, 48, 80, 5, 10, 10)
    elif name == "kinoko":
        c.path(Path().M(50, 62).Q(44, 104, 56, 110).L(74, 110).Q(84, 104, 78, 62).Z(), fill=hsl(40, 0.4, 0.88), stroke=L(270, 0.2), sw=SW)
        c.path(Path().M(14, 66).Q(16, 20, 64, 20).Q(112, 20, 114, 66).Q(64, 76, 14, 66).Z(), fill=hsl(270, 0.4, 0.5), stroke=L(270, 0.3, 0.28), sw=SW)
        for x, y, r in ((40, 44, 8), (72, 34, 7), (92, 52, 6)):
            c.circle(x, y, r, fill=hsl(280, 0.5, 0.8))
        star(c, 104, 20, 7, hsl(52, 1, 0.8))
    elif name == "tanpopo":
        c.path(Path().M(64, 64).Q(60, 96, 66, 120), stroke=hsl(110, 0.45, 0.4), sw=5)
        leaf(c, 64, 112, 34, 92, 8, hsl(110, 0.5, 0.55), L(110), 3)
        for i in range(16):
            a = math.radians(i * 22.5)
            c.ellipse(64 + 22 * math.cos(a), 52 + 22 * math.sin(a), 12, 5, fill=hsl(50, 1, 0.65), stroke=hsl(40, 0.7, 0.45), sw=2, rot=i * 22.5)
        c.circle(64, 52, 14, fill=hsl(45, 1, 0.6), stroke=hsl(40, 0.7, 0.45), sw=2)
    elif name == "hatimitu":
        c.path(Path().M(30, 48).Q(18, 110, 64, 112).Q(110, 110, 98, 48).Z(), fill=hsl(40, 0.9, 0.62), stroke=L(35), sw=SW)
        c.rect(28, 34, 72, 18, 6, fill=hsl(25, 0.45, 0.55), stroke=L(25), sw=SW)
        c.path(Path().M(36, 52).Q(40, 70, 48, 64).Q(52, 80, 60, 66).Q(70, 84, 76, 64).Q(86, 74, 92, 52), fill=hsl(45, 1, 0.72), stroke=L(35), sw=3)
        c.rect(44, 76, 40, 22, 5, fill=hsl(40, 0.5, 0.94), stroke=L(35), sw=3)
        c.circle(64, 87, 5, fill=hsl(40, 0.9, 0.55))
    elif name == "ruby":
        gem(c, 352, "round")
    elif name == "purin":
        c.ellipse(64, 106, 48, 10, fill=WHITE, stroke=hsl(200, 0.2, 0.7), sw=3)
        c.path(Path().M(30, 102).L(40, 44).Q(64, 36, 88, 44).L(98, 102).Q(64, 110, 30, 102).Z(), fill=hsl(45, 0.95, 0.72), stroke=L(35), sw=SW)
        c.path(Path().M(40, 44).Q(64, 36, 88, 44).L(91, 60).Q(80, 66, 72, 58).Q(64, 70, 56, 58).Q(46, 68, 37, 60).Z(), fill=hsl(25, 0.75, 0.45), stroke=L(25), sw=3)
        c.circle(64, 34, 8, fill=hsl(355, 0.8, 0.62), stroke=L(355), sw=3)
        shine(c, 44, 78, 4, 12, 8)
    elif name == "umibudou":
        c.path(Path().M(64, 118).Q(60, 70, 68, 16), stroke=hsl(130, 0.45, 0.4), sw=5)
        for i in range(9):
            y = 24 + i * 10
            for side in (-1, 1):
                c.circle(64 + side * (10 + (i % 2) * 4), y, 7, fill=hsl(140, 0.55, 0.6), stroke=L(140), sw=2)
        shine(c, 52, 30, 3, 2)
    elif name == "sinju":
        c.path(Path().M(14, 84).Q(20, 118, 64, 116).Q(108, 118, 114, 84).Z(), fill=hsl(330, 0.5, 0.86), stroke=L(330), sw=SW)
        c.path(Path().M(14, 84).Q(14, 30, 64, 26).Q(114, 30, 114, 84).Q(64, 70, 14, 84).Z(), fill=hsl(330, 0.45, 0.9), stroke=L(330), sw=SW)
        for x in (40, 64, 88):
            c.path(Path().M(64, 28).L(x, 78), stroke=hsl(330, 0.3, 0.75), sw=3)
        c.circle(64, 86, 16, fill=hsl(40, 0.3, 0.97), stroke=hsl(260, 0.2, 0.7), sw=3)
        shine(c, 58, 80, 5, 3)
    elif name == "sakana":
        fish(c, 64, 64, 1.0, 210)
    elif name == "kare":
        c.ellipse(64, 78, 56, 28, fill=WHITE, stroke=hsl(210, 0.2, 0.6), sw=SW)
        c.path(Path().M(16, 78).Q(30, 56, 64, 58).Q(98, 56, 112, 78).Q(64, 100, 16, 78).Z(), fill=hsl(35, 0.85, 0.5))
        c.path(Path().M(64, 60).Q(96, 58, 108, 74).Q(80, 90, 62, 80).Q(54, 68, 64, 60).Z(), fill=WHITE, stroke=hsl(40, 0.2, 0.8), sw=2)
        for x, y, h in ((36, 72, 20), (48, 80, 100), (30, 80, 25)):
            c.rect(x, y, 10, 8, 2, fill=hsl(h, 0.7, 0.6))
        flame_small(c, 100, 30)
    elif name == "emerarudo":
        gem(c, 140, "emerald")
    elif name == "kohaku":
        c.path(Path().M(34, 40).Q(64, 16, 96, 40).Q(116, 72, 90, 102).Q(64, 118, 36, 100).Q(12, 72, 34, 40).Z(), fill=hsl(35, 0.9, 0.62), stroke=L(30), sw=SW)
        c.path(Path().M(44, 50).Q(64, 34, 86, 50).Q(98, 72, 82, 92).Q(64, 102, 46, 90).Q(30, 72, 44, 50).Z(), fill=hsl(42, 0.95, 0.74))
        leaf(c, 58, 78, 74, 60, 5, hsl(30, 0.6, 0.5), None, 0, vein=False)
        shine(c, 46, 48)
    elif name == "dango":
        c.line(22, 114, 104, 20, hsl(35, 0.5, 0.62), 6)
        for i in range(3):
            c.circle(44 + i * 20, 92 - i * 24, 17, fill=hsl(270, 0.1, 0.3), stroke=hsl(270, 0.1, 0.18), sw=SW)
            for dx, dy in ((-5, -4), (4, 2), (-1, 7), (6, -6)):
                c.circle(44 + i * 20 + dx, 92 - i * 24 + dy, 1.6, fill=hsl(40, 0.3, 0.85))
            shine(c, 38 + i * 20, 84 - i * 24, 4, 2)
    elif name == "hosinokakera":
        c.poly([(50, 14), (96, 46), (84, 104), (30, 110), (20, 56)], fill=hsl(50, 1, 0.8), stroke=L(40), sw=SW)
        c.poly([(50, 14), (60, 58), (20, 56)], fill=hsl(52, 1, 0.9))
        c.poly([(60, 58), (96, 46), (84, 104)], fill=hsl(45, 1, 0.7))
        for x, y, r in ((104, 20, 8), (110, 92, 6), (16, 100, 5)):
            star(c, x, y, r, hsl(50, 1, 0.85), None, 0, points=4, inner=0.3)
    elif name == "nijinomi":
        c.circle(64, 70, 40, fill=WHITE, stroke=L(300), sw=SW)
        for i, h in enumerate((0, 35, 55, 130, 210, 280)):
            c.path(Path().M(28 + i * 12, 38 + abs(i - 2.5) * 8).Q(28 + i * 12 + 4, 70, 28 + i * 12, 102 - abs(i - 2.5) * 8), stroke=hsl(h, 0.8, 0.72), sw=10)
        c.circle(64, 70, 40, stroke=L(300), sw=SW)
        c.path(Path().M(64, 30).Q(64, 20, 72, 14), stroke=hsl(25, 0.5, 0.35), sw=5)
        leaf(c, 68, 22, 90, 14, 6, hsl(110, 0.5, 0.55), L(110), 3)
        shine(c, 46, 50)
    elif name == "amejisuto":
        gem(c, 278, "oval")
    elif name == "watagasi":
        c.line(64, 124, 64, 70, hsl(35, 0.4, 0.7), 6)
        for x, y, r in ((46, 52, 22), (80, 50, 24), (64, 34, 24), (62, 64, 22), (42, 34, 16), (86, 30, 15)):
            c.circle(x, y, r, fill=hsl(330, 0.8, 0.9), stroke=hsl(330, 0.4, 0.6), sw=3)
        for x, y, r in ((46, 52, 19), (80, 50, 21), (64, 34, 21), (62, 64, 19), (42, 34, 13), (86, 30, 12)):
            c.circle(x, y, r, fill=hsl(330, 0.8, 0.9))
        shine(c, 52, 28)
    elif name == "soda":
        c.path(Path().M(34, 30).L(42, 112).L(86, 112).L(94, 30).Z(), fill=hsl(195, 0.7, 0.88), stroke=L(205), sw=SW)
        c.path(Path().M(37, 50).L(43, 108).L(85, 108).L(91, 50).Z(), fill=hsl(190, 0.8, 0.72))
        for x, y, r in ((54, 90, 5), (70, 74, 4), (62, 60, 3), (78, 96, 3.5)):
            c.circle(x, y, r, fill=WHITE, opacity=0.85)
        c.line(74, 12, 66, 80, hsl(345, 0.7, 0.65), 6)
        c.circle(92, 34, 10, fill=hsl(100, 0.6, 0.65), stroke=L(100), sw=3)
    elif name == "zeri":
        c.path(Path().M(24, 56).Q(24, 30, 64, 30).Q(104, 30, 104, 56).L(104, 92).Q(64, 104, 24, 92).Z(), fill=hsl(250, 0.55, 0.45), stroke=L(250, 0.4, 0.25), sw=SW)
        c.ellipse(64, 52, 40, 12, fill=hsl(250, 0.5, 0.6))
        for x, y, r in ((44, 74, 6), (70, 68, 5), (84, 84, 4), (56, 88, 4)):
            star(c, x, y, r, hsl(52, 1, 0.8))
        c.ellipse(64, 100, 48, 8, fill=WHITE, stroke=hsl(200, 0.2, 0.7), sw=3)
        shine(c, 40, 44)
    elif name == "hikarinosizuku":
        c.circle(64, 70, 46, fill=hsl(50, 1, 0.9), opacity=0.6)
        drop(c, 64, 76, 28, hsl(50, 1, 0.78), L(40), SW)
        drop(c, 60, 80, 12, WHITE, None, 0)
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.line(64 + 44 * math.cos(r), 70 + 44 * math.sin(r), 64 + 54 * math.cos(r), 70 + 54 * math.sin(r), hsl(45, 1, 0.7), 4)
    elif name == "doragonfurutu":
        c.ellipse(64, 70, 40, 44, fill=hsl(330, 0.75, 0.62), stroke=L(330), sw=SW)
        for a in (-60, -20, 20, 60, 120, 160, 200, 240):
            r = math.radians(a - 90)
            x, y = 64 + 38 * math.cos(r), 70 + 42 * math.sin(r)
            leaf(c, x, y, x + 14 * math.cos(r) + 6, y + 14 * math.sin(r) - 6, 4, hsl(100, 0.5, 0.55), L(100), 2, vein=False)
        shine(c, 46, 50)
    elif name == "safaia":
        gem(c, 222, "round")
    elif name == "topazu":
        gem(c, 195, "pear")
    else:
        return False
    return True


def strawberry(c, cx, cy, s):
    p = Path().M(cx, cy + 44 * s).Q(cx - 44 * s, cy + 4 * s, cx - 36 * s, cy - 22 * s).Q(cx, cy - 36 * s, cx + 36 * s, cy - 22 * s)
    p.Q(cx + 44 * s, cy + 4 * s, cx, cy + 44 * s).Z()
    c.path(p, fill=hsl(352, 0.85, 0.62), stroke=L(352), sw=SW * max(0.6, s))
    for dx, dy in ((-16, -8), (0, -6), (16, -8), (-10, 8), (10, 8), (0, 22)):
        c.ellipse(cx + dx * s, cy + dy * s, 2.2 * s + 0.6, 3 * s + 0.6, fill=hsl(50, 1, 0.85))
    for a in (-50, -15, 15, 50):
        leaf(c, cx, cy - 28 * s, cx + 22 * s * math.sin(math.radians(a)), cy - 28 * s - 14 * s * math.cos(math.radians(a)), 5 * s, hsl(115, 0.5, 0.5), L(115), 2 * max(0.6, s), vein=False)


def chestnut(c, cx, cy, s):
    p = Path().M(cx, cy - 30 * s).Q(cx + 10 * s, cy - 26 * s, cx + 30 * s, cy + 4 * s).Q(cx + 30 * s, cy + 28 * s, cx, cy + 28 * s)
    p.Q(cx - 30 * s, cy + 28 * s, cx - 30 * s, cy + 4 * s).Q(cx - 10 * s, cy - 26 * s, cx, cy - 30 * s).Z()
    c.path(p, fill=hsl(20, 0.55, 0.38), stroke=L(20, 0.4, 0.22), sw=SW)
    c.path(Path().M(cx - 28 * s, cy + 8 * s).Q(cx, cy + 30 * s, cx + 28 * s, cy + 8 * s).Q(cx, cy + 22 * s, cx - 28 * s, cy + 8 * s).Z(), fill=hsl(35, 0.5, 0.7))
    c.path(Path().M(cx - 6 * s, cy - 6 * s).Q(cx, cy + 6 * s, cx + 8 * s, cy - 4 * s).Q(cx + 2 * s, cy - 14 * s, cx - 6 * s, cy - 6 * s).Z(), fill=hsl(45, 0.8, 0.75))
    shine(c, cx - 12 * s, cy - 10 * s, 4, 7, 30)


def fish(c, cx, cy, s, hue):
    body = Path().M(cx - 42 * s, cy).Q(cx - 10 * s, cy - 34 * s, cx + 26 * s, cy - 6 * s).L(cx + 48 * s, cy - 22 * s)
    body.L(cx + 44 * s, cy).L(cx + 48 * s, cy + 22 * s).L(cx + 26 * s, cy + 6 * s).Q(cx - 10 * s, cy + 34 * s, cx - 42 * s, cy).Z()
    c.path(body, fill=hsl(hue, 0.6, 0.72), stroke=L(hue), sw=SW * s)
    c.path(Path().M(cx - 30 * s, cy + 8 * s).Q(cx - 6 * s, cy + 18 * s, cx + 20 * s, cy + 6 * s), stroke=hsl(hue, 0.5, 0.88), sw=5 * s)
    c.circle(cx - 26 * s, cy - 5 * s, 5 * s, fill=INK)
    c.circle(cx - 27.5 * s, cy - 6.5 * s, 1.8 * s, fill=WHITE)
    c.path(Path().M(cx - 8 * s, cy - 12 * s).Q(cx - 2 * s, cy, cx - 8 * s, cy + 10 * s), stroke=L(hue), sw=3 * s)


def flame_small(c, x, y):
    from parts import flame
    flame(c, x, y, 14, 24, hsl(18, 0.95, 0.62), L(15), 2.5, inner=hsl(48, 1, 0.75))


def heart_path(cx, cy, r, rot):
    """A heart-shaped leaf pointing away from the centre."""
    a = math.radians(rot)
    tr = lambda x, y: (cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a))
    pts = [(0, r * 0.9), (-r * 1.2, r * 0.1), (-r * 0.9, -r * 0.9), (0, -r * 0.35), (r * 0.9, -r * 0.9), (r * 1.2, r * 0.1)]
    P = [tr(x, y) for x, y in pts]
    p = Path().M(*P[0]).C(*P[1], *P[2], *P[3]).C(*P[4], *P[5], *P[0]).Z()
    return p


LIQUIDS = {"rikidaka": (355, 0.8), "rikidao": (215, 0.8), "rikidkiiro": (50, 0.95), "rikidmurasaki": (280, 0.6),
           "rikidmidori": (125, 0.6), "rikidhai": (220, 0.05), "rikidpink": (335, 0.8), "rikidorange": (28, 0.95)}


def draw_sonota(c, name):
    if name in LIQUIDS:
        h, s = LIQUIDS[name]
        bottle(c, h, s)
    elif name == "rikidbreach":
        bottle(c, 200, 0.3, mark="sparkle", clear=True)
    elif name == "sokusinzai":
        bottle(c, 120, 0.6, mark="up")
    elif name == "teisizai":
        bottle(c, 250, 0.35, mark="stop")
    elif name == "hozonko":
        c.path(Path().M(16, 58).L(64, 20).L(112, 58).Z(), fill=hsl(10, 0.6, 0.66), stroke=L(10), sw=SW)
        c.rect(26, 56, 76, 56, 6, fill=hsl(35, 0.7, 0.88), stroke=L(30), sw=SW)
        c.rect(52, 78, 24, 34, 4, fill=hsl(25, 0.5, 0.6), stroke=L(25), sw=3)
        c.circle(98, 96, 18, fill=hsl(140, 0.6, 0.62), stroke=L(140), sw=SW)
        c.line(98, 86, 98, 106, WHITE, 6)
        c.line(88, 96, 108, 96, WHITE, 6)
    elif name == "megahon":
        c.poly([(28, 52), (84, 24), (84, 104), (28, 76)], fill=hsl(10, 0.75, 0.66), stroke=L(10), sw=SW)
        c.rect(14, 50, 18, 28, 4, fill=hsl(0, 0, 0.9), stroke=L(10), sw=SW)
        c.ellipse(84, 64, 10, 40, fill=hsl(10, 0.6, 0.8), stroke=L(10), sw=SW)
        c.rect(38, 76, 12, 26, 4, fill=hsl(0, 0, 0.9), stroke=L(10), sw=3)
        for i, r in enumerate((14, 24)):
            c.path(Path().M(100 + i * 6, 64 - r).Q(112 + i * 8, 64, 100 + i * 6, 64 + r), stroke=hsl(45, 0.9, 0.55), sw=5)
    elif name == "koinkoukan":
        from ui import coin, crystal
        crystal(c, 38, 56, 0.55)
        c.poly([(58, 56), (74, 46), (74, 52), (86, 52), (86, 60), (74, 60), (74, 66)], fill=hsl(150, 0.5, 0.6), stroke=L(150), sw=2.5)
        for i in range(3):
            coin(c, 94, 96 - i * 14, 22)
    else:
        return False
    return True
