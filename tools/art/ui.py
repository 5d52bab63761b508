"""Interface art: stretchable frames, the flash, particles, icons and the how-to pages."""

import math

import howto
from parts import INK, WHITE, heart, star
from svg import Canvas, Path, hsl

LINE = hsl(340, 0.3, 0.45)


def frame(out, name, w, h, r, fill, stroke, sw=4, border=None, shine=True, inner=None):
    cv = Canvas()
    cv.rect(sw / 2, sw / 2, w - sw, h - sw, r, fill=fill, stroke=stroke, sw=sw)
    if inner:
        cv.rect(sw * 2, sw * 2, w - sw * 4, h - sw * 4, max(1, r - sw * 1.5), stroke=inner, sw=sw * 0.6)
    if shine:
        cv.rect(sw * 2.2, sw * 1.8, w - sw * 4.4, h * 0.22, r * 0.6, fill=WHITE, opacity=0.35)
    out.text(f"{name}.svg", cv.svg(0, 0, w, h))
    b = border if border is not None else r + sw
    out.sidecar(name, border=[b, b, b, b])


def tab(out, name, fill, stroke):
    w, h, r, sw = 120, 72, 26, 4
    cv = Canvas()
    p = Path().M(sw / 2, h).L(sw / 2, r).Q(sw / 2, sw / 2, r, sw / 2).L(w - r, sw / 2).Q(w - sw / 2, sw / 2, w - sw / 2, r).L(w - sw / 2, h)
    cv.path(p, fill=fill, stroke=stroke, sw=sw)
    cv.rect(sw * 2.5, sw * 2, w - sw * 5, h * 0.2, r * 0.5, fill=WHITE, opacity=0.35)
    out.text(f"{name}.svg", cv.svg(0, 0, w, h))
    out.sidecar(name, border=[r + 4, 8, r + 4, r + 4])


def bubble(out):
    w, h, r, sw = 140, 110, 40, 4
    cv = Canvas()
    cv.rect(sw / 2, sw / 2, w - sw, h - sw, r, fill=WHITE, stroke=hsl(30, 0.25, 0.55), sw=sw)
    out.text("ui/fukidasi.svg", cv.svg(0, 0, w, h))
    out.sidecar("ui/fukidasi", border=[r + 6, r + 6, r + 6, r + 6])
    t = Canvas()  # the tail, drawn under the bubble's bottom edge, pointing down at the speaker
    edge = hsl(30, 0.25, 0.55)
    t.path(Path().M(8, 0).Q(22, 16, 18, 34).Q(32, 18, 40, 0).Z(), fill=WHITE)
    t.path(Path().M(8, 0).Q(22, 16, 18, 34).Q(32, 18, 40, 0), stroke=edge, sw=sw)
    out.text("ui/fukidasi_tail.svg", t.svg(0, -4, 48, 40))
    out.sidecar("ui/fukidasi_tail", pivot=[0.5, 1.0])


def gauge(out):
    w, h, r, sw = 160, 40, 20, 4
    cv = Canvas()
    cv.rect(sw / 2, sw / 2, w - sw, h - sw, r - 2, fill=hsl(30, 0.4, 0.95), stroke=hsl(20, 0.3, 0.5), sw=sw)
    out.text("ui/gauge_frame.svg", cv.svg(0, 0, w, h))
    out.sidecar("ui/gauge_frame", border=[r, r, r, r])
    for name, hue in (("ui/gauge_onaka", 28), ("ui/gauge_gokigen", 340), ("ui/gauge_fill", 150)):
        f = Canvas()
        f.rect(0, 0, w - 12, h - 12, (h - 12) / 2, fill=hsl(hue, 0.85, 0.72))
        f.rect(6, 3, w - 24, (h - 12) * 0.3, 4, fill=WHITE, opacity=0.5)
        out.text(f"{name}.svg", f.svg(0, 0, w - 12, h - 12))
        out.sidecar(name, border=[14, 14, 14, 14])


