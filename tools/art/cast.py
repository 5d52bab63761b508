"""The 82 fairies: six body plans (one per egg family), three stages, and the branch themes.

Each species is drawn as a set of rig parts in one figure space (see parts.py); rig.py cuts them into sprites.
"""

import math

from parts import (WHITE, Palette, bolt, drop, face, flame, gem, halo, heart, horn, leaf, star, tail,
                   theme_colour, theme_line, wing)
from svg import Canvas, Path, hsl

SW = 3.0  # outline width in figure pixels

# The evolution tree fixes which number is which: (family, stage, branch theme) for species 1..82.
FAMILIES = [
    # family, egg name, first number, branch themes in the order of the tree's tests, then the plain line
    ("umi", "うみあわたまご", 1, ["plain", "sky", "jewel", "lovehi", "lovelo"]),
    ("toge", "とげとげたまご", 12, ["plain", "sky", "forest", "outing", "lovehi", "lovelo"]),
    ("piyo", "ぴよぴよたまご", 25, ["plain", "outing", "jewel", "forest", "fire", "water", "sky"]),
    ("powa", "ぽわわんたまご", 40, ["plain", "water", "fire", "lovelo", "dark", "light"]),
    ("paka", "ぱかぱかたまご", 53, ["plain", "sky", "outing", "water", "forest", "dark", "light"]),
    ("gao", "がおがおたまご", 68, ["plain", "fire", "sky", "water", "forest", "dark", "light"]),
]

# Base hue of each family's first stage and of each branch (the body colour before any recolouring).
FAMILY_HUE = {"umi": 192, "toge": 28, "piyo": 50, "powa": 290, "paka": 15, "gao": 145}
THEME_HUE = {"sky": 205, "jewel": 172, "lovehi": 340, "lovelo": 255, "forest": 100, "outing": 35, "fire": 8,
             "water": 215, "dark": 268, "light": 46}


def species_table():
    """List of (number, family, stage, theme) for 1..82."""
    out = []
    for fam, _egg, first, themes in FAMILIES:
        out.append((first, fam, 1, "plain"))
        n = first + 1
        for th in themes:
            out.append((n, fam, 2, th))
            out.append((n + 1, fam, 3, th))
            n += 2
    out.sort()
    assert [s[0] for s in out] == list(range(1, 83)), "the tree covers 1..82"
    return out


def default_hue(fam, stage, theme):
    if theme == "plain":
        return FAMILY_HUE[fam] + (0 if stage < 3 else -6)
    return THEME_HUE[theme]


class Fig:
    """The parts of one figure, each a canvas with its pivot and sorting order."""

    def __init__(self):
        self.parts = {}

    def part(self, name, pivot, order):
        if name not in self.parts:
            self.parts[name] = [Canvas(), pivot, order]
        return self.parts[name][0]


def lerp(a, b, t):
    return a + (b - a) * t


def head_mark(cv, mark, cx, cy, r, pal):
    if mark == "gem":
        gem(cv, cx - 0.08 * r, cy - 0.62 * r, 0.17 * r, theme_colour("jewel"), theme_line("jewel"), SW * 0.8)
    elif mark == "moon":
        p = Path().M(cx - 0.05 * r, cy - 0.82 * r).Q(cx - 0.4 * r, cy - 0.6 * r, cx - 0.1 * r, cy - 0.4 * r)
        p.Q(cx - 0.22 * r, cy - 0.62 * r, cx - 0.05 * r, cy - 0.82 * r).Z()
        cv.path(p, fill=hsl(50, 1, 0.8), stroke=hsl(45, 0.6, 0.45), sw=SW * 0.6)
    elif mark == "star":
        star(cv, cx - 0.08 * r, cy - 0.62 * r, 0.16 * r, theme_colour("light"), hsl(40, 0.6, 0.45), SW * 0.6)
    elif mark == "flame":
        flame(cv, cx - 0.06 * r, cy - 0.5 * r, 0.2 * r, 0.3 * r, theme_colour("fire"), None, 0, inner=hsl(48, 1, 0.78))
    elif mark == "heart":
        heart(cv, cx - 0.08 * r, cy - 0.62 * r, 0.13 * r, theme_colour("lovehi"), theme_line("lovehi"), SW * 0.6)
    elif mark == "drop":
        drop(cv, cx - 0.08 * r, cy - 0.6 * r, 0.1 * r, theme_colour("water"), theme_line("water"), SW * 0.6)
    elif mark == "leafmark":
        leaf(cv, cx - 0.2 * r, cy - 0.55 * r, cx + 0.05 * r, cy - 0.75 * r, 0.07 * r, theme_colour("forest"), theme_line("forest"), SW * 0.5, vein=False)
    elif mark == "goggles":
        band = hsl(25, 0.45, 0.45)
        cv.path(Path().M(cx - r * 0.95, cy - 0.45 * r).Q(cx, cy - 0.75 * r, cx + r * 0.95, cy - 0.45 * r), stroke=band, sw=SW * 2)
        for dx in (-0.42, 0.2):
            cv.circle(cx + dx * r, cy - 0.6 * r, 0.2 * r, fill=hsl(190, 0.7, 0.85), stroke=hsl(30, 0.4, 0.35), sw=SW)
            cv.circle(cx + dx * r - 0.06 * r, cy - 0.66 * r, 0.06 * r, fill=WHITE)


