#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process start-up: the time from starting zultra to the first paint of its first window,
# beside a bare Qt window of the same size, measured by start_time in interleaved runs.
#
#   bench/start_bench.sh [RUNS]        (after `make bench`; RUNS defaults to 11)
#   ZULTRA=/other/build/src/zultra bench/start_bench.sh   times another build of the program
#   SOUNDFONTS="a.sf2 b.sf2" bench/start_bench.sh   the fonts to time it with, each named in the
#       runs' defaults file (default: TimGM6mb and FluidR3_GM, those of them that are installed);
#       SOUNDFONTS=default leaves the font to the program (the system's default-GM.sf2)
#
# Everything runs on an Xvfb display and a JACK dummy server of the script's own (48000 Hz,
# 256 frames), with jack_midiseq as a MIDI source so that the program has a MIDI In port and shows
# no message before its main window. Each run gets a configuration folder of its own holding only
# the defaults file's first-run key (so that the first-run dialog does not race the main window),
# an empty runtime folder and no session bus. The figures are medians over the runs, in milliseconds.
set -euo pipefail

runs=${1:-11}
build=${BUILD:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
zultra=${ZULTRA:-$build/src/zultra}
widgets=$build/bench/widgets_window
for tool in "$build/bench/start_time" "$build/bench/bare_window" "$widgets" "$zultra"; do
  [ -x "$tool" ] || { echo "start_bench: $tool is missing; run make bench" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  # Last started first: a JACK client whose server went first may never end by itself.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    for _ in $(seq 40); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.05; done
    kill -9 "${pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor it is given.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd"
export DISPLAY=":$number"

export JACK_DEFAULT_SERVER="zultra-start-bench-$$"
export JACK_NO_AUDIO_RESERVATION=1
has_port() {
  local ports
  ports=$(jack_lsp 2>/dev/null) || return 1
  grep -qx "$1" <<<"$ports"
}
# JACK allows a few servers per machine; while other runs hold them all, wait for one to go.
for _ in $(seq 20); do
  jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
  jackd=$!
  for _ in $(seq 100); do
    has_port system:playback_1 && break
    kill -0 "$jackd" 2>/dev/null || break
    sleep 0.05
  done
  has_port system:playback_1 && break
  kill "$jackd" 2>/dev/null || true
  wait "$jackd" 2>/dev/null || true
  sleep 0.5
done
pids+=("$jackd")
has_port system:playback_1 || { echo "start_bench: jackd did not start:" >&2; cat "$work/jackd.log" >&2; exit 2; }
jack_midiseq seq 24000 0 60 12000 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do has_port seq:out && break; sleep 0.05; done
has_port seq:out || { echo "start_bench: jack_midiseq did not start" >&2; exit 2; }

unset DBUS_SESSION_BUS_ADDRESS
# JACK is the synthesiser's sound path, as on a studio machine.
export PULSE_SERVER=unix:/nonexistent/pulse

fonts=()
for font in ${SOUNDFONTS:-/usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/FluidR3_GM.sf2}; do
  [ "$font" = default ] || [ -r "$font" ] && fonts+=("$font")
done
[ ${#fonts[@]} -gt 0 ] || { echo "start_bench: none of the SoundFonts is installed" >&2; exit 2; }

font_key() {  # FONT: the defaults file's SoundFont line for it
  [ "$1" = default ] || printf 'SoundFont=%s\n' "$1"
}

one() {  # LABEL FONT PROGRAM [ARG]...: one run with fresh folders; appends "LABEL ms size"
  local label=$1 font=$2
  shift 2
  local config runtime line
  config=$(mktemp -d "$work/config.XXXXXX")
  runtime=$(mktemp -d "$work/runtime.XXXXXX")
  # Defaults that skip the first-run questions, whose dialog would race the main window.
  mkdir -p "$config/zultra"
  printf '[Zultra]\nuc=1\n[Synthesizer]\n%s' "$(font_key "$font")" >"$config/zultra/ZULTRA.INI"
  if ! line=$(XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$runtime "$build/bench/start_time" "$@" \
    2>>"$work/errors"); then
    echo "$label failed" >>"$work/results"
    return
  fi
  local ms=${line#first_paint_ms=}
  ms=${ms%% *}
  echo "$label $ms ${line##*window=}" >>"$work/results"
}

# The program's window size, for a reference window of the same size. A smaller first window is
# a message box: the start went wrong.
one probe "${fonts[0]}" "$zultra"
size=$(awk '$1 == "probe" {print $3}' "$work/results")
width=${size%x*}
height=${size#*x}

for _ in $(seq "$runs"); do
  for i in "${!fonts[@]}"; do
    one "zultra$i" "${fonts[i]}" "$zultra"
  done
  one bare default "$build/bench/bare_window" "$width" "$height"
  one widgets default "$widgets"
done

median() {
  awk -v l="$1" '$1 == l && $2 != "failed" {print $2}' "$work/results" | sort -n |
    awk '{a[NR] = $1} END {if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'
}
b=$(median bare)
w=$(median widgets)
failed=$(grep -c ' failed$' "$work/results" || true)
other=$(awk -v s="$size" '$1 ~ /^zultra/ && $3 != s' "$work/results" | wc -l)
echo "runs: $runs, first window ${width}x${height}; without a painted window: $failed;" \
  "zultra runs whose first window was another: $other"
[ "$failed" -eq 0 ] || sed 's/^/  /' "$work/errors" | sort | uniq -c
first=$(median zultra0)
for i in "${!fonts[@]}"; do
  z=$(median "zultra$i")
  awk -v f="${fonts[i]}" -v z="$z" -v b="$b" -v w="$w" -v t="$first" 'BEGIN {
    printf "zultra first paint with %s: median %s ms (%.2f x the first font, %.2f x widgets_window, %.2f x bare)\n", f, z, z / t, z / w, z / b }'
done
echo "widgets_window:     median $w ms"
echo "bare Qt window:     median $b ms"