def particles(out):
    sp = Canvas()  # four-pointed sparkle
    p = Path().M(32, 0).Q(36, 28, 64, 32).Q(36, 36, 32, 64).Q(28, 36, 0, 32).Q(28, 28, 32, 0).Z()
    sp.path(p, fill=WHITE)
    sp.circle(32, 32, 7, fill=hsl(50, 1, 0.9))
    out.text("particles/kirakira.svg", sp.svg(0, 0, 64, 64))
    gl = Canvas()  # soft round glow
    g = gl.gradient("g", "radial", [(0, WHITE, 1.0), (0.45, hsl(50, 1, 0.92), 0.7), (1, hsl(50, 1, 0.9), 0.0)], cx=32, cy=32, r=32)
    gl.circle(32, 32, 32, fill=g)
    out.text("particles/hikari.svg", gl.svg(0, 0, 64, 64))
    st = Canvas()
    star(st, 32, 34, 30, hsl(50, 1, 0.85), hsl(40, 0.7, 0.6), 3)
    out.text("particles/hosi.svg", st.svg(0, 0, 64, 64))
    ht = Canvas()
    heart(ht, 32, 30, 28, hsl(345, 0.9, 0.82), hsl(345, 0.5, 0.6), 3)
    out.text("particles/heart.svg", ht.svg(0, 0, 64, 64))
    ring = Canvas()  # the burst ring of the change
    ring.circle(64, 64, 56, stroke=WHITE, sw=10, opacity=0.9)
    ring.circle(64, 64, 56, stroke=hsl(50, 1, 0.85), sw=4)
    out.text("particles/wa.svg", ring.svg(0, 0, 128, 128))
    out.json("particles/_folder.sprite.json", {"ppu": 100})
    fl = Canvas()
    fl.rect(0, 0, 16, 16, 0, fill=WHITE)
    out.text("ui/flash.svg", fl.svg(0, 0, 16, 16))


# ---- icons: 128 x 128 ---------------------------------------------------------------------------

def coin(cv, cx=64, cy=64, r=50):
    cv.circle(cx, cy, r, fill=hsl(45, 0.95, 0.62), stroke=hsl(35, 0.7, 0.38), sw=5)
    cv.circle(cx, cy, r * 0.72, fill=hsl(48, 1, 0.72), stroke=hsl(38, 0.8, 0.5), sw=3)
    star(cv, cx, cy + 2, r * 0.42, hsl(42, 1, 0.6), hsl(35, 0.7, 0.45), 2.5)
    cv.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.2, r * 0.1, fill=WHITE, opacity=0.6, rot=-35)


def crystal(cv, cx=64, cy=64, s=1.0):
    pts = [(cx, cy - 54 * s), (cx + 34 * s, cy - 16 * s), (cx + 22 * s, cy + 50 * s), (cx - 22 * s, cy + 50 * s), (cx - 34 * s, cy - 16 * s)]
    cv.poly(pts, fill=hsl(190, 0.85, 0.72), stroke=hsl(215, 0.6, 0.4), sw=5 * s)
    cv.poly([(cx, cy - 54 * s), (cx + 12 * s, cy - 16 * s), (cx, cy + 50 * s), (cx - 12 * s, cy - 16 * s)], fill=hsl(180, 0.9, 0.86))
    cv.poly([(cx - 34 * s, cy - 16 * s), (cx + 34 * s, cy - 16 * s), (cx, cy - 8 * s)], fill=hsl(200, 0.8, 0.6), opacity=0.6)
    star(cv, cx - 14 * s, cy - 26 * s, 8 * s, WHITE)


