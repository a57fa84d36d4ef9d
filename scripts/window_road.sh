#!/usr/bin/env bash
# Plays the sanitizer build of the game (build-asan/morvane, made by the
# sanitizer section of scripts/test.sh) in a real window on an Xvfb display of
# its own, with a fresh documents folder and real X input, along one road:
#   main    loading, menu, every skin, Select, Play, Stage 1, the grid, level 1
#           (cutscene skipped), a shot, tap, pause, the leave alert answered
#           by Cancel and by Escape, resume, restart, the end panel, Menu; a
#           level again, pause, the alert's Yes; then the window is closed
#   skins   menu, Characters, the skin screens flicked right and left
#   grid15  a store with fifteen levels open, Play, Stage 1, the grid, level 15
# It fails on a sanitizer report (at exit too), on an exit other than by closing
# the window, and on a screen that does not come in time (its screenshot kept).
#   bash scripts/window_road.sh [main|skins|grid15] [--keep] [--seed N] [-v] [--help]
# Many runs at once, each on a display of its own (at most 6 at once on a shared machine):
#   bash scripts/window_road.sh skins --runs 50 --jobs 6
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's own python3: the python3-xlib and python3-pil that install_deps.sh
# installs are for it, not for another python3 that may come first on PATH.
exec /usr/bin/python3 scripts/window_road.py "$@"
