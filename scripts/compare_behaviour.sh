#!/usr/bin/env bash
# Tells whether two revisions of the game behave alike, headless:
#
#   bash scripts/compare_behaviour.sh BEFORE_REV [AFTER_REV|worktree] [--keep DIR]
#
# AFTER defaults to the working tree as it is now (tracked and untracked files
# that git does not ignore). Each side is unpacked into a folder of its own
# (git archive; the working tree is copied), built there (RelWithDebInfo,
# Ninja, no benchmarks; only the soak and the trace producer) and traced with
# SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy into SIDE/trace:
#   soak/     the soak's trace (MV_SOAK_TRACE=1) and report for each seed CTest
#             runs it with, each seed alone, with CTest's touches
#   shots/    the kept winning shots of every level at two hover phases (runs 0
#             and 12 of the bob cycle): each console line (breaks and
#             knock-outs with their forces), scene change, score, round state
#             and piece by frame, the sounds and service calls, the saved
#             files, and the end panels and grid as pictures
#   scenes/   every scene 0.5 s and 1.5 s after it is entered, a level also
#             after a shot, as PNG
# Then the two traces are compared file by file, pictures byte for byte. It
# exits 0 when they are the same, 1 when they differ (the differences are
# listed), 2 when a side cannot be built or traced.
#
# The trace producer is tools/behaviour_trace.cpp with tools/behaviour_trace.cmake.
# Both sides run the same producer: the AFTER side's (or, when it has none,
# this checkout's) is copied into the BEFORE side, and included at the end of
# a CMakeLists.txt that does not include it yet, so that an older revision
# without it can be traced too. It uses only what both revisions have.
#
# --keep DIR keeps the sources, builds and traces in DIR and reuses them in the
# next run (a revision is unpacked once, the working tree copied again and
# built incrementally); without it everything goes in a temporary folder that
# is removed at the end. MV_COMPARE_JOBS (default 6) sets the parallel jobs.
set -euo pipefail

usage() { echo "usage: bash scripts/compare_behaviour.sh BEFORE_REV [AFTER_REV|worktree] [--keep DIR]" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && git rev-parse --show-toplevel)
jobs=${MV_COMPARE_JOBS:-6}
runs=(0 12)
before="" after="" keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --keep) [ $# -ge 2 ] || usage; keep=$2; shift 2 ;;
        -h|--help) sed -n '2,33p' "$0"; exit 0 ;;
        -*) usage ;;
        *) if [ -z "$before" ]; then before=$1; elif [ -z "$after" ]; then after=$1; else usage; fi; shift ;;
    esac
done
[ -n "$before" ] || usage
after=${after:-worktree}

start=$(date +%s)
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    work=$(cd "$keep" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/mv-compare.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi

# The side's folder name: one a revision, so that --keep can reuse it.
sideKey() {
    if [ "$2" = worktree ]; then echo "$1-worktree"; else echo "$1-$(git -C "$root" rev-parse --short=12 "$2^{commit}")"; fi
}

# Unpacks a revision (once) or copies the working tree (each time) into SRC.
unpack() {
    local rev=$1 src=$2
    if [ "$rev" = worktree ]; then
        rm -rf "$src" && mkdir -p "$src"
        (cd "$root" && git ls-files -z -co --exclude-standard --deduplicate |
            while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$src"
    elif [ ! -f "$src/.unpacked" ]; then
        rm -rf "$src" && mkdir -p "$src"
        git -C "$root" archive "$rev^{commit}" | tar -xf - -C "$src"
        touch "$src/.unpacked"
    fi
}

# The producer both sides run: the AFTER side's, else this checkout's.
producerFrom() {
    if [ -f "$1/tools/behaviour_trace.cpp" ] && [ -f "$1/tools/behaviour_trace.cmake" ]; then echo "$1"; else echo "$root"; fi
}

# Puts the producer into SRC (leaving a file that is already the same alone,
# so that a kept build stays up to date) and includes it in the build.
plantProducer() {
    local from=$1 src=$2 f
    for f in tools/behaviour_trace.cpp tools/behaviour_trace.cmake; do
        cmp -s "$from/$f" "$src/$f" || cp "$from/$f" "$src/$f"
    done
    grep -q 'behaviour_trace.cmake' "$src/CMakeLists.txt" ||
        printf '\ninclude(tools/behaviour_trace.cmake)\n' >> "$src/CMakeLists.txt"
}

build() {
    local dir=$1
    echo "== building $(basename "$dir")"
    if ! { cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMV_BUILD_BENCH=OFF &&
           cmake --build "$dir/build" -j "$jobs" --target game_soak behaviour_trace; } > "$dir/build.log" 2>&1; then
        tail -30 "$dir/build.log" >&2
        echo "$(basename "$dir") does not build (log: $dir/build.log)" >&2
        exit 2
    fi
}

# One task of a trace, run by xargs: soak SEED | shots RUN | scenes NAME...
task() {
    local build=$1 trace=$2 kind=$3
    shift 3
    case "$kind" in
        soak)
            local seed=$1
            MV_SOAK_TRACE=1 "$build/game_soak" --seeds "$seed" "${SOAK_ARGS[@]}" --jobs 1 \
                > "$trace/soak/seed-$seed.out" 2> "$trace/soak/seed-$seed.trace" && rc=0 || rc=$?
            echo "exit $rc" >> "$trace/soak/seed-$seed.out" ;;
        shots) "$build/behaviour_trace" shots "$1" "$trace/shots" ;;
        scenes) "$build/behaviour_trace" scenes "$trace/scenes" "$@" ;;
    esac
}

