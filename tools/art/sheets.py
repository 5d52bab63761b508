"""Lays out the contact sheets for contact_sheet.c: fairies from their part sprites, as the rig places them."""

import os

import rig

# target hue (degrees) and saturation of the eight colours, for a preview before the species table has them
COLOURS = [("赤", 355, 1.0), ("青", 215, 1.0), ("黄", 52, 1.0), ("紫", 280, 1.0), ("緑", 125, 1.0), ("灰", None, 0.12),
           ("桃", 335, 0.85), ("橙", 28, 1.0)]


class Sheets:
    def __init__(self, read_table):
        self.read_table = read_table
        self.fairies = {}
        self.icons = {}

    def fairy(self, key, label, placed, oy, hue, group="species"):
        self.fairies.setdefault(group, []).append((key, label, placed, oy, hue))

    def icon(self, group, sprite, label):
        self.icons.setdefault(group, []).append((sprite, label))

    def _fairy(self, lines, res, placed, oy, cx, gy, scale, hue=0.0, sat=1.0):
        for sprite, order, lx, ly, dx, dy in sorted(placed.values(), key=lambda p: p[1]):
            if not sprite:
                continue
            px = lx * rig.PPU + dx
            py = oy - ly * rig.PPU + dy
            lines.append(f"img {os.path.join(res, sprite)}.svg {cx + px * scale:.1f} {gy + py * scale:.1f} {scale} {hue} {sat}")

    def write(self, path, res):
        out_dir = os.path.dirname(os.path.abspath(path))
        lines = []
        bg = "250 246 240"
        # every species
        cols, cw, ch, sc = 10, 170, 215, 0.62
        sp = self.fairies.get("species", [])
        rows = (len(sp) + cols - 1) // cols
        lines.append(f"sheet {out_dir}/species.png {cols * cw} {rows * ch} {bg}")
        for i, (key, label, placed, oy, hue) in enumerate(sp):
            x, y = (i % cols) * cw, (i // cols) * ch
            self._fairy(lines, res, placed, oy, x + cw / 2, y + ch - 30, sc)
            lines.append(f"text {x + cw // 2} {y + ch - 24} 14 {label}")
        # each family at full size
        for fam, first, last in (("umi", 1, 11), ("toge", 12, 24), ("piyo", 25, 39), ("powa", 40, 52), ("paka", 53, 67),
                                 ("gao", 68, 82)):
            items = [s for s in sp if first <= s[0] <= last]
            cols, cw, ch = 8, 270, 330
            rows = (len(items) + cols - 1) // cols
            lines.append(f"sheet {out_dir}/family_{fam}.png {cols * cw} {rows * ch} {bg}")
            for i, (key, label, placed, oy, hue) in enumerate(items):
                x, y = (i % cols) * cw, (i // cols) * ch
                self._fairy(lines, res, placed, oy, x + cw / 2, y + ch - 34, 1.0)
                lines.append(f"text {x + cw // 2} {y + ch - 28} 16 {label}")
        # eggs and title fairies
        eg = self.fairies.get("eggs", [])
        ic = self.icons.get("eggs", [])
        lines.append(f"sheet {out_dir}/eggs.png {6 * 200} 640 {bg}")
        for i, (key, label, placed, oy, hue) in enumerate(eg):
            self._fairy(lines, res, placed, oy, i * 200 + 100, 170, 1.0)
            lines.append(f"text {i * 200 + 100} 180 16 {label}")
        for i, (sprite, label) in enumerate(ic):
            x, y = (i % 6) * 200 + 100, 300 + (i // 6) * 170
            lines.append(f"img {os.path.join(res, sprite)}.svg {x} {y + 60} {0.55 if 'title' in sprite else 1.0} 0 1")
            lines.append(f"text {x} {y + 135} 14 {label}")
        # the eight colours on a few species of every family
        zukan = self.read_table("zukan_db") or []
        cells = {int(r[0]): r for r in zukan if r and r[0].isdigit()}
        picks = [1, 3, 9, 12, 16, 24, 25, 35, 39, 40, 50, 52, 53, 57, 67, 68, 72, 80]
        by_key = {key: (placed, oy, hue) for key, _l, placed, oy, hue in sp}
        cw2, ch2, sc2 = 120, 160, 0.45
        lines.append(f"sheet {out_dir}/colours.png {cw2 * 9} {ch2 * len(picks)} {bg}")
        for r, n in enumerate(picks):
            if n not in by_key:
                continue
            placed, oy, base = by_key[n]
            for c in range(9):
                if c == 0:
                    hue, sat, name = 0.0, 1.0, "なし"
                else:
                    name = COLOURS[c - 1][0]
                    row = cells.get(n)
                    if row and len(row) > 21:
                        hue, sat = float(row[6 + c - 1]), float(row[14 + c - 1])
                    else:
                        t, sat = COLOURS[c - 1][1], COLOURS[c - 1][2]
                        hue = 0.0 if t is None else ((t - base + 180) % 360) - 180
                x, y = c * cw2, r * ch2
                self._fairy(lines, res, placed, oy, x + cw2 / 2, y + ch2 - 22, sc2, hue, sat)
                lines.append(f"text {x + cw2 // 2} {y + ch2 - 20} 12 {n} {name}")
        # icons and goods, one sheet per group
        for group, items in self.icons.items():
            if group == "eggs":
                continue
            cols, cw, ch = 8, 150, 170
            rows = (len(items) + cols - 1) // cols
            lines.append(f"sheet {out_dir}/{group}.png {cols * cw} {max(1, rows) * ch} {bg}")
            for i, (sprite, label) in enumerate(items):
                x, y = (i % cols) * cw, (i // cols) * ch
                lines.append(f"fit {os.path.join(res, sprite)}.svg {x + cw / 2} {y + 70} 130 130")
                lines.append(f"text {x + cw // 2} {y + 140} 13 {label}")
        # every species at its y with the bubble of a four-row line where the home scene puts it (facing left:
        # 0.5 to the left, 1.5 up, the tail 0.3 back toward the fairy): the bubble must clear every head
        bp = 64  # pixels per world unit
        bw, bh, top = 190, 320, 0.0  # a cell shows world y from top down to the floor at -4.5, then the name
        lines.append(f"sheet {out_dir}/bubbles.png {10 * bw} {9 * bh} {bg}")
        for i, (key, label, placed, oy, hue) in enumerate(sp):
            x0, y0 = (i % 10) * bw, (i // 10) * bh
            y = float((cells.get(key) or [0] * 6)[5] or -3.6)
            cx = x0 + bw / 2 + 0.25 * bp
            cy = lambda wy_: y0 + (top - wy_) * bp + 14
            self._fairy(lines, res, placed, oy, cx, cy(y) - oy * bp / 128, bp / 128)
            height = 0.7 + 0.25 * 4
            lines.append(f"fit {res}/ui/fukidasi.svg {cx - 0.5 * bp:.1f} {cy(y + 1.5):.1f} {bp * 3} {height * bp:.1f}")
            tail_top = y + 1.5 - height / 2 + 0.04
            lines.append(f"img {res}/ui/fukidasi_tail.svg {cx - 0.2 * bp:.1f} {cy(tail_top - 0.2):.1f} {bp / 100} 0 1")
            lines.append(f"text {x0 + bw // 2} {cy(-4.5) + 4:.0f} 13 {label}")
        # the home scene at 540 x 960: wallpaper, two room objects, a fairy at its species y, its bubble
        ppu = 96  # screen pixels per world unit at 540 x 960
        wx = lambda x: 270 + x * ppu
        wy = lambda y: 480 - y * ppu
        for i, (n, wall) in enumerate(((27, "haikei1"), (72, "haikei7"), (9, "haikei2"))):
            lines.append(f"sheet {out_dir}/room{i + 1}.png 540 960 0 0 0")
            lines.append(f"img {res}/kabegami/{wall}.svg 270 480 0.75 0 1")
            lines.append(f"img {res}/interior/sofa.svg {wx(-1.3)} {wy(-3.7)} 0.75 0 1")
            lines.append(f"img {res}/interior/ranpu.svg {wx(1.7)} {wy(-3.8)} 0.75 0 1")
            lines.append(f"img {res}/interior/mado.svg {wx(1.2)} {wy(0.5)} 0.75 0 1")
            placed, oy, _h = by_key[n]
            y = float((cells.get(n) or [0] * 6)[5] or -3.6)
            # the rig origin sits at (0.3, y); figure pixels are 1/128 unit
            self._fairy(lines, res, placed, oy, wx(0.3), wy(y) - oy * ppu / 128, ppu / 128)
            lines.append(f"fit {res}/ui/fukidasi.svg {wx(0.8)} {wy(y + 1.5)} 220 90")
            lines.append(f"img {res}/gohan/ringo.svg {wx(-0.6)} {wy(-4.4)} 0.5 0 1")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
