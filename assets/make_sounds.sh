#!/usr/bin/env bash
# Synthesises the game's sounds with sox (and lame for the two cutscene tracks).
#
#   bash assets/make_sounds.sh OUT_DIR     make every sound that is missing or older than this script
#   bash assets/make_sounds.sh --list      print the sound file names, one a line
#
# Effects are 44.1 kHz mono 16-bit WAV files; the cutscene tracks are MP3s as
# long as their cutscenes (7 s and 10.5 s). Every recipe is our own.
set -euo pipefail

SOUNDS=(tapsound.wav impact.wav ghostpoof.wav monsterpoof.wav wee.wav blastoff.wav
        newround.wav youwin.wav youlose.wav startSound.mp3 endSound.mp3)

if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${SOUNDS[@]}"
    exit 0
fi
if [ $# -ne 1 ]; then
    echo "usage: $0 OUT_DIR | --list" >&2
    exit 2
fi
for tool in sox lame; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make_sounds: $tool is missing (apt-get install sox lame)" >&2
        exit 1
    fi
done

OUT=$1
SELF="${BASH_SOURCE[0]}"
mkdir -p "$OUT"

due=()
for s in "${SOUNDS[@]}"; do
    if [ ! -s "$OUT/$s" ] || [ "$SELF" -nt "$OUT/$s" ]; then
        due+=("$s")
    fi
done
[ ${#due[@]} -eq 0 ] && exit 0
echo "make_sounds: making ${due[*]}"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

FMT=(-r 44100 -c 1 -b 16)
# sox in repeatable mode, so the noise of every build is the same
SOX=(sox -R -V1)

# hz MIDI_NOTE -> frequency
hz() { awk -v m="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((m - 69) / 12) }'; }

# note FILE SECONDS WAVE MIDI [extra effects...]: one plucked or shaped note;
# the word END in the effects stands for the note's length
note() {
    local file=$1 len=$2 wave=$3 midi=$4
    shift 4
    local fx=() a
    for a in "$@"; do
        if [ "$a" = END ]; then fx+=("$len"); else fx+=("$a"); fi
    done
    set -- "${fx[@]}"
    if [ "$midi" = "-" ]; then
        "${SOX[@]}" -n "${FMT[@]}" "$file" trim 0 "$len"
    else
        "${SOX[@]}" -n "${FMT[@]}" "$file" synth "$len" "$wave" "$(hz "$midi")" "$@"
    fi
}

# melody OUT WAVE "midi:seconds ..." [extra effects per note...]
melody() {
    local out=$1 wave=$2 notes=$3
    shift 3
    local parts=() i=0 item
    for item in $notes; do
        local m=${item%%:*} l=${item##*:}
        note "$TMP/m_$i.wav" "$l" "$wave" "$m" "$@"
        parts+=("$TMP/m_$i.wav")
        i=$((i + 1))
    done
    "${SOX[@]}" "${parts[@]}" "$out"
}

# chord OUT SECONDS WAVE MIDI... : notes sounding together
chord() {
    local out=$1 len=$2 wave=$3
    shift 3
    local parts=() m
    for m in "$@"; do
        note "$TMP/c_$m.wav" "$len" "$wave" "$m" fade q 0.05 "$len" 0.3
        parts+=("$TMP/c_$m.wav")
    done
    if [ ${#parts[@]} -eq 1 ]; then cp "${parts[0]}" "$out"; else "${SOX[@]}" -m "${parts[@]}" "$out"; fi
}

make_tapsound() {   # a short wooden click
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth 0.07 sine 1900-700 synth 0.07 pinknoise mix \
        fade q 0.001 0.07 0.06 highpass 300 gain -n -4
}

make_impact() {     # a dull thud: falling low tone and a burst of rumble
    "${SOX[@]}" -n "${FMT[@]}" "$1" synth 0.32 sine 140-40 synth 0.32 brownnoise mix \
        fade q 0.002 0.32 0.29 lowpass 1200 overdrive 6 gain -n -2
}

make_ghostpoof() {  # an airy puff with a soft falling "whoo"
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/air.wav" synth 0.6 pinknoise fade h 0.02 0.6 0.5 bandpass 1400 0.8 tremolo 14 40
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/whoo.wav" synth 0.6 sine 700-260 fade q 0.05 0.6 0.45 gain -6
    "${SOX[@]}" -m "$TMP/air.wav" "$TMP/whoo.wav" "$1" reverb 40 gain -n -3
}

make_monsterpoof() { # a squelchy comic "blorp" that drops away
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/blorp.wav" synth 0.45 square 380-95 tremolo 26 70 lowpass 1800 fade q 0.005 0.45 0.3
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/pop.wav" synth 0.08 whitenoise fade q 0.001 0.08 0.07 lowpass 3000 gain -8
    "${SOX[@]}" -m "$TMP/blorp.wav" "$TMP/pop.wav" "$1" gain -n -3
}

make_wee() {        # a rising slide whistle
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/w1.wav" synth 0.8 sine 480-1450 tremolo 9 30 fade q 0.04 0.8 0.25
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/w2.wav" synth 0.8 sine 960-2900 tremolo 9 30 fade q 0.04 0.8 0.25 gain -14
    "${SOX[@]}" -m "$TMP/w1.wav" "$TMP/w2.wav" "$1" reverb 20 gain -n -3
}

make_blastoff() {   # a jet whoosh over a rising rumble
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/jet.wav" synth 0.9 whitenoise lowpass 2500 flanger 0 6 0 80 4 sine 25 \
        fade q 0.03 0.9 0.5
    "${SOX[@]}" -n "${FMT[@]}" "$TMP/rise.wav" synth 0.9 sawtooth 70-260 lowpass 600 fade q 0.05 0.9 0.5 gain -4
    "${SOX[@]}" -m "$TMP/jet.wav" "$TMP/rise.wav" "$1" gain -n -3
}

make_newround() {   # a quick rising chime: the next ghost is up
    melody "$TMP/nr.wav" pluck "72:0.09 76:0.09 79:0.09 84:0.3" lowpass 5000
    "${SOX[@]}" "$TMP/nr.wav" "$1" reverb 35 gain -n -3
}

make_youwin() {     # a little brass fanfare
    melody "$TMP/fan.wav" square "67:0.12 72:0.12 76:0.12 79:0.24 76:0.12 79:0.7" \
        lowpass 2400 fade q 0.01 END 0.06
    chord "$TMP/pad.wav" 1.42 sawtooth 60 64 67
    "${SOX[@]}" "$TMP/pad.wav" "$TMP/pad2.wav" lowpass 1200 gain -10
    "${SOX[@]}" -m "$TMP/fan.wav" "$TMP/pad2.wav" "$1" reverb 30 fade t 0 1.42 0.3 gain -n -3
}

make_youlose() {    # "wah wah wah waaah"
    melody "$TMP/sad.wav" sawtooth "67:0.36 66:0.36 65:0.36" lowpass 1100 tremolo 5 20 fade q 0.03 END 0.12
    note "$TMP/last.wav" 1.1 sawtooth 64 lowpass 1000 tremolo 6 45 fade q 0.03 1.1 0.6
    "${SOX[@]}" "$TMP/sad.wav" "$TMP/last.wav" "$1" reverb 30 gain -n -3
}

# track OUT SECONDS: mixes $TMP/mel.wav and $TMP/bass.wav, trims to the length and encodes MP3
track() {
    local out=$1 len=$2
    "${SOX[@]}" -m -v 1 "$TMP/mel.wav" -v 0.8 "$TMP/bass.wav" "$TMP/mix.wav" reverb 45 trim 0 "$len" \
        fade t 0.05 "$len" 0.8 gain -n -2
    lame --quiet -b 128 "$TMP/mix.wav" "$out"
}

make_startSound() { # 7 s: a creeping music-box tune in A minor
    melody "$TMP/mel.wav" pluck \
        "69:0.25 72:0.25 76:0.25 72:0.25 69:0.25 72:0.25 76:0.25 81:0.25 \
         65:0.25 69:0.25 72:0.25 69:0.25 67:0.25 71:0.25 74:0.25 79:0.25 \
         76:0.25 74:0.25 72:0.25 71:0.25 69:0.25 68:0.25 69:0.5 -:0.5 -:0.5" lowpass 3200 gain -3
    local c=0 parts=()
    for ch in "45 57 60 64" "41 53 57 60" "43 55 59 62" "40 52 56 64"; do
        # shellcheck disable=SC2086
        chord "$TMP/b$c.wav" 1.75 sine $ch
        parts+=("$TMP/b$c.wav")
        c=$((c + 1))
    done
    "${SOX[@]}" "${parts[@]}" "$TMP/bass.wav" tremolo 3 30 gain -6
    track "$1" 7
}

make_endSound() {   # 10.5 s: a bright and happy tune in C major
    melody "$TMP/mel.wav" pluck \
        "72:0.375 76:0.375 79:0.375 76:0.375 77:0.375 81:0.375 84:0.375 \
         79:0.375 77:0.375 76:0.375 74:0.375 72:0.375 74:0.375 76:0.375 \
         72:0.375 76:0.375 79:0.375 84:0.375 83:0.375 79:0.375 81:0.375 \
         79:0.375 77:0.375 74:0.375 71:0.375 72:1.125" lowpass 3600 gain -3
    local c=0 parts=()
    for ch in "48 60 64 67" "53 57 60 65" "55 59 62 67" "48 55 60 64"; do
        # shellcheck disable=SC2086
        chord "$TMP/b$c.wav" 2.625 triangle $ch
        parts+=("$TMP/b$c.wav")
        c=$((c + 1))
    done
    "${SOX[@]}" "${parts[@]}" "$TMP/bass.wav" gain -8
    track "$1" 10.5
}

for s in "${due[@]}"; do
    name=${s%.*}
    "make_$name" "$TMP/$s"
    mv "$TMP/$s" "$OUT/$s"
done