# The soak's arguments in CTest, one a line.
soakCommand() {
    ctest --test-dir "$1" --show-only=json-v1 | python3 -c '
import json, sys
tests = [t for t in json.load(sys.stdin)["tests"] if t["name"].startswith("Soak.")]
print("\n".join(tests[0]["command"][1:]) if tests else "")'
}

# Seeds as the soak reads them: "1-24", "1,5,9".
expandSeeds() {
    local part
    IFS=',' read -ra parts <<< "$1"
    for part in "${parts[@]}"; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}

trace() {
    local dir=$1 build=$1/build trace=$1/trace
    echo "== tracing $(basename "$dir")"
    rm -rf "$trace" "$dir/tmp" && mkdir -p "$trace/soak" "$trace/shots" "$trace/scenes" "$dir/tmp"
    local args seeds="" a
    mapfile -t args < <(soakCommand "$build")
    SOAK_ARGS=()
    for ((a = 0; a < ${#args[@]}; a++)); do
        case "${args[a]}" in
            --seeds) seeds=${args[a + 1]}; a=$((a + 1)) ;;
            --jobs) a=$((a + 1)) ;;
            --require-all-scenes) ;;  # a property of all seeds together; each report lists its scenes
            *) SOAK_ARGS+=("${args[a]}") ;;
        esac
    done
    [ -n "$seeds" ] || { echo "no soak seeds in CTest of $(basename "$dir")" >&2; exit 2; }
    {
        for s in $(expandSeeds "$seeds"); do echo "soak $s"; done
        for r in "${runs[@]}"; do echo "shots $r"; done
        "$build/behaviour_trace" names | xargs -n 8 echo scenes
    } > "$dir/tasks"
    export -f task
    export SOAK_ARGS_TEXT="${SOAK_ARGS[*]}"
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TMPDIR="$dir/tmp" \
        xargs -P "$jobs" -L 1 bash -c 'SOAK_ARGS=($SOAK_ARGS_TEXT); task "$0" "$@"' "$build" "$trace" < "$dir/tasks"; then
        echo "the trace of $(basename "$dir") failed" >&2
        exit 2
    fi
}

beforeDir="$work/$(sideKey before "$before")"
afterDir="$work/$(sideKey after "$after")"
unpack "$before" "$beforeDir/src"
unpack "$after" "$afterDir/src"
from=$(producerFrom "$afterDir/src")
plantProducer "$from" "$beforeDir/src"
plantProducer "$from" "$afterDir/src"
if ! cmp -s "$beforeDir/src/tests/fixtures/winning_shots.tsv" "$afterDir/src/tests/fixtures/winning_shots.tsv"; then
    echo "note: the kept winning shots differ between the two sides; the shots and the soak play them"
fi
build "$beforeDir"
build "$afterDir"
trace "$beforeDir"
trace "$afterDir"

echo "== comparing $before with $after"
status=0
differing=$(diff -rq "$beforeDir/trace" "$afterDir/trace" 2>&1) || status=1
if [ $status -ne 0 ]; then
    echo "$differing" | sed "s|$beforeDir/trace/|before:|g; s|$afterDir/trace/|after:|g"
    # The first lines that differ of a few text files, the level play first.
    texts=$(echo "$differing" | grep -E '^Files .*\.(txt|out|trace) and ' || true)
    { grep 'shots-run' <<< "$texts" || true; grep -v 'shots-run' <<< "$texts" || true; } |
        head -6 | while read -r _ a _ b _; do
        [ -n "$a" ] || continue
        echo "--- $(basename "$(dirname "$a")")/$(basename "$a")"
        diff "$a" "$b" | head -12 || true
    done
    echo "DIFFERENT: $before and $after do not behave alike ($(($(date +%s) - start)) s)"
else
    echo "SAME: $(find "$beforeDir/trace" -type f | wc -l) trace files alike ($(($(date +%s) - start)) s)"
fi
exit $status
