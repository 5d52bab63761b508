"""The four how-to pages under "button/": a picture and a short Japanese explanation, text drawn as outlines."""

import glyphs
from parts import INK, WHITE, heart, star
from svg import Canvas, Path, hsl

W, H = 760, 1000

PAGES = [
    ("saisyosetumei", "あそびかた", 345, [
        "フェアリーの おなかと きげんは",
        "じかんが たつと へっていきます。",
        "ごはんを あげたり なでたりして",
        "げんきに そだてて あげましょう。",
        "たべたものや おでかけ、なかよしどで",
        "しんかする すがたが かわります。",
    ]),
    ("kisekaesetumei", "きせかえ", 200, [
        "アクセサリを えらんで もういちど",
        "タップすると フェアリーに つきます。",
        "ドラッグで うごかし、1本ゆびで まわし、",
        "2本ゆびで 大きさを かえられます。",
        "「うえ」「した」で まえと うしろを",
        "きりかえ、さいごに 保存しましょう。",
    ]),
    ("moyougaesetumei", "もようがえ", 120, [
        "インテリアと かべがみで",
        "へやを かざりましょう。",
        "おいたものを タップすると、むきや",
        "かさなりや 固定を かえられます。",
        "おきにいりの へやは 10こまで",
        "保存して、いつでも よびだせます。",
    ]),
    ("camerasetumei", "カメラ", 40, [
        "フェアリーの しゃしんを とって",
        "アルバムに のこしましょう。",
        "とった しゃしんは",
        "おともだちに シェアできます。",
        "アクセサリや もようがえで",
        "とっておきの 一枚を！",
    ]),
]


def picture(cv, name, cx, cy):
    line = hsl(30, 0.35, 0.35)
    if name == "saisyosetumei":
        cv.path(Path().M(cx - 150, cy).Q(cx - 100, cy - 20, cx - 50, cy).Q(cx - 55, cy + 55, cx - 100, cy + 58).Q(cx - 145, cy + 55, cx - 150, cy).Z(),
                fill=WHITE, stroke=line, sw=6)
        cv.path(Path().M(cx - 146, cy - 2).Q(cx - 136, cy - 40, cx - 110, cy - 30).Q(cx - 96, cy - 50, cx - 78, cy - 32).Q(cx - 58, cy - 38, cx - 54, cy - 2).Z(),
                fill=WHITE, stroke=line, sw=5)
        heart(cv, cx + 100, cy + 10, 56, hsl(345, 0.85, 0.72), hsl(345, 0.5, 0.4), 6)
        star(cv, cx, cy - 20, 36, hsl(50, 1, 0.75), hsl(40, 0.6, 0.45), 5)
    elif name == "kisekaesetumei":
        col, l2 = hsl(345, 0.85, 0.75), hsl(345, 0.5, 0.42)
        cv.poly([(cx, cy), (cx - 120, cy - 60), (cx - 120, cy + 60)], fill=col, stroke=l2, sw=6)
        cv.poly([(cx, cy), (cx + 120, cy - 60), (cx + 120, cy + 60)], fill=col, stroke=l2, sw=6)
        cv.circle(cx, cy, 26, fill=hsl(345, 0.8, 0.68), stroke=l2, sw=6)
        star(cv, cx + 150, cy - 70, 22, hsl(50, 1, 0.8), hsl(40, 0.6, 0.45), 4)
    elif name == "moyougaesetumei":
        c, l2 = hsl(120, 0.45, 0.72), hsl(130, 0.35, 0.32)
        cv.rect(cx - 150, cy - 40, 300, 90, 30, fill=c, stroke=l2, sw=6)
        cv.rect(cx - 170, cy - 10, 50, 100, 22, fill=c, stroke=l2, sw=6)
        cv.rect(cx + 120, cy - 10, 50, 100, 22, fill=c, stroke=l2, sw=6)
        cv.rect(cx - 120, cy + 30, 240, 50, 16, fill=hsl(120, 0.4, 0.8), stroke=l2, sw=6)
        for dx in (-140, 140):
            cv.rect(cx + dx - 8, cy + 88, 16, 26, 4, fill=hsl(25, 0.45, 0.45), stroke=line, sw=4)
    else:
        c, l2 = hsl(200, 0.5, 0.8), hsl(210, 0.4, 0.32)
        cv.rect(cx - 150, cy - 70, 300, 180, 30, fill=c, stroke=l2, sw=6)
        cv.rect(cx - 60, cy - 100, 120, 40, 12, fill=c, stroke=l2, sw=6)
        cv.circle(cx, cy + 20, 62, fill=WHITE, stroke=l2, sw=6)
        cv.circle(cx, cy + 20, 40, fill=hsl(210, 0.5, 0.45))
        cv.circle(cx - 12, cy + 6, 12, fill=WHITE, opacity=0.8)
        cv.circle(cx + 110, cy - 40, 12, fill=hsl(50, 1, 0.7), stroke=l2, sw=4)


def build(out, sheet):
    font = glyphs.Font()
    for i, (name, title, hue, lines) in enumerate(PAGES):
        cv = Canvas()
        cv.rect(4, 4, W - 8, H - 8, 48, fill=hsl(35, 0.9, 0.97), stroke=hsl(hue, 0.35, 0.55), sw=8)
        cv.rect(40, 36, W - 80, 110, 40, fill=hsl(hue, 0.75, 0.86), stroke=hsl(hue, 0.35, 0.55), sw=5)
        d, w = glyphs.text_path(font, title, 0, 0, 64)
        d, w = glyphs.text_path(font, title, (W - w) / 2, 116, 64)
        cv.raw(f'<path d="{d}" fill="{INK}"/>')
        cv.circle(W / 2, 330, 170, fill=hsl(hue, 0.6, 0.93))
        picture(cv, name, W / 2, 330)
        for k, text in enumerate(lines):
            size = 38
            d, w = glyphs.text_path(font, text, 0, 0, size)
            if w > W - 100:  # a long line shrinks to fit the page
                size = size * (W - 100) / w
                d, w = glyphs.text_path(font, text, 0, 0, size)
            d, _ = glyphs.text_path(font, text, (W - w) / 2, 590 + k * 62, size)
            cv.raw(f'<path d="{d}" fill="{INK}"/>')
        # page dots
        for k in range(len(PAGES)):
            cv.circle(W / 2 - 60 + k * 40, H - 50, 10, fill=hsl(hue, 0.6, 0.6) if k == i else hsl(30, 0.2, 0.82))
        out.text(f"button/{name}.svg", cv.svg(0, 0, W, H))
        sheet.icon("ui", f"button/{name}", name)
