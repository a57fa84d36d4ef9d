#!/usr/bin/env bash
# Checks the format, builds the game and runs every test: once plainly, once under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, then the
# sanitizer build in a real window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh test
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

echo "== Format (clang-format, .clang-format)"
bash scripts/check_format.sh

echo "== Plain build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMV_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
python3 scripts/check_assets.py build/assets
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== Sanitizer build and tests (address, undefined, leaks)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMV_SANITIZE=ON -DMV_BUILD_BENCH=OFF -DMV_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== Real window under the sanitizers"
# Xvfb renders nothing directly, so the window draws with SDL's software
# renderer; the grid15 road runs once more through SDL's GL renderer, which
# a display with a graphics driver uses.
bash scripts/window_road.sh main
SDL_RENDER_DRIVER=opengl bash scripts/window_road.sh grid15
