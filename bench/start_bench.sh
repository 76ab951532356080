#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process start-up: the time from starting zultra to the first paint of its first window,
# beside a bare Qt window of the same size and widgets_window, and the program's own JACK client
# open (jack_open), all measured by interleaved runs in one go.
#
#   bench/start_bench.sh [RUNS]        (after `make bench`; RUNS defaults to 11)
#   ZULTRA=/other/build/src/zultra bench/start_bench.sh   times another build of the program
#   COMPARE=/other/zultra bench/start_bench.sh   times a second build beside it, with the first font
#   SOUNDFONTS="a.sf2 b.sf2" bench/start_bench.sh   the fonts to time it with, each named in the
#       runs' defaults file (default: TimGM6mb and FluidR3_GM, those of them that are installed);
#       SOUNDFONTS=default leaves the font to the program (the system's default-GM.sf2)
#
# Everything runs on an Xvfb display and a JACK dummy server of the script's own (48000 Hz,
# 256 frames), with jack_midiseq as a MIDI source so that the program has a MIDI In port and shows
# no message before its main window. Each run is a user of its own: a fresh HOME, configuration
# folder (holding only the defaults file's first-run key, so that the first-run dialog does not
# race the main window, and a live-scores port of the run's own that nothing else listens on),
# data folder (so no real practice history is opened), runtime folder, and no session bus.
#
# With the first font, the program is also timed with drill files: the shipped ones (data/drills)
# and 200 generated ones in the user's folder $XDG_DATA_HOME/zultra/drills. The goal there is a
# first paint within 1.05 x the run without user files. The figures are medians over the runs,
# in milliseconds; the goal for the start is 1.2 x (widgets_window + jack_open).
#
# With the first font, the program is also timed with the staff under the piano shown ([Staff]
# Show=1 in the defaults file), painted with the music font STAFF_FONT names (default the one the
# Qt backend pins). The plain runs have it hidden, as a fresh start does. Goals: hidden, within
# 1.02 x a build without the staff (give it as COMPARE); shown, within 1.15 x that build (or, without
# COMPARE, x the hidden runs).
set -euo pipefail

