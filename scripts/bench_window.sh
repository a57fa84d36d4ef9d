#!/usr/bin/env bash
# The real window side by side with the LOVE peer, on one Xvfb 960x640 server:
# level 1 at rest, level 1 during a shot, level 1 with the aim held and level
# 15 at rest in the game's window (through the benchmark binary), the real
# game played through its menus (scripts/window_road.sh main, on a display of
# its own) for its peak memory, then the peer's level 1, one after the other,
# RUNS times. Prints CPU and wall per frame, peak resident memory, the ratios
# to the peer and each stretch's heap calls per frame (medians over the runs).
#
#   bash scripts/bench_window.sh              # FRAMES=300 RUNS=3
#   FRAMES=600 RUNS=5 LP_NUM_THREADS=1 bash scripts/bench_window.sh
#   SDL_RENDER_DRIVER=opengl bash scripts/bench_window.sh   # the game through SDL's GL renderer
set -euo pipefail
cd "$(dirname "$0")/.."
FRAMES=${FRAMES:-300}       # measured frames of each game stretch at rest
SHOT_FRAMES=${SHOT_FRAMES:-90}  # frames of the flight measured during the shot
AIM_FRAMES=${AIM_FRAMES:-90}    # frames measured with the aim held
PEER_FRAMES=${PEER_FRAMES:-900}
RUNS=${RUNS:-3}
PEER=${PEER:-../shared/peers/love-level1}
[ -d "$PEER" ] || PEER=/work/shared/peers/love-level1

need=()
command -v love >/dev/null || need+=(love)
command -v Xvfb >/dev/null || need+=(xvfb)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi
bash scripts/install_deps.sh test >/dev/null  # the menus road's X input and picture reading

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target game_bench morvane >/dev/null

out=$(mktemp -d)
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 960x640x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$out/display")"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# The real game, its peak memory measured by /usr/bin/time around it.
printf '#!/bin/sh\nexec /usr/bin/time -f "peak_rss_kb=%%M" -o "%s" "%s" "$@"\n' "$out/road-time" "$PWD/build/morvane" \
  >"$out/timed-morvane"
chmod +x "$out/timed-morvane"

road() {  # the menus road, as a player clicks through it (no pauses at random)
  bash scripts/window_road.sh main --game "$out/timed-morvane" --assets build/assets --jitter 0 >"$out/road.log" 2>&1 \
    || { echo "the menus road failed:"; tail -5 "$out/road.log"; exit 1; }
  echo "game-menus $(cat "$out/road-time")" >>"$out/results"
}

timed() {  # name, command...: the command's last "window" line, then its user, system, peak RSS and wall
  local name=$1; shift
  /usr/bin/time -f "time user=%U sys=%S peak_rss_kb=%M wall_s=%e" -o "$out/time" "$@" >"$out/stdout" 2>"$out/stderr" \
    || { echo "$name failed:"; cat "$out/stderr"; exit 1; }
  echo "$name $(grep -E '^(window|frames)' "$out/stdout" | tail -1) $(cat "$out/time")" >>"$out/results"
}

for r in $(seq "$RUNS"); do
  timed game-l1-rest ./build/game_bench --window 1 "$FRAMES" rest
  timed game-l1-shot ./build/game_bench --window 1 "$SHOT_FRAMES" shot
  timed game-l1-aim ./build/game_bench --window 1 "$AIM_FRAMES" aim
  timed game-l15-rest ./build/game_bench --window 15 "$FRAMES" rest
  road
  FRAMES=$PEER_FRAMES timed peer-l1 love "$PEER"
  echo "run $r of $RUNS done" >&2
done

PEER_FRAMES=$PEER_FRAMES python3 - "$out/results" <<'PY'
import os, re, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, rest = line.split(" ", 1)
    kv = dict(re.findall(r"(\w+)=([\d.]+)", rest))
    m = re.search(r"wall per frame ([\d.]+) ms", rest)
    if m: kv["wall_ms_per_frame"] = m.group(1)
    rows.setdefault(name, []).append({k: float(v) for k, v in kv.items()})
med = lambda name, key: statistics.median(r[key] for r in rows[name])
pf = float(os.environ["PEER_FRAMES"])
for r in rows["peer-l1"]:
    r["cpu_ms_per_frame"] = (r["user"] + r["sys"]) * 1000 / pf
peer_cpu, peer_rss = med("peer-l1", "cpu_ms_per_frame"), med("peer-l1", "peak_rss_kb") / 1024
stretches = ("game-l1-rest", "game-l1-shot", "game-l1-aim", "game-l15-rest")
print(f"{'':16}{'CPU ms/frame':>14}{'wall ms/frame':>15}{'peak RSS MB':>13}{'CPU vs peer':>13}{'RSS vs peer':>13}"
      f"{'new/frame':>11}{'malloc/frame':>14}{'file/frame':>12}")
for name in stretches + ("game-menus", "peer-l1"):
    rss = med(name, "peak_rss_kb") / 1024
    line = f"{name:16}"
    if name == "game-menus":
        line += f"{'':14}{'':15}{rss:13.1f}{'':13}{rss / peer_rss:13.2f}"
    else:
        cpu, wall = med(name, "cpu_ms_per_frame"), med(name, "wall_ms_per_frame")
        line += f"{cpu:14.2f}{wall:15.2f}{rss:13.1f}{cpu / peer_cpu:13.2f}{rss / peer_rss:13.2f}"
    if name in stretches:
        line += f"{med(name, 'news_per_frame'):11.2f}{med(name, 'mallocs_per_frame'):14.2f}{med(name, 'fs_per_frame'):12.2f}"
    print(line)
g = [r for n in stretches for r in rows[n]]
print(f"game loop: presents per frame {statistics.median(r['presents_per_frame'] for r in g):.2f}, "
      f"most presents in one loop turn {max(r['most_presents_in_a_turn'] for r in g):.0f}, "
      f"wake-ups per second {statistics.median(r['wakeups_per_s'] for r in g):.1f}")
print(f"medians of {len(rows['peer-l1'])} runs; game CPU is the measured stretch of the level, the peer's its whole run "
      f"((user + system) / {pf:.0f} frames); peak RSS of each whole process, game-menus the real game played "
      f"through its menus to level 1 and back")
PY
