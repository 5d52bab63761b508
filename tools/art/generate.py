#!/usr/bin/env python3
"""Generates the game's art and sounds under resources/ (deterministic; the output is committed).

    python3 tools/art/generate.py            # write everything
    python3 tools/art/generate.py --sheets   # also lay out the contact sheets (see contact_sheets.sh)
    python3 tools/art/generate.py --check    # generate into a temporary folder, compare with resources/
"""

import argparse
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import eggs  # noqa: E402
import goods  # noqa: E402
import rig  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import cast  # noqa: E402
import ui  # noqa: E402
from svg import Canvas, Output  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")


def read_table(name):
    """Rows of resources/database/<name>.csv split as the game splits them (no quoting), header dropped."""
    path = os.path.join(RES, "database", name + ".csv")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    rows = [line.split(",") for line in re.split(r"[\r\n]+", text) if line]
    return rows[1:]


def read_base_hues():
    """{trigger: hue} from resources/database/base_hues.txt ("trigger hue" per line, # comments)."""
    path = os.path.join(RES, "database", "base_hues.txt")
    hues = {}
    if not os.path.exists(path):
        return hues
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) == 2:
                hues[words[0]] = float(words[1])
    return hues


def species_rows():
    """(number, trigger, name, y) for the 82 species; placeholders until the species table exists."""
    rows = read_table("zukan_db")
    out = {}
    if rows:
        for r in rows:
            if len(r) > 5 and r[0].strip().isdigit():
                out[int(r[0])] = (r[2], r[1], float(r[5]))
    return {n: out.get(n, (f"sp{n:02d}", f"sp{n:02d}", -3.6)) for n in range(1, 83)}


def build_fairies(out, sheet):
    table = cast.species_table()
    rows = species_rows()
    hues = read_base_hues()
    looks = []
    for n, fam, stage, theme in table:
        trig, name, y = rows[n]
        hue = hues.get(trig, cast.default_hue(fam, stage, theme))
        fig = cast.draw_species(fam, stage, theme, hue)
        oy = rig.origin_for(y)
        placed = rig.cut(out, fig, f"kyara/{n:02d}", oy)
        looks.append((trig, rig.look_clip(placed)))
        sheet.fairy(n, f"{n} {name}", placed, oy, hue)
    # eggs: the body alone, wobbling about its middle
    egg_looks = []
    # an egg's name is no species of the table, and the game reads such a fairy's y from row 2
    oy = rig.origin_for(rows[2][2])
    for egg_name, flag, fam in rig.EGG_BOOLS:
        cv = eggs.draw_egg(fam)
        sprite = f"kyara/egg_{fam}"
        cy = -eggs.EGG_H / 2
        hw, hh = eggs.EGG_W + 3, eggs.EGG_H / 2 + 3
        out.text(sprite + ".svg", cv.svg(-hw, cy - hh, 2 * hw, 2 * hh))
        placed = {"body": (sprite, 0, 0.0, -(cy - oy) / rig.PPU, 0.0, 0.0)}
        wobble = [rig.rot("body", (0, 0), (0.12, 8), (0.3, -8), (0.45, 4), (0.55, 0), (1.0, 0))]
        egg_looks.append((flag, f"egg_{fam}", rig.look_clip(placed, wobble)))
        sheet.fairy(egg_name, egg_name, placed, oy, None, group="eggs")
        # the icon of the egg choice and the lists
        out.text(f"icons/{egg_name}.svg", cv.svg(-64, -124, 128, 128))
        sheet.icon("eggs", f"icons/{egg_name}", egg_name)
    out.json("kyara/_folder.sprite.json", {"ppu": rig.PPU})
    # the fairy object's own sprite: invisible, it only gives "kyara" a touch area of 1.5 x 2 units
    hit = Canvas()
    hit.rect(0, 0, 192, 256, 40, fill="#ffffff", opacity=0.0)
    out.text("kyara/hit.svg", hit.svg(0, 0, 192, 256))
    rig.write_controller(out, rig.controller(egg_looks, looks))
    # title fairies: one grown fairy of each family, drawn whole, standing on their pivot
    for i, n in enumerate((3, 14, 27, 42, 55, 70), start=1):
        _n, fam, stage, theme = table[n - 1]
        hue = hues.get(rows[n][0], cast.default_hue(fam, stage, theme))
        fig = cast.draw_species(fam, stage, theme, hue)
        cv, (x, y, w, h) = rig.composite(fig)
        out.sprite(f"title/fairy{i}", cv, x, y, w, -y)
        sheet.icon("eggs", f"title/fairy{i}", f"title {i}")
    out.json("title/_folder.sprite.json", {"ppu": rig.PX_PER_UNIT, "pivot": [0.5, 0.0]})


def generate(root):
    """Writes everything under root (the tables are always read from resources/); returns the Output."""
    out = Output(root)
    sheet = sheets.Sheets(read_table)
    build_fairies(out, sheet)
    ui.build(out, sheet)
    goods.build(out, read_table, sheet)
    sounds.build(out)
    return out, sheet


def differences(generated_root, written):
    """The written files whose bytes differ from the committed ones under resources/ (missing ones too)."""
    out = []
    for rel in sorted(written):
        committed = os.path.join(RES, rel)
        if not os.path.exists(committed):
            out.append(f"{rel}: not in resources/")
            continue
        with open(os.path.join(generated_root, rel), "rb") as a, open(committed, "rb") as b:
            if a.read() != b.read():
                out.append(f"{rel}: differs")
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sheets", help="write the contact-sheet layout to this file")
    ap.add_argument("--check", action="store_true",
                    help="generate into a temporary folder and fail when resources/ differs from it")
    args = ap.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            out, _ = generate(tmp)
            wrong = differences(tmp, out.written)
        for line in wrong:
            print(line)
        if wrong:
            print(f"{len(wrong)} of {len(out.written)} files differ: run tools/art/generate.py and commit")
            sys.exit(1)
        print(f"{len(out.written)} files as committed")
        return
    out, sheet = generate(RES)
    if args.sheets:
        sheet.write(args.sheets, RES)
    print(f"{len(out.written)} files")


if __name__ == "__main__":
    main()
