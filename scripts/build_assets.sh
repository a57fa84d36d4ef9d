#!/usr/bin/env bash
# Builds the game's pictures and sounds.
#
#   bash scripts/build_assets.sh SRC_ASSETS_DIR OUT_DIR
#
# Every SVG under SRC_ASSETS_DIR/images/ becomes OUT_DIR/<same path>.png at its
# content size and OUT_DIR/<same path>@2x.png at twice that size; then
# SRC_ASSETS_DIR/make_sounds.sh synthesises the sounds into OUT_DIR.
# Outputs newer than their sources are kept, the rest are made in parallel.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 SRC_ASSETS_DIR OUT_DIR" >&2
    exit 2
fi
SRC=$1
OUT=$2

missing=()
for tool in rsvg-convert sox lame; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "build_assets: missing tool(s): ${missing[*]}" >&2
    echo "build_assets: install them with: apt-get install librsvg2-bin sox lame" >&2
    exit 1
fi
if [ ! -d "$SRC/images" ] || [ ! -f "$SRC/make_sounds.sh" ]; then
    echo "build_assets: $SRC has no images/ folder or no make_sounds.sh" >&2
    exit 1
fi

mkdir -p "$OUT"
# the sounds are made alongside the pictures
bash "$SRC/make_sounds.sh" "$OUT" &
sounds_pid=$!

JOBS=$(nproc 2>/dev/null || echo 4)

# List the rasterisations that are due as NUL-separated "zoom svg png" triples.
todo=$(mktemp)
trap 'rm -f "$todo"; kill "$sounds_pid" 2>/dev/null || true' EXIT
count=0
while IFS= read -r -d '' svg; do
    rel=${svg#"$SRC/images/"}
    base="$OUT/${rel%.svg}"
    for zoom in 1 2; do
        if [ "$zoom" = 1 ]; then png="$base.png"; else png="$base@2x.png"; fi
        if [ ! -f "$png" ] || [ "$svg" -nt "$png" ]; then
            printf '%s\0%s\0%s\0' "$zoom" "$svg" "$png" >>"$todo"
            count=$((count + 1))
        fi
    done
done < <(find "$SRC/images" -type f -name '*.svg' -print0)

if [ "$count" -gt 0 ]; then
    echo "build_assets: rasterising $count picture(s)"
    # shellcheck disable=SC2016
    xargs -0 -n 3 -P "$JOBS" sh -c '
        mkdir -p "$(dirname "$3")" &&
        rsvg-convert --zoom "$1" --format png --output "$3.tmp" "$2" &&
        mv "$3.tmp" "$3" || { echo "build_assets: failed on $2" >&2; rm -f "$3.tmp"; exit 255; }
    ' sh <"$todo"
fi

if ! wait "$sounds_pid"; then
    echo "build_assets: making the sounds failed" >&2
    exit 1
fi