def body_mark(cv, mark, cx, cy, rx, ry, pal):
    if mark == "scarf":
        col, line = theme_colour("outing"), theme_line("outing")
        p = Path().M(cx - rx * 0.95, cy - ry * 0.75).Q(cx, cy - ry * 0.45, cx + rx * 0.95, cy - ry * 0.75)
        p.L(cx + rx * 0.9, cy - ry * 0.45).Q(cx, cy - ry * 0.15, cx - rx * 0.9, cy - ry * 0.45).Z()
        cv.path(p, fill=col, stroke=line, sw=SW)
        p = Path().M(cx + rx * 0.35, cy - ry * 0.45).L(cx + rx * 0.75, cy + ry * 0.35).L(cx + rx * 0.45, cy + ry * 0.4)
        p.L(cx + rx * 0.15, cy - ry * 0.35).Z()
        cv.path(p, fill=col, stroke=line, sw=SW)
        for i in range(3):
            cv.circle(cx - rx * 0.5 + i * rx * 0.4, cy - ry * 0.52, rx * 0.05, fill=WHITE, opacity=0.8)
    elif mark == "heart":
        heart(cv, cx, cy + ry * 0.1, min(rx, ry) * 0.32, theme_colour("lovehi"), theme_line("lovehi"), SW * 0.8)
    elif mark == "drop":
        drop(cv, cx, cy + ry * 0.15, min(rx, ry) * 0.22, theme_colour("water"), theme_line("water"), SW * 0.7)
    elif mark == "star":
        star(cv, cx, cy + ry * 0.1, min(rx, ry) * 0.3, theme_colour("light"), hsl(40, 0.6, 0.45), SW * 0.7)
    elif mark == "stars":
        for dx, dy, r in ((-0.4, -0.1, 0.14), (0.3, 0.2, 0.1), (0.05, -0.35, 0.08)):
            star(cv, cx + dx * rx, cy + dy * ry, r * rx, hsl(52, 1, 0.85), None, 0)
    elif mark == "bolt":
        bolt(cv, cx - rx * 0.1, cy - ry * 0.35, ry * 0.6, theme_colour("light"), hsl(40, 0.6, 0.4), SW * 0.7)
    elif mark == "gem":
        gem(cv, cx, cy, min(rx, ry) * 0.25, theme_colour("jewel"), theme_line("jewel"), SW * 0.8)
    elif mark == "leafmark":
        leaf(cv, cx - rx * 0.25, cy + ry * 0.2, cx + rx * 0.25, cy - ry * 0.2, rx * 0.12, theme_colour("forest"), theme_line("forest"), SW * 0.6)
    elif mark == "bag":
        cv.path(Path().M(cx - rx * 0.8, cy - ry * 0.8).L(cx + rx * 0.5, cy + ry * 0.1), stroke=hsl(25, 0.45, 0.4), sw=SW * 1.4)
        cv.rect(cx + rx * 0.3, cy - ry * 0.05, rx * 0.55, ry * 0.5, rx * 0.1, fill=hsl(30, 0.55, 0.62), stroke=hsl(25, 0.45, 0.35), sw=SW)
        cv.rect(cx + rx * 0.3, cy - ry * 0.05, rx * 0.55, ry * 0.2, rx * 0.08, fill=hsl(30, 0.55, 0.5), stroke=hsl(25, 0.45, 0.35), sw=SW)
    elif mark == "flame":
        flame(cv, cx, cy + ry * 0.35, rx * 0.4, ry * 0.7, theme_colour("fire"), theme_line("fire"), SW * 0.7, inner=hsl(48, 1, 0.78))
    elif mark == "mist":
        for i, y in enumerate((-0.2, 0.15, 0.5)):
            p = Path().M(cx - rx * 0.7, cy + ry * y)
            p.Q(cx - rx * 0.35, cy + ry * (y - 0.15), cx, cy + ry * y).Q(cx + rx * 0.35, cy + ry * (y + 0.15), cx + rx * 0.7, cy + ry * y)
            cv.path(p, stroke=WHITE, sw=SW * 1.6, opacity=0.8)
    elif mark == "moss":
        for dx, dy, r in ((-0.75, -0.55, 0.2), (-0.45, -0.8, 0.22), (0.6, -0.65, 0.2), (0.85, -0.2, 0.16)):
            cv.circle(cx + dx * rx, cy + dy * ry, r * rx, fill=theme_colour("forest", 0.05), stroke=theme_line("forest"), sw=SW * 0.6)
    elif mark == "rain":
        for dx in (-0.45, 0.05, 0.5):
            drop(cv, cx + dx * rx, cy + ry * 0.95, rx * 0.08, theme_colour("water"), theme_line("water"), SW * 0.5)


def scallop(cx, cy, rx, ry, n, depth):
    """A fluffy outline: n round bumps around an ellipse."""
    at = lambda a, k: (cx + rx * k * math.cos(a), cy + ry * k * math.sin(a))
    p = Path().M(*at(-math.pi / 2, 1 - depth))
    for i in range(n):
        a0 = 2 * math.pi * i / n - math.pi / 2
        a1 = a0 + 2 * math.pi / n
        am = (a0 + a1) / 2
        c1 = at(a0 + (a1 - a0) * 0.1, 1 + depth * 2.2)
        c2 = at(a1 - (a1 - a0) * 0.1, 1 + depth * 2.2)
        p.C(c1[0], c1[1], c2[0], c2[1], *at(a1, 1 - depth))
    return p.Z()


