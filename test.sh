#!/usr/bin/env bash
# Installs what the tests need, builds the game and its tests twice (plain, then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole suite in both builds. The sanitized build uses clang, so
# that its fuzz targets link libFuzzer and each fuzzes for a short time besides replaying its corpus.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh --tests
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"
  shift
  echo "== ${dir}"
  cmake -S . -B "build/${dir}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
  cmake --build "build/${dir}" -j "${jobs}"
  ctest --test-dir "build/${dir}" -j "${jobs}" --output-on-failure --timeout 300
}

run_suite test
sanitized=(-DBLOOMHOLLOW_SANITIZE=ON)
if command -v clang++ > /dev/null; then
  sanitized+=(-DCMAKE_CXX_COMPILER=clang++ -DBLOOMHOLLOW_FUZZ=ON)
fi
run_suite asan "${sanitized[@]}"