def icons(out, sheet):
    def save(name, cv, label):
        out.text(f"icons/{name}.svg", cv.svg(0, 0, 128, 128))
        sheet.icon("ui", f"icons/{name}", label)

    cv = Canvas()
    coin(cv)
    save("coin", cv, "coin")
    cv = Canvas()
    crystal(cv)
    save("seisyouseki", cv, "seisyouseki")
    cv = Canvas()  # pencil
    p = [(30, 98), (38, 74), (88, 24), (104, 40), (54, 90)]
    cv.poly(p, fill=hsl(45, 0.95, 0.7), stroke=hsl(30, 0.5, 0.35), sw=5)
    cv.poly([(30, 98), (38, 74), (54, 90)], fill=hsl(30, 0.6, 0.85), stroke=hsl(30, 0.5, 0.35), sw=4)
    cv.poly([(30, 98), (33, 88), (40, 95)], fill=INK)
    cv.poly([(80, 32), (88, 24), (104, 40), (96, 48)], fill=hsl(345, 0.8, 0.75), stroke=hsl(30, 0.5, 0.35), sw=4)
    save("edit", cv, "edit")
    # exploration places
    cv = Canvas()  # volcano
    cv.circle(64, 64, 60, fill=hsl(20, 0.8, 0.9))
    cv.poly([(10, 108), (48, 40), (80, 40), (118, 108)], fill=hsl(15, 0.35, 0.55), stroke=hsl(10, 0.4, 0.32), sw=5)
    cv.poly([(48, 40), (56, 60), (64, 48), (72, 62), (80, 40)], fill=hsl(10, 0.9, 0.6), stroke=hsl(10, 0.5, 0.4), sw=3)
    for x, y, r in ((54, 26, 10), (70, 18, 12), (86, 26, 9)):
        cv.circle(x, y, r, fill=hsl(0, 0, 0.92), stroke=hsl(0, 0, 0.6), sw=3)
    save("t_kazan", cv, "t_kazan")
    cv = Canvas()  # sea
    cv.circle(64, 64, 60, fill=hsl(200, 0.8, 0.9))
    cv.circle(88, 42, 14, fill=hsl(48, 1, 0.72))
    for i, y in enumerate((70, 86, 102)):
        p = Path().M(10, y)
        for k in range(4):
            p.Q(10 + k * 28 + 14, y - 12, 10 + (k + 1) * 28, y)
        p.L(118, 118).L(10, 118).Z()
        cv.path(p, fill=hsl(205, 0.75, 0.68 + i * 0.06), stroke=hsl(210, 0.5, 0.4), sw=3)
    save("t_umi", cv, "t_umi")
    cv = Canvas()  # meadow
    cv.circle(64, 64, 60, fill=hsl(190, 0.7, 0.9))
    cv.path(Path().M(6, 84).Q(40, 56, 70, 78).Q(96, 62, 122, 80).L(122, 118).L(6, 118).Z(), fill=hsl(100, 0.55, 0.66), stroke=hsl(110, 0.4, 0.35), sw=4)
    for x, y in ((34, 92), (64, 98), (92, 90)):
        for k in range(5):
            a = math.radians(k * 72)
            cv.circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 4.5, fill=WHITE)
        cv.circle(x, y, 4, fill=hsl(48, 1, 0.65))
    cv.circle(40, 36, 12, fill=WHITE, opacity=0.9)
    cv.circle(54, 34, 15, fill=WHITE, opacity=0.9)
    save("t_sougen", cv, "t_sougen")
    cv = Canvas()  # town
    cv.circle(64, 64, 60, fill=hsl(35, 0.8, 0.9))
    for x, w, h, hue in ((16, 30, 44, 15), (48, 32, 60, 200), (82, 30, 40, 340)):
        cv.rect(x, 110 - h, w, h, 3, fill=hsl(hue, 0.5, 0.8), stroke=hsl(hue, 0.35, 0.4), sw=4)
        cv.poly([(x - 4, 110 - h), (x + w / 2, 110 - h - 18), (x + w + 4, 110 - h)], fill=hsl(hue, 0.6, 0.62), stroke=hsl(hue, 0.35, 0.4), sw=4)
        cv.rect(x + w / 2 - 6, 110 - h * 0.6, 12, 12, 2, fill=hsl(50, 1, 0.85), stroke=hsl(hue, 0.35, 0.4), sw=2)
    save("t_mati", cv, "t_mati")
    cv = Canvas()  # forest
    cv.circle(64, 64, 60, fill=hsl(110, 0.5, 0.9))
    for x, y, s in ((36, 70, 1.0), (88, 64, 1.15), (62, 84, 0.9)):
        cv.rect(x - 5 * s, y + 18 * s, 10 * s, 22 * s, 2, fill=hsl(25, 0.45, 0.45), stroke=hsl(25, 0.4, 0.3), sw=3)
        cv.poly([(x - 24 * s, y + 22 * s), (x, y - 30 * s), (x + 24 * s, y + 22 * s)], fill=hsl(125, 0.45, 0.55), stroke=hsl(130, 0.4, 0.3), sw=4)
    save("t_mori", cv, "t_mori")
    # gauge icons
    cv = Canvas()  # hunger: a rice bowl
    cv.path(Path().M(18, 60).Q(64, 40, 110, 60).Q(106, 108, 64, 110).Q(22, 108, 18, 60).Z(), fill=WHITE, stroke=hsl(20, 0.4, 0.4), sw=5)
    cv.path(Path().M(18, 60).Q(64, 80, 110, 60).Q(104, 100, 64, 104).Q(24, 100, 18, 60).Z(), fill=hsl(350, 0.7, 0.75), stroke=hsl(20, 0.4, 0.4), sw=5)
    cv.path(Path().M(22, 60).Q(30, 34, 50, 40).Q(64, 24, 80, 38).Q(100, 34, 106, 60).Z(), fill=WHITE, stroke=hsl(20, 0.4, 0.4), sw=4)
    save("onaka", cv, "onaka")
    cv = Canvas()
    heart(cv, 64, 62, 48, hsl(345, 0.85, 0.72), hsl(345, 0.5, 0.4), 5)
    cv.ellipse(44, 44, 10, 6, fill=WHITE, opacity=0.6, rot=-35)
    save("gokigen", cv, "gokigen")
    # lock, mirror, layer and trash icons for the editors' bubble
    cv = Canvas()
    cv.path(Path().M(40, 60).L(40, 42).Q(40, 18, 64, 18).Q(88, 18, 88, 42).L(88, 60), stroke=hsl(30, 0.3, 0.4), sw=10)
    cv.rect(28, 56, 72, 56, 12, fill=hsl(45, 0.9, 0.66), stroke=hsl(30, 0.5, 0.35), sw=5)
    cv.circle(64, 80, 8, fill=hsl(30, 0.5, 0.35))
    save("lock", cv, "lock")
    cv = Canvas()
    cv.poly([(58, 24), (58, 104), (14, 104)], fill=hsl(200, 0.7, 0.75), stroke=hsl(210, 0.5, 0.35), sw=5)
    cv.poly([(70, 24), (70, 104), (114, 104)], fill=WHITE, stroke=hsl(210, 0.5, 0.35), sw=5)
    save("mirror", cv, "mirror")
    cv = Canvas()
    cv.rect(30, 40, 68, 72, 10, fill=hsl(200, 0.3, 0.85), stroke=hsl(210, 0.3, 0.35), sw=5)
    cv.rect(20, 26, 88, 14, 6, fill=hsl(200, 0.3, 0.75), stroke=hsl(210, 0.3, 0.35), sw=5)
    cv.rect(52, 16, 24, 10, 4, fill=hsl(200, 0.3, 0.75), stroke=hsl(210, 0.3, 0.35), sw=4)
    for x in (48, 64, 80):
        cv.line(x, 54, x, 98, hsl(210, 0.3, 0.45), 5)
    save("gomibako", cv, "gomibako")
    for name, up in (("ue", True), ("sita", False)):
        cv = Canvas()
        y0, y1 = (84, 36) if up else (44, 92)
        cv.poly([(64, y1), (28, y0), (48, y0), (48, y0 + (20 if up else -20)), (80, y0 + (20 if up else -20)), (80, y0), (100, y0)],
                fill=hsl(150, 0.55, 0.72), stroke=hsl(150, 0.4, 0.32), sw=5)
        save(name, cv, name)


