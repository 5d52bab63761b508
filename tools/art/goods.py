"""Every good the tables name: the tables are the one list of sprites (column 2 of each)."""

import glyphs
import outline
import goods_food
import goods_room
import goods_wear
import rig
from svg import Canvas, hsl

TABLES = [("gohan_db", "gohan"), ("acce_db", "accessories"), ("interior_db", "interior"), ("kabegami_db", "kabegami"),
          ("sonota_db", "sonota")]


def gift(c, label, cx, cy, half, hue):
    """A present with the good's first letter: for a row the generator has no picture for yet."""
    s = half / 64
    c.rect(cx - 46 * s, cy - 30 * s, 92 * s, 78 * s, 10 * s, fill=hsl(hue, 0.7, 0.8), stroke=hsl(hue, 0.45, 0.36), sw=4 * s)
    c.rect(cx - 52 * s, cy - 44 * s, 104 * s, 22 * s, 8 * s, fill=hsl(hue, 0.7, 0.72), stroke=hsl(hue, 0.45, 0.36), sw=4 * s)
    c.rect(cx - 8 * s, cy - 44 * s, 16 * s, 92 * s, 3 * s, fill=hsl(hue + 180, 0.6, 0.72))
    if label:
        font = glyphs.Font()
        d, w = glyphs.text_path(font, label[0], 0, 0, 40 * s)
        d, _ = glyphs.text_path(font, label[0], cx - w / 2 - 18 * s, cy + 34 * s, 40 * s)
        c.raw(f'<path d="{d}" fill="{hsl(hue, 0.45, 0.3)}"/>')


def build(out, read_table, sheet):
    for table, folder in TABLES:
        rows = read_table(table) or []
        for r in rows:
            if len(r) < 3 or not r[2]:
                continue
            name, label = r[2], r[1]
            c = Canvas()
            if folder in ("gohan", "sonota"):
                ok = (goods_food.draw_food if folder == "gohan" else goods_food.draw_sonota)(c, name)
                if not ok:
                    gift(c, label, 64, 64, 64, 30 if folder == "gohan" else 200)
                out.text(f"{folder}/{name}.svg", c.svg(0, 0, 128, 128))
            elif folder == "accessories":
                half = goods_wear.draw_accessory(c, name)
                if half is None:
                    half = 40
                    gift(c, label, 0, 0, half, 330)
                out.text(f"{folder}/{name}.svg", c.svg(-half, -half, 2 * half, 2 * half))
                out.sidecar(f"{folder}/{name}", outline=outline.outline(c, -half, -half, 2 * half, 2 * half))
            elif folder == "interior":
                half = goods_room.draw_interior(c, name)
                if half is None:
                    half = 80
                    gift(c, label, 0, 0, half, 120)
                out.text(f"{folder}/{name}.svg", c.svg(-half, -half, 2 * half, 2 * half))
                out.sidecar(f"{folder}/{name}", outline=outline.outline(c, -half, -half, 2 * half, 2 * half))
            else:
                if not goods_room.draw_kabegami(c, name):
                    c.rect(0, 0, goods_room.WW, goods_room.WH, 0, fill=hsl(35, 0.5, 0.9))
                    gift(c, label, goods_room.WW / 2, goods_room.WH / 2, 200, 35)
                out.text(f"{folder}/{name}.svg", c.svg(0, 0, goods_room.WW, goods_room.WH))
            sheet.icon(folder, f"{folder}/{name}", f"{r[0]} {label}")
    # worn on the rig: the same 1/128 scale as the fairy's parts
    out.json("accessories/_folder.sprite.json", {"ppu": rig.PPU})
    out.json("interior/_folder.sprite.json", {"ppu": rig.PX_PER_UNIT})
    out.json("kabegami/_folder.sprite.json", {"ppu": rig.PX_PER_UNIT})
