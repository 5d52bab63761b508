#!/usr/bin/env bash
# Renders the contact sheets (all species, the eggs and title fairies, the colours, each goods category, the UI)
# into build/sheets/*.png with the game's SVG rasteriser. Needs python3 and the SDL2 development packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/sheets
cc -O2 -o build/sheets/contact_sheet tools/art/contact_sheet.c $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf) -lm
python3 tools/art/generate.py --sheets build/sheets/layout.txt
build/sheets/contact_sheet build/sheets/layout.txt
ls build/sheets/*.png