def build(out, sheet):
    frame(out, "ui/panel", 120, 120, 34, hsl(35, 0.9, 0.97), hsl(340, 0.3, 0.6), sw=5, inner=hsl(340, 0.5, 0.88))
    frame(out, "ui/panel_blue", 120, 120, 34, hsl(200, 0.7, 0.96), hsl(210, 0.35, 0.55), sw=5, inner=hsl(205, 0.6, 0.86))
    frame(out, "ui/button", 120, 84, 38, hsl(345, 0.9, 0.86), hsl(340, 0.4, 0.5), sw=5)
    frame(out, "ui/button_blue", 120, 84, 38, hsl(200, 0.85, 0.84), hsl(210, 0.4, 0.45), sw=5)
    frame(out, "ui/button_green", 120, 84, 38, hsl(130, 0.6, 0.82), hsl(140, 0.35, 0.4), sw=5)
    frame(out, "ui/button_yellow", 120, 84, 38, hsl(45, 0.95, 0.8), hsl(35, 0.5, 0.42), sw=5)
    frame(out, "ui/row", 120, 100, 24, WHITE, hsl(30, 0.3, 0.7), sw=4, shine=False)
    frame(out, "ui/slot", 100, 100, 22, hsl(35, 0.8, 0.96), hsl(30, 0.35, 0.65), sw=4, shine=False)
    frame(out, "ui/slot_pick", 100, 100, 22, hsl(345, 1.0, 0.97), hsl(345, 0.6, 0.72), sw=6)
    frame(out, "ui/input", 120, 84, 20, WHITE, hsl(30, 0.3, 0.6), sw=4, shine=False)
    tab(out, "ui/tab", hsl(35, 0.6, 0.93), hsl(30, 0.3, 0.55))
    bubble(out)
    gauge(out)
    particles(out)
    icons(out, sheet)
    menu_icons(out, sheet)
    howto.build(out, sheet)
    for name in ("ui/panel", "ui/panel_blue", "ui/button", "ui/button_blue", "ui/button_green", "ui/button_yellow", "ui/row",
                 "ui/slot", "ui/slot_pick", "ui/input", "ui/tab", "ui/fukidasi", "ui/fukidasi_tail", "ui/gauge_frame", "ui/gauge_onaka",
                 "ui/gauge_gokigen", "ui/gauge_fill", "particles/kirakira", "particles/hikari", "particles/hosi",
                 "particles/heart", "particles/wa"):
        sheet.icon("ui", name, name.split("/")[1])


