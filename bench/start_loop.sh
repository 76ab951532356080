#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Many starts of the real program in a row, counting those that crashed: each run starts zultra
# under start_time on an Xvfb display and a JACK dummy server of the script's own, lets it run
# on for a moment after its first paint (the synthesiser's font and driver come in then), asks it
# to end and notes how it ended. A run that ends by a signal (or leaves a core) is a crash.
#
#   bench/start_loop.sh [STARTS]      (after `make bench`; STARTS defaults to 2000)
#   ZULTRA=/other/zultra bench/start_loop.sh   another build of the program
#   HOLD_MS=300 bench/start_loop.sh   how long each run goes on after its first paint
#
# Each run is a user of its own (fresh HOME, configuration, data and runtime folders, live scores
# off) with no audio driver named, so the synthesiser tries the drivers in the program's order:
# PulseAudio's (whose server is not there) before JACK's, as on a desktop without a sound server.
set -euo pipefail

starts=${1:-2000}
hold=${HOLD_MS:-300}
build=${BUILD:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
zultra=${ZULTRA:-$build/src/zultra}
for tool in "$build/bench/start_time" "$zultra"; do
  [ -x "$tool" ] || { echo "start_loop: $tool is missing; run make bench" >&2; exit 2; }
done
# The runs start in their own home folder, where a core would be left.
start_time=$(realpath "$build/bench/start_time")
zultra=$(realpath "$zultra")

work=$(mktemp -d)
pids=()
cleanup() {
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

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd"
export DISPLAY=":$number"

export JACK_DEFAULT_SERVER="zultra-start-loop-$$"
export JACK_NO_AUDIO_RESERVATION=1
has_port() {
  local ports
  ports=$(jack_lsp 2>/dev/null) || return 1
  grep -qx "$1" <<<"$ports"
}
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
has_port system:playback_1 || { echo "start_loop: jackd did not start" >&2; exit 2; }
jack_midiseq seq 24000 0 60 12000 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do has_port seq:out && break; sleep 0.05; done
has_port seq:out || { echo "start_loop: jack_midiseq did not start" >&2; exit 2; }

unset DBUS_SESSION_BUS_ADDRESS
export PULSE_SERVER=unix:/nonexistent/pulse
load=$(cut -d' ' -f1-3 /proc/loadavg)
ulimit -S -c unlimited 2>/dev/null || true

crashes=0 killed=0 unpainted=0
for n in $(seq "$starts"); do
  user=$work/user
  rm -rf "$user"
  mkdir -p "$user/home" "$user/config/zultra" "$user/data" "$user/runtime"
  chmod 700 "$user/runtime"
  printf '[Zultra]\nuc=1\n[Live Scores]\nPort=0\n' >"$user/config/zultra/ZULTRA.INI"
  out=$(cd "$user/home" && HOME=$user/home XDG_CONFIG_HOME=$user/config XDG_DATA_HOME=$user/data \
    XDG_RUNTIME_DIR=$user/runtime "$start_time" --hold "$hold" "$zultra" \
    2>"$work/last.err") || true
  end=$(sed -n 's/^end=//p' <<<"$out")
  grep -q '^first_paint_ms=' <<<"$out" || unpainted=$((unpainted + 1))
  case $end in
    exit:*) ;;
    killed) killed=$((killed + 1)) ;;
    *) crashes=$((crashes + 1)); echo "start $n: ended by ${end:-nothing known}" >&2
       sed 's/^/  /' "$work/last.err" >&2 ;;
  esac
  if compgen -G "$user/home/core*" >/dev/null; then
    crashes=$((crashes + 1))
    echo "start $n left a core" >&2
  fi
  if [ $((n % 100)) -eq 0 ]; then
    echo "$n starts: $crashes crashed, $killed had to be killed, $unpainted without a painted window"
  fi
done
echo "starts: $starts (load before: $load), crashed: $crashes, had to be killed: $killed," \
  "without a painted window: $unpainted"
[ "$crashes" -eq 0 ]