def feet(fig, pal, kx, ky, w, h, style="round", colour=None, hoof=None):
    col = colour or pal.shade
    for name, side, order in (("foot_l", -1, -10), ("foot_r", 1, -12)):
        cx = side * kx
        cv = fig.part(name, (cx, ky), order)
        if style == "chick":
            oc, ol = hsl(32, 0.95, 0.68), hsl(28, 0.6, 0.4)
            cv.line(cx, ky, cx, ky + h * 0.5, ol, SW * 2.4)
            cv.line(cx, ky, cx, ky + h * 0.5, oc, SW * 1.2)
            for a in (-40, 0, 40):
                r = math.radians(a + 90)
                p = Path().M(cx, ky + h * 0.5).L(cx + math.cos(r) * w * 0.55 - w * 0.15, ky + h * 0.5 + math.sin(r) * h * 0.5)
                cv.path(p, stroke=ol, sw=SW * 2.4)
                cv.path(p, stroke=oc, sw=SW * 1.2)
        elif style == "hoof":
            cv.rect(cx - w / 2, ky - h * 0.2, w, h * 1.2, w * 0.4, fill=col, stroke=pal.line, sw=SW)
            cv.rect(cx - w / 2, ky + h * 0.6, w, h * 0.4, w * 0.2, fill=hoof or hsl(25, 0.3, 0.5), stroke=pal.line, sw=SW)
        else:
            cv.ellipse(cx - w * 0.1, ky + h * 0.45, w * 0.55, h * 0.55, fill=col, stroke=pal.line, sw=SW)
            if style == "claw":
                for dx in (-0.35, 0, 0.3):
                    cv.circle(cx - w * 0.1 + dx * w, ky + h * 0.95, w * 0.1, fill=WHITE, stroke=pal.line, sw=SW * 0.6)


def arms(fig, pal, ax, ay, size, style="nub", theme="plain"):
    for name, side, order in (("arm_l", -1, 6), ("arm_r", 1, 4)):
        cx = side * ax
        cv = fig.part(name, (cx, ay), order)
        if style == "wing":
            wing(cv, "small", cx, ay, size, side, pal, SW, theme)
        elif style == "leg":
            cv.rect(cx - size * 0.35, ay - size * 0.1, size * 0.7, size * 1.3, size * 0.3, fill=pal.main, stroke=pal.line, sw=SW)
            cv.rect(cx - size * 0.35, ay + size * 0.95, size * 0.7, size * 0.35, size * 0.15, fill=hsl(25, 0.3, 0.5), stroke=pal.line, sw=SW)
        elif style == "claw":
            p = Path().M(cx, ay - size * 0.1).Q(cx + side * size * 0.8, ay + size * 0.1, cx + side * size * 0.7, ay + size * 0.7)
            p.Q(cx + side * size * 0.3, ay + size * 0.8, cx, ay + size * 0.35).Z()
            cv.path(p, fill=pal.main, stroke=pal.line, sw=SW)
            cv.circle(cx + side * size * 0.72, ay + size * 0.78, size * 0.1, fill=WHITE, stroke=pal.line, sw=SW * 0.6)
        elif style == "puff":
            cv.circle(cx + side * size * 0.3, ay + size * 0.4, size * 0.45, fill=pal.light, stroke=pal.line, sw=SW)
        else:
            cv.ellipse(cx + side * size * 0.25, ay + size * 0.4, size * 0.35, size * 0.5, fill=pal.main, stroke=pal.line, sw=SW, rot=side * 30)


def head_circle(cv, cx, cy, r, pal, fill=None):
    cv.circle(cx, cy, r, fill=fill or pal.main, stroke=pal.line, sw=SW)
    cv.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.2, fill=WHITE, opacity=0.35, rot=-25)


# ---- body plans ------------------------------------------------------------------------------------