runs=${1:-11}
build=${BUILD:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
zultra=${ZULTRA:-$build/src/zultra}
widgets=$build/bench/widgets_window
compare=${COMPARE:-}
for tool in "$build/bench/start_time" "$build/bench/bare_window" "$widgets" "$build/bench/jack_open" \
  "$zultra" ${compare:+"$compare"}; do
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
load=$(cut -d' ' -f1-3 /proc/loadavg)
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

# 200 valid drill files, d001.drill ... d200.drill, as a teacher would write them.
userdrills=$work/userdrills
mkdir -p "$userdrills"
for n in $(seq -f %03g 200); do
  cat >"$userdrills/d$n.drill" <<DRILL
engine = "name"
name.en = "Drill $n"
group.en = "Bench"
[play]
style = "harmonic"
[[item]]
key = "maj"
label.en = "Major"
chord = "major"
[[item]]
key = "min"
label.en = "Minor"
chord = "minor"
DRILL
done
shipped=$here/data/drills

# A port for the live scores that no one listens on, different for every run.
next_port=$((20000 + $$ % 20000))
free_port() {  # sets port
  local listening
  listening=$(ss -Hltn 2>/dev/null | awk '{print $4}')
  while grep -q ":$next_port\$" <<<"$listening"; do next_port=$((next_port + 1)); done
  port=$next_port
  next_port=$((next_port + 1))
}

staff_font=${STAFF_FONT:-/usr/share/fonts/truetype/euterpe/Euterpe.ttf}
staff_keys=

one() {  # LABEL FONT DRILLS PROGRAM [ARG]...: one run as a fresh user; appends "LABEL ms size"
  local label=$1 font=$2 drills=$3
  shift 3
  local user line port
  user=$(mktemp -d "$work/user.XXXXXX")
  free_port
  mkdir -p "$user/home" "$user/config/zultra" "$user/data" "$user/runtime"
  chmod 700 "$user/runtime"
  # Defaults that skip the first-run questions, whose dialog would race the main window.
  printf '[Zultra]\nuc=1\n[Synthesizer]\n%s\n[Live Scores]\nPort=%s\n' "$(font_key "$font")" \
    "$port" >"$user/config/zultra/ZULTRA.INI"
  [ -z "$staff_keys" ] || printf '%s\n' "$staff_keys" >>"$user/config/zultra/ZULTRA.INI"
  if [ -n "$drills" ]; then
    mkdir -p "$user/data/zultra/drills"
    cp "$drills"/*.drill "$user/data/zultra/drills/"
  fi
  if ! line=$(HOME=$user/home XDG_CONFIG_HOME=$user/config XDG_DATA_HOME=$user/data \
    XDG_RUNTIME_DIR=$user/runtime "$build/bench/start_time" "$@" 2>>"$work/errors"); then
    echo "$label failed" >>"$work/results"
    rm -rf "$user"
    return
  fi
  rm -rf "$user"
  local ms=${line#first_paint_ms=}
  ms=${ms%% *}
  echo "$label $ms ${line##*window=}" >>"$work/results"
}

jack_open() {  # appends "jack ms"
  local line
  if line=$("$build/bench/jack_open" 2>>"$work/errors"); then
    echo "jack ${line#jack_open_ms=}" >>"$work/results"
  else
    echo "jack failed" >>"$work/results"
  fi
}

# The program's window size, for a reference window of the same size. A smaller first window is
# a message box: the start went wrong.
one probe "${fonts[0]}" "" "$zultra"
size=$(awk '$1 == "probe" {print $3}' "$work/results")
width=${size%x*}
height=${size#*x}

# Drill files are measurable once the program reads them.
reads_drills=0
grep -q 'zultra/drills' "$zultra" && reads_drills=1
has_shipped=0
compgen -G "$shipped/*.drill" >/dev/null && has_shipped=1

for _ in $(seq "$runs"); do
  for i in "${!fonts[@]}"; do
    one "zultra$i" "${fonts[i]}" "" "$zultra"
  done
  if [ "$reads_drills" -eq 1 ]; then
    [ "$has_shipped" -eq 0 ] || one shipped "${fonts[0]}" "$shipped" "$zultra"
    one user200 "${fonts[0]}" "$userdrills" "$zultra"
  fi
  staff_keys=$'[Staff]\nShow=1'
  one staff "${fonts[0]}" "" "$zultra"
  staff_keys=
  [ -z "$compare" ] || one compare "${fonts[0]}" "" "$compare"
  one bare default "" "$build/bench/bare_window" "$width" "$height"
  one widgets default "" "$widgets"
  jack_open
done

median() {
  awk -v l="$1" '$1 == l && $2 != "failed" {print $2}' "$work/results" | sort -n |
    awk '{a[NR] = $1} END {if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'
}
b=$(median bare)
w=$(median widgets)
j=$(median jack)
failed=$(grep -c ' failed$' "$work/results" || true)
other=$(awk -v s="$size" '$1 !~ /^(bare|widgets|jack|probe|staff)$/ && $3 != s' "$work/results" | wc -l)
echo "runs: $runs, load before: $load, first window ${width}x${height}; without a painted window:" \
  "$failed; zultra runs whose first window was another: $other"
[ "$failed" -eq 0 ] || sed 's/^/  /' "$work/errors" | sort | uniq -c
first=$(median zultra0)
for i in "${!fonts[@]}"; do
  z=$(median "zultra$i")
  awk -v f="${fonts[i]}" -v z="$z" -v b="$b" -v w="$w" -v j="$j" -v t="$first" 'BEGIN {
    printf "zultra first paint with %s: median %s ms (%.2f x the first font, %.2f x widgets_window, %.2f x (widgets_window + jack_open), %.2f x bare)\n", f, z, z / t, z / w, z / (w + j), z / b }'
done
drill_row() {  # LABEL TEXT
  if [ "$reads_drills" -eq 0 ]; then
    echo "$2: not measurable yet (this build of the program reads no drill files)"
  elif [ "$1" = shipped ] && [ "$has_shipped" -eq 0 ]; then
    echo "$2: not measurable ($shipped holds no drill files)"
  else
    awk -v d="$(median "$1")" -v t="$first" -v l="$2" 'BEGIN {
      printf "%s: median %s ms (%.3f x without user files; goal 1.05)\n", l, d, d / t }'
  fi
}
drill_row shipped "with the shipped drill files, first font"
drill_row user200 "with 200 drill files in the user's folder, first font"
if [ -n "$compare" ]; then
  awk -v c="$(median compare)" -v t="$first" -v p="$compare" 'BEGIN {
    printf "%s, first font: median %s ms (%.3f x zultra)\n", p, c, c / t }'
fi
# The staff's goals are against the build without it when there is one, else the hidden runs.
base=${compare:+$(median compare)}
base_name=${compare:-the staff hidden}
[ -n "$base" ] || base=$first
staff_size=$(awk '$1 == "staff" && $2 != "failed" {print $3; exit}' "$work/results")
awk -v h="$first" -v s="$(median staff)" -v b="$base" -v n="$base_name" -v f="$staff_font" \
  -v c="${compare:+1}" -v z="${staff_size:-?}" 'BEGIN {
  if (c) printf "staff hidden, first font: median %s ms (%.3f x %s; goal 1.02: %s)\n", h, h / b, n, h <= 1.02 * b ? "met" : "not met"
  printf "staff shown (%s, window %s), first font: median %s ms (%.3f x %s; goal 1.15: %s)\n", f, z, s, s / b, n, s <= 1.15 * b ? "met" : "not met" }'

echo "widgets_window:     median $w ms"
echo "jack_open:          median $j ms"
echo "bare Qt window:     median $b ms"
awk -v w="$w" -v j="$j" -v t="$first" 'BEGIN {
  printf "goal: first font within 1.2 x (widgets_window + jack_open) = %.1f ms: %s\n", 1.2 * (w + j), t <= 1.2 * (w + j) ? "met" : "not met" }'
