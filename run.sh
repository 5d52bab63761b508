#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it. Arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBLOOMHOLLOW_TESTS=OFF > /dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/app/bloomhollow "$@"