def draw_umi(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    fly = 12 * k
    bh = lerp(36, 50, t) * k
    bw = lerp(17, 16, t) * k
    hr = lerp(24, 20, t) * k
    ybot = -fly
    ytop = ybot - bh
    hy = ytop - hr * 0.55
    # body: a soft bell that narrows to the tail
    b = fig.part("body", (0, (ytop + ybot) / 2), 0)
    p = Path().M(0, ytop - hr * 0.2).C(bw * 1.5, ytop, bw * 1.2, ytop + bh * 0.7, 0, ybot)
    p.C(-bw * 1.2, ytop + bh * 0.7, -bw * 1.5, ytop, 0, ytop - hr * 0.2).Z()
    b.path(p, fill=pal.light, stroke=pal.line, sw=SW)
    b.ellipse(-bw * 0.35, ytop + bh * 0.25, bw * 0.25, bh * 0.2, fill=WHITE, opacity=0.4)
    core = {"lovehi": theme_colour("lovehi"), "lovelo": hsl(270, 0.35, 0.55), "jewel": theme_colour("jewel")}.get(theme, hsl(12, 0.85, 0.74))
    if theme == "jewel":
        gem(b, 0, ytop + bh * 0.42, bw * 0.45, core, theme_line("jewel"), SW * 0.8)
    else:
        heart(b, 0, ytop + bh * 0.4, bw * (0.42 + 0.1 * t), core, None, 0)
    if stage == 3 and theme in ("plain", "sky"):
        for i in range(3):  # frills at the hem
            y = ytop + bh * (0.55 + i * 0.12)
            b.path(Path().M(-bw * (0.9 - i * 0.25), y).Q(0, y + bh * 0.08, bw * (0.9 - i * 0.25), y), stroke=pal.main, sw=SW * 0.9)
    h = fig.part("head", (0, hy), 10)
    head_circle(h, 0, hy, hr, pal, fill=pal.light)
    face(h, 0, hy + hr * 0.1, hr, {"lovelo": "grumpy", "jewel": "sparkle", "plain": "sleepy"}.get(theme, "happy"))
    if theme == "lovehi" and stage == 3:
        halo(h, 0, hy - hr * 1.2, hr * 0.6, SW)
    if theme == "sky":
        head_mark(h, "star" if stage == 3 else "", 0, hy, hr, pal)
    if stage == 3 and theme == "lovehi":
        head_mark(h, "heart", 0, hy, hr, pal)
    hk = {"plain": "nub", "sky": "nub", "jewel": "crystal", "lovehi": "antenna_heart", "lovelo": "antenna_bolt"}[theme]
    if stage == 1 or (theme == "lovehi" and stage == 3):
        hk = "nub"
    for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
        bx, by = side * hr * 0.45, hy - hr * 0.8
        horn(fig.part(name, (bx, by), order), hk, bx, by, lerp(12, 18, t) * k, side, pal, SW, theme)
    wk = {"plain": "fin", "sky": "cloud" if stage == 3 else "feather", "jewel": "crystal" if stage == 3 else "fin", "lovehi": "heart",
          "lovelo": "jagged"}[theme]
    if stage == 1:
        wk = "fin"
    ws = lerp(16, 30, t) * k * (1.15 if stage == 3 else 1)
    for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
        rx, ry = side * bw * 0.8, ytop + bh * 0.22
        wing(fig.part(name, (rx, ry), order), wk, rx, ry, ws, side, pal, SW, theme)
    tk = {"lovelo": "fork", "jewel": "crystal"}.get(theme, "fin") if stage > 1 else "fin"
    tv = fig.part("tail", (0, ybot), -30)
    if tk == "fin":
        p = Path().M(0, ybot - 2 * k).Q(-10 * k, ybot + 8 * k, -6 * k, ybot + 11 * k).Q(0, ybot + 6 * k, 6 * k, ybot + 11 * k)
        p.Q(10 * k, ybot + 8 * k, 0, ybot - 2 * k).Z()
        tv.path(p, fill=pal.light, stroke=pal.line, sw=SW)
    else:
        tail(tv, tk, 0, ybot, 14 * k, pal, SW, theme)
    if theme == "lovelo" and stage == 3:  # the deep-sea one's glowing tail
        gx, gy = 14 * k * 0.95, ybot - 14 * k * 0.7
        tv.circle(gx, gy, 7 * k, fill=hsl(55, 1, 0.85), opacity=0.5)
        tv.circle(gx, gy, 3.5 * k, fill=hsl(55, 1, 0.8), stroke=hsl(45, 0.7, 0.5), sw=SW * 0.6)


def draw_toge(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    hr = lerp(27, 25, t) * k
    bry = lerp(14, 22, t) * k
    brx = lerp(20, 22, t) * k
    fh = 8 * k
    by = -(fh + bry)
    hy = by - bry * 0.6 - hr * 0.75
    # spikes behind the face, drawn into the head
    h = fig.part("head", (0, hy), 10)
    n = 9 if stage == 1 else 11
    spike_col = {"forest": theme_colour("forest", 0.05), "sky": theme_colour("sky"), "lovelo": hsl(pal.hue, 0.35, 0.5),
                 "lovehi": pal.shade}.get(theme, pal.shade)
    ln = {"lovelo": 1.55, "lovehi": 1.2, "forest": 1.22}.get(theme, 1.38) * hr
    if stage == 1:
        ln = 1.3 * hr
    for i in range(n):
        a = math.radians(-200 + i * (220 / (n - 1)))
        w = 0.22 if theme != "lovelo" else 0.15
        tip = (math.cos(a) * ln, hy + math.sin(a) * ln)
        l = (math.cos(a - w) * hr * 0.9, hy + math.sin(a - w) * hr * 0.9)
        r = (math.cos(a + w) * hr * 0.9, hy + math.sin(a + w) * hr * 0.9)
        if theme == "lovehi" and stage > 1:
            h.circle(tip[0] * 0.88, hy + (tip[1] - hy) * 0.88, hr * 0.24, fill=spike_col, stroke=pal.line, sw=SW)
        elif theme == "sky" and stage > 1:
            leaf(h, l[0] * 0.5 + r[0] * 0.5, (l[1] + r[1]) / 2, tip[0], tip[1], hr * 0.12, spike_col, theme_line("sky"), SW, vein=False)
        else:
            h.poly([l, tip, r], fill=spike_col, stroke=pal.line if theme != "forest" else theme_line("forest"), sw=SW)
    if stage == 3 and theme in ("lovehi", "outing"):  # roses / travel badges on the spikes
        for i in (1, 4, 7, 9):
            a = math.radians(-200 + i * (220 / (n - 1)))
            f = 0.98 if theme == "lovehi" else 0.82
            x, y = math.cos(a) * ln * f, hy + math.sin(a) * ln * f
            if theme == "lovehi":
                h.circle(x, y, hr * 0.2, fill=hsl(350, 0.75, 0.62), stroke=hsl(350, 0.5, 0.35), sw=SW * 0.8)
                h.path(Path().M(x - hr * 0.1, y).Q(x, y - hr * 0.14, x + hr * 0.1, y).Q(x, y + hr * 0.1, x - hr * 0.05, y - hr * 0.02),
                       stroke=hsl(350, 0.5, 0.4), sw=SW * 0.6)
            else:
                h.circle(x, y, hr * 0.14, fill=hsl((i * 70) % 360, 0.7, 0.7), stroke=hsl(30, 0.4, 0.35), sw=SW * 0.6)
                star(h, x, y, hr * 0.07, WHITE)
    if stage == 2 and theme == "outing":  # a little flag stuck on a spike
        a = math.radians(-200 + 3 * (220 / (n - 1)))
        x, y = math.cos(a) * ln, hy + math.sin(a) * ln
        h.line(x, y, x + hr * 0.05, y - hr * 0.5, hsl(30, 0.4, 0.35), SW * 0.8)
        h.poly([(x + hr * 0.05, y - hr * 0.5), (x + hr * 0.45, y - hr * 0.38), (x + hr * 0.04, y - hr * 0.25)], fill=hsl(355, 0.75, 0.65),
               stroke=hsl(355, 0.45, 0.4), sw=SW * 0.6)
    head_circle(h, 0, hy, hr, pal, fill=pal.belly if theme != "forest" else pal.light)
    face(h, 0, hy + hr * 0.12, hr, {"lovelo": "grumpy", "plain": "proud" if stage == 3 else "happy"}.get(theme, "happy"))
    if theme == "outing":
        head_mark(h, "goggles", 0, hy, hr, pal)
    if theme == "lovehi" and stage == 3:
        head_mark(h, "heart", 0, hy, hr, pal)
    b = fig.part("body", (0, by), 0)
    b.ellipse(0, by, brx, bry, fill=pal.main, stroke=pal.line, sw=SW)
    b.ellipse(0, by + bry * 0.15, brx * 0.6, bry * 0.65, fill=pal.belly)
    body_mark(b, {"outing": "scarf", "lovehi": "heart", "forest": "leafmark" if stage == 3 else ""}.get(theme, ""), 0, by, brx, bry, pal)
    arms(fig, pal, brx * 0.85, by - bry * 0.3, 11 * k, "nub")
    feet(fig, pal, brx * 0.5, -fh, 12 * k, fh, "round")
    if stage > 1:
        hk = {"plain": "spike", "sky": "spike", "forest": "flower", "outing": "spike", "lovehi": "antenna_heart",
              "lovelo": "spike"}[theme]
        for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
            if theme == "forest" and side == 1:
                continue
            bx, byy = side * hr * 0.35, hy - hr * 0.85
            horn(fig.part(name, (bx, byy), order), hk, bx, byy, lerp(14, 22, t) * k, side, pal, SW, theme)
    if theme == "sky" and stage > 1:
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.6, by - bry * 0.5
            wing(fig.part(name, (rx, ry), order), "feather", rx, ry, lerp(20, 34, t) * k, side, pal, SW, theme)
    tk = "leaf" if theme == "forest" else "spike"
    tail(fig.part("tail", (brx * 0.8, by + bry * 0.3), -30), tk, brx * 0.8, by + bry * 0.3, lerp(10, 18, t) * k, pal, SW, theme)


def draw_piyo(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    fh = 10 * k
    bry = lerp(20, 30, t) * k
    brx = lerp(25, 27, t) * k
    by = -(fh + bry)
    hr = lerp(27, 23, t) * k
    hy = by - bry * 0.55 - hr * 0.7
    b = fig.part("body", (0, by), 0)
    b.ellipse(0, by, brx, bry, fill=pal.main, stroke=pal.line, sw=SW)
    b.ellipse(0, by + bry * 0.2, brx * 0.62, bry * 0.62, fill=pal.belly)
    body_mark(b, {"outing": "scarf", "water": "drop", "jewel": "gem" if stage == 3 else ""}.get(theme, ""), 0, by, brx, bry, pal)
    h = fig.part("head", (0, hy), 10)
    head_circle(h, 0, hy, hr, pal)
    mood = "sparkle" if theme == "jewel" else "proud" if theme == "plain" and stage == 3 else "happy"
    face(h, 0, hy + hr * 0.1, hr, mood, beak=hsl(36, 0.95, 0.66))
    if stage == 1:  # still wearing its shell
        p = Path().M(-hr * 1.02, hy - hr * 0.22).Q(-hr * 1.0, hy - hr * 1.15, 0, hy - hr * 1.18).Q(hr * 1.0, hy - hr * 1.15, hr * 1.02, hy - hr * 0.22)
        for i in range(8, -1, -1):
            p.L(-hr * 1.02 + i * hr * 2.04 / 8, hy - hr * (0.22 if i % 2 == 0 else 0.42))
        h.path(p.Z(), fill=hsl(40, 0.45, 0.97), stroke=hsl(35, 0.3, 0.55), sw=SW)
        h.ellipse(-hr * 0.4, hy - hr * 0.85, hr * 0.25, hr * 0.12, fill=WHITE, opacity=0.8, rot=-20)
    if stage == 3 and theme == "forest":  # the owl scholar's round glasses
        for dx in (-0.5, 0.3):
            h.circle(dx * hr, hy + hr * 0.06, hr * 0.27, stroke=hsl(30, 0.45, 0.35), sw=SW)
        h.line(-hr * 0.23, hy + hr * 0.04, hr * 0.03, hy + hr * 0.04, hsl(30, 0.45, 0.35), SW)
    head_mark(h, {"jewel": "gem", "fire": "flame" if stage == 3 else "", "outing": "goggles" if stage == 3 else ""}.get(theme, ""),
              0, hy, hr, pal)
    hk = {"plain": "tuft", "outing": "tuft", "jewel": "crystal", "forest": "leaf", "fire": "flame", "water": "fin", "sky": "tuft"}[theme]
    size = lerp(12, 20, t) * k
    for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
        if stage == 1:
            continue
        if hk == "tuft" and side == 1:
            continue
        bx, byy = (side * hr * 0.3, hy - hr * 0.9) if hk != "tuft" else (0, hy - hr * 0.95)
        horn(fig.part(name, (bx, byy), order), hk, bx, byy, size, side if hk != "tuft" else -1, pal, SW, theme)
    arms(fig, pal, brx * 0.8, by - bry * 0.35, lerp(14, 18, t) * k, "wing", theme)
    feet(fig, pal, brx * 0.4, -fh, 12 * k, fh, "chick")
    if (theme in ("sky",) and stage >= 2) or (stage == 3 and theme in ("fire", "forest", "jewel")):
        wk = {"sky": "feather", "fire": "feather", "forest": "leaf", "jewel": "crystal"}[theme]
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.55, by - bry * 0.55
            wing(fig.part(name, (rx, ry), order), wk, rx, ry, lerp(22, 40, t) * k, side, pal, SW,
                 "fire" if theme == "fire" else theme)
    tk = {"plain": "feathers", "outing": "feathers", "jewel": "crystal", "forest": "leaf", "fire": "flame" if stage == 2 else "long_feathers",
          "water": "fin", "sky": "long_feathers" if stage == 3 else "feathers"}[theme]
    tail(fig.part("tail", (brx * 0.85, by + bry * 0.1), -30), tk, brx * 0.85, by + bry * 0.1, lerp(12, 18, t) * k, pal, SW, theme)


def draw_powa(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    fh = 7 * k
    bry = lerp(18, 27, t) * k
    brx = lerp(24, 29, t) * k
    by = -(fh + bry)
    hr = lerp(27, 24, t) * k
    hy = by - bry * 0.5 - hr * 0.75
    b = fig.part("body", (0, by), 0)
    b.path(scallop(0, by, brx, bry, 9, 0.09), fill=pal.light, stroke=pal.line, sw=SW)
    body_mark(b, {"water": "rain", "dark": "stars", "light": "star", "lovelo": "mist", "fire": "flame"}.get(theme, "") if stage > 1 else "",
              0, by, brx, bry, pal)
    h = fig.part("head", (0, hy), 10)
    if theme == "light" and stage >= 2:
        halo(h, 0, hy - hr * 1.15, hr * 0.55, SW)
    h.path(scallop(0, hy, hr, hr * 0.95, 10, 0.08), fill=pal.light, stroke=pal.line, sw=SW)
    h.ellipse(-hr * 0.35, hy - hr * 0.45, hr * 0.3, hr * 0.17, fill=WHITE, opacity=0.5, rot=-25)
    face(h, 0, hy + hr * 0.12, hr, {"lovelo": "sad" if stage == 2 else "sleepy", "dark": "sleepy" if stage == 2 else "happy"}.get(theme, "happy"))
    head_mark(h, {"dark": "moon", "light": "star" if stage == 3 else "", "water": "drop" if stage == 3 else ""}.get(theme, ""), 0, hy, hr, pal)
    hk = {"plain": "floppy", "water": "floppy", "fire": "flame", "lovelo": "floppy", "dark": "curved", "light": "floppy"}[theme]
    if stage == 1:
        hk = "floppy"
    for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
        if hk == "floppy":
            bx, byy = side * hr * 0.8, hy - hr * 0.35
        else:
            bx, byy = side * hr * 0.45, hy - hr * 0.8
        if hk == "antenna_bolt" and side == 1:
            continue
        horn(fig.part(name, (bx, byy), order), hk, bx, byy, lerp(14, 19, t) * k, side, pal, SW, theme)
    arms(fig, pal, brx * 0.85, by - bry * 0.3, lerp(11, 14, t) * k, "puff")
    feet(fig, pal, brx * 0.45, -fh, 13 * k, fh, "round", colour=pal.main)
    if stage >= 2 and theme in ("dark", "light"):
        wk = "bat" if theme == "dark" else "angel"
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.55, by - bry * 0.5
            wing(fig.part(name, (rx, ry), order), wk, rx, ry, lerp(24, 40, t) * k, side, pal, SW, theme)
    if stage == 3 and theme in ("water", "plain", "lovelo"):
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.7, by - bry * 0.2
            wing(fig.part(name, (rx, ry), order), "cloud", rx, ry, 28 * k, side, pal, SW, theme)
    if stage == 3 and theme == "water":  # the little rainbow after the rain, on its back
        tail(fig.part("tail", (0, by), -30), "rainbow", 0, by, brx * 0.5, pal, SW, theme)
    else:
        tk = "flame" if theme == "fire" and stage > 1 else "puff"
        tail(fig.part("tail", (brx * 0.8, by + bry * 0.2), -30), tk, brx * 0.8, by + bry * 0.2, lerp(12, 18, t) * k, pal, SW, theme)


def draw_paka(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    fh = lerp(12, 18, t) * k
    bry = lerp(16, 22, t) * k
    brx = lerp(24, 30, t) * k
    by = -(fh + bry * 0.9)
    hr = lerp(24, 21, t) * k
    hy = by - bry * 0.6 - hr * 0.85
    mane = {"water": theme_colour("water"), "dark": theme_colour("dark", 0.1), "light": hsl(48, 0.9, 0.82),
            "forest": theme_colour("forest", 0.05), "sky": theme_colour("sky", -0.05)}.get(theme, pal.accent(30, 0.5, 0.66))
    b = fig.part("body", (0, by), 0)
    b.ellipse(0, by, brx, bry, fill=pal.main, stroke=pal.line, sw=SW)
    b.ellipse(-brx * 0.1, by + bry * 0.25, brx * 0.55, bry * 0.5, fill=pal.belly)
    body_mark(b, {"outing": "bag", "water": "drop" if stage == 3 else "", "dark": "stars" if stage == 3 else "",
                  "light": "star" if stage == 3 else ""}.get(theme, ""), 0, by, brx, bry, pal)
    h = fig.part("head", (0, hy), 10)
    # mane behind the head
    h.path(scallop(hr * 0.15, hy - hr * 0.1, hr * 1.08, hr * 1.05, 7, 0.1), fill=mane, stroke=pal.line, sw=SW)
    h.ellipse(0, hy, hr * 0.95, hr, fill=pal.main, stroke=pal.line, sw=SW)
    h.ellipse(-hr * 0.08, hy + hr * 0.6, hr * 0.66, hr * 0.38, fill=pal.belly, stroke=pal.line, sw=SW * 0.8)
    for dx, rot in ((-0.4, 20), (0.22, -20)):
        h.ellipse(dx * hr, hy + hr * 0.58, hr * 0.05, hr * 0.08, fill=pal.line, rot=rot)
    face(h, 0, hy - hr * 0.12, hr * 0.95, {"dark": "sleepy" if stage == 2 else "happy",
                                            "plain": "proud" if stage == 3 else "happy"}.get(theme, "happy"))
    # forelock
    h.path(Path().M(-hr * 0.5, hy - hr * 0.8).Q(-hr * 0.2, hy - hr * 1.25, hr * 0.35, hy - hr * 0.95)
           .Q(hr * 0.0, hy - hr * 0.7, -hr * 0.5, hy - hr * 0.8).Z(), fill=mane, stroke=pal.line, sw=SW)
    if stage == 3 and theme in ("light", "forest"):
        horn(h, "unicorn", -hr * 0.05, hy - hr * 0.9, lerp(18, 26, t) * k, 1, pal, SW, theme)
    if stage == 2 and theme == "light":
        head_mark(h, "star", 0, hy + hr * 0.1, hr, pal)
    if theme == "dark":
        head_mark(h, "star", 0, hy + hr * 0.1, hr, pal)
    ek = "fin" if theme == "water" and stage > 1 else "pointy_ear"
    for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
        bx, byy = side * hr * 0.55, hy - hr * 0.7
        horn(fig.part(name, (bx, byy), order), ek, bx, byy, lerp(14, 18, t) * k, side, pal, SW, theme)
        if theme == "forest" and stage > 1 and side == -1:
            horn(fig.part(name, (bx, byy), order), "flower", bx + hr * 0.25, byy, lerp(12, 16, t) * k, side, pal, SW, theme)
        if theme == "dark" and stage > 1:
            horn(fig.part(name, (bx, byy), order), "curved", bx * 0.7, byy + hr * 0.1, lerp(12, 18, t) * k, side, pal, SW, theme)
    arms(fig, pal, brx * 0.55, by + bry * 0.3, lerp(9, 11, t) * k, "leg")
    feet(fig, pal, brx * 0.75, -fh, lerp(12, 14, t) * k, fh * 0.9, "hoof", colour=pal.shade,
         hoof=hsl(46, 0.95, 0.62) if theme == "light" else None)
    if stage >= 2 and theme in ("sky", "dark") or (stage == 3 and theme == "light"):
        wk = {"sky": "feather", "dark": "bat", "light": "angel"}[theme]
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.3, by - bry * 0.6
            wing(fig.part(name, (rx, ry), order), wk, rx, ry, lerp(26, 42, t) * k, side, pal, SW, theme)
    tk = {"water": "curl" if stage == 2 else "fin", "forest": "leaf"}.get(theme, "pony") if stage > 1 else "pony"
    tail(fig.part("tail", (brx * 0.85, by - bry * 0.2), -30), tk, brx * 0.85, by - bry * 0.2, lerp(16, 24, t) * k, pal, SW, theme)


def draw_gao(fig, k, stage, theme, pal):
    t = (stage - 1) / 2
    fh = 9 * k
    bry = lerp(19, 28, t) * k
    brx = lerp(22, 27, t) * k
    by = -(fh + bry)
    hr = lerp(26, 23, t) * k
    hy = by - bry * 0.55 - hr * 0.75
    b = fig.part("body", (0, by), 0)
    b.ellipse(0, by, brx, bry, fill=pal.main, stroke=pal.line, sw=SW)
    b.ellipse(-brx * 0.05, by + bry * 0.15, brx * 0.58, bry * 0.72, fill=pal.belly, stroke=pal.line, sw=SW * 0.6)
    for i in range(3):
        y = by - bry * 0.2 + i * bry * 0.28
        b.path(Path().M(-brx * 0.4, y).Q(-brx * 0.05, y + bry * 0.08, brx * 0.3, y), stroke=pal.shade, sw=SW * 0.8)
    body_mark(b, {"light": "star" if stage == 3 else "", "fire": "flame" if stage == 3 else "", "forest": "moss"}.get(theme, ""),
              0, by - bry * 0.1, brx, bry, pal)
    h = fig.part("head", (0, hy), 10)
    if theme == "light" and stage >= 2:
        halo(h, 0, hy - hr * 1.2, hr * 0.55, SW)
    head_circle(h, 0, hy, hr, pal)
    h.ellipse(-hr * 0.12, hy + hr * 0.55, hr * 0.55, hr * 0.32, fill=pal.belly, stroke=pal.line, sw=SW * 0.8)
    for dx in (-0.4, 0.16):
        h.circle(dx * hr, hy + hr * 0.42, hr * 0.04, fill=pal.line)
    face(h, 0, hy - hr * 0.08, hr * 0.95, "happy", fang=True)
    if theme == "fire" and stage > 1:
        head_mark(h, "flame", 0, hy, hr, pal)
    if theme == "plain" and stage == 3:  # the dragon king's crown
        gold, gl = hsl(46, 0.95, 0.62), hsl(40, 0.6, 0.36)
        cy = hy - hr * 0.92
        h.poly([(-hr * 0.42, cy + hr * 0.12), (-hr * 0.48, cy - hr * 0.3), (-hr * 0.22, cy - hr * 0.08), (0, cy - hr * 0.42),
                (hr * 0.22, cy - hr * 0.08), (hr * 0.48, cy - hr * 0.3), (hr * 0.42, cy + hr * 0.12)], fill=gold, stroke=gl, sw=SW)
        for dx, hue in ((-0.22, 355), (0, 205), (0.22, 140)):
            h.circle(dx * hr, cy + hr * 0.02, hr * 0.05, fill=hsl(hue, 0.8, 0.6))
    hk = {"plain": "curved" if stage == 3 else "nub", "fire": "curved", "sky": "nub", "water": "fin",
          "forest": "antler" if stage == 3 else "leaf", "dark": "curved", "light": "nub"}[theme]
    if stage == 1:
        hk = "nub"
    for name, side, order in (("ear_l", -1, -6), ("ear_r", 1, -7)):
        bx, byy = side * hr * 0.5, hy - hr * 0.75
        horn(fig.part(name, (bx, byy), order), hk, bx, byy, lerp(12, 22, t) * k, side, pal, SW, theme)
    arms(fig, pal, brx * 0.8, by - bry * 0.25, lerp(11, 14, t) * k, "claw")
    feet(fig, pal, brx * 0.5, -fh, 14 * k, fh, "claw", colour=pal.main)
    if stage >= 2:
        wk = {"plain": "bat", "fire": "bat", "sky": "feather", "water": "fin", "forest": "leaf", "dark": "bat", "light": "angel"}[theme]
        size = lerp(16, 36, t) * k * (1.25 if theme == "dark" and stage == 3 else 1) * (0.8 if theme == "plain" else 1)
        for name, side, order in (("wing_l", -1, -38), ("wing_r", 1, -40)):
            rx, ry = side * brx * 0.5, by - bry * 0.55
            wing(fig.part(name, (rx, ry), order), wk, rx, ry, size, side, pal, SW, theme)
    tail(fig.part("tail", (brx * 0.8, by + bry * 0.4), -30), "dragon", brx * 0.8, by + bry * 0.4, lerp(18, 28, t) * k, pal, SW,
         theme if stage > 1 else "plain")


DRAW = {"umi": draw_umi, "toge": draw_toge, "piyo": draw_piyo, "powa": draw_powa, "paka": draw_paka, "gao": draw_gao}
HEIGHT = {1: 150, 2: 196, 3: 240}  # figure pixels per stage (128 px = 1 world unit)


def draw_species(fam, stage, theme, hue):
    fig = Fig()
    k = HEIGHT[stage] / 100.0
    DRAW[fam](fig, k, stage, theme, Palette(hue))
    return fig