def menu_icons(out, sheet):
    """Round badges for the hub's scene buttons: icons/menu_<scene word>."""
    import goods_food
    import goods_wear
    from svg import Canvas as C

    def badge(name, hue, draw):
        cv = C()
        cv.circle(64, 64, 60, fill=hsl(hue, 0.75, 0.9), stroke=hsl(hue, 0.4, 0.5), sw=5)
        draw(cv)
        out.text(f"icons/menu_{name}.svg", cv.svg(0, 0, 128, 128))
        sheet.icon("ui", f"icons/menu_{name}", f"menu_{name}")

    def sub(cv, draw, scale, dx=0, dy=0):
        inner = C()
        draw(inner)
        cv.raw(f'<g transform="translate({64 - 64 * scale + dx} {64 - 64 * scale + dy}) scale({scale})">' + "".join(inner.els) + "</g>")

    badge("gohan", 20, lambda cv: sub(cv, lambda c: goods_food.draw_food(c, "ringo"), 0.72))
    badge("kisekae", 345, lambda cv: cv.raw('<g transform="translate(64 64) scale(1.2)">' + _els(goods_wear.draw_accessory, "ribon_aka") + "</g>"))
    badge("moyougae", 120, lambda cv: cv.raw('<g transform="translate(64 70) scale(0.36)">' + _els(_interior, "sofa") + "</g>"))
    badge("tanken", 200, lambda cv: _compass(cv))
    badge("hozonko", 30, lambda cv: sub(cv, lambda c: goods_food.draw_sonota(c, "hozonko"), 0.7))
    badge("shop", 50, lambda cv: _bag(cv))
    badge("camera", 210, lambda cv: _camera(cv))
    badge("zukan", 280, lambda cv: _book(cv))
    badge("item", 35, lambda cv: cv.raw('<g transform="translate(62 62) scale(1.05)">' + _els(goods_wear.draw_accessory, "posetto") + "</g>"))
    badge("tango", 160, lambda cv: _speech(cv))
    badge("settei", 230, lambda cv: _gear(cv))


def _els(fn, name):
    from svg import Canvas as C
    c = C()
    fn(c, name)
    return "".join(c.els)


def _interior(c, name):
    import goods_room
    goods_room.draw_interior(c, name)


def _compass(cv):
    cv.circle(64, 64, 38, fill=WHITE, stroke=hsl(25, 0.45, 0.38), sw=6)
    cv.poly([(64, 30), (74, 64), (64, 98), (54, 64)], fill=hsl(0, 0.7, 0.62), stroke=hsl(0, 0.4, 0.38), sw=3)
    cv.poly([(64, 64), (74, 64), (64, 98), (54, 64)], fill=hsl(210, 0.4, 0.75))
    cv.circle(64, 64, 5, fill=hsl(45, 0.9, 0.6))


def _bag(cv):
    cv.path(Path().M(46, 46).Q(46, 22, 64, 22).Q(82, 22, 82, 46), stroke=hsl(30, 0.45, 0.38), sw=6)
    cv.path(Path().M(30, 44).L(98, 44).L(104, 104).L(24, 104).Z(), fill=hsl(345, 0.75, 0.72), stroke=hsl(345, 0.45, 0.38), sw=5)
    star(cv, 64, 74, 14, hsl(50, 1, 0.8), hsl(40, 0.6, 0.45), 3)


def _camera(cv):
    line = hsl(210, 0.4, 0.32)
    cv.rect(24, 42, 80, 56, 12, fill=hsl(200, 0.5, 0.8), stroke=line, sw=5)
    cv.rect(44, 32, 30, 14, 4, fill=hsl(200, 0.5, 0.8), stroke=line, sw=4)
    cv.circle(64, 70, 19, fill=WHITE, stroke=line, sw=5)
    cv.circle(64, 70, 10, fill=hsl(210, 0.5, 0.45))
    cv.circle(92, 52, 4, fill=hsl(50, 1, 0.65))


def _book(cv):
    line = hsl(280, 0.35, 0.35)
    cv.rect(30, 26, 68, 80, 8, fill=hsl(280, 0.45, 0.7), stroke=line, sw=5)
    cv.rect(38, 26, 8, 80, 2, fill=hsl(280, 0.4, 0.58))
    cv.rect(54, 42, 34, 22, 4, fill=WHITE, stroke=line, sw=3)
    heart(cv, 71, 53, 7, hsl(345, 0.8, 0.72))


def _speech(cv):
    line = hsl(160, 0.4, 0.3)
    cv.rect(22, 30, 84, 56, 22, fill=WHITE, stroke=line, sw=5)
    cv.poly([(44, 84), (40, 104), (62, 84)], fill=WHITE, stroke=line, sw=5)
    cv.rect(38, 80, 30, 8, 0, fill=WHITE)
    for x in (46, 64, 82):
        cv.circle(x, 58, 6, fill=hsl(160, 0.5, 0.55))


def _gear(cv):
    line = hsl(230, 0.3, 0.35)
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 40 if i % 2 == 0 else 30
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    cv.poly(pts, fill=hsl(230, 0.3, 0.75), stroke=line, sw=5)
    cv.circle(64, 64, 13, fill=WHITE, stroke=line, sw=5)
