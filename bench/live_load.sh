#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The live scores from outside, against the real program (build/src/zultra) under a private Xvfb
# and a JACK dummy server of the script's own, with private folders, on a free loopback port:
#  1. wrk on GET /Zultra/MELODIC/SCORE beside one nginx worker of this script's own serving a
#     4-byte file (worker_connections 1024), at 1, 8 and 64 keep-alive clients, interleaved
#     (nginx, then the program, for each count in turn), ROUNDS times: 200 answers per second
#     (wrk's requests less its non-2xx ones), and the ratio;
#  2. a one-address flood, wrk -t4 -c64 against the value for 10 s, and a plain curl of the
#     value every 0.5 s meanwhile: the share of the flood's answers that are 200 (goal: at
#     least 50 %) and the slowest curl (goal: within 100 ms);
#  3. curl of a value, 25 times, while slowhttptest -H -c 100 -i 1 -x 1 holds its slow headers,
#     then while 1,000 idle TCP connections are held; the slowest answer, the answers that were
#     not a 200, and the program's memory (smaps_rollup) idle and at its largest.
#   bench/live_load.sh [BUILD_DIR]   (default build/release; ROUNDS=3, SECONDS_EACH=5,
#                                     PART=all|nginx|flood|slow)
# Every client goes to 127.0.0.1 only, and every phase ends by itself. nginx and slowhttptest
# are this benchmark's alone (apt-get install nginx-light slowhttptest); the tests need neither.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${ROUNDS:-3}
each=${SECONDS_EACH:-5}
part=${PART:-all}
for tool in wrk curl python3 Xvfb jackd jack_lsp jack_midiseq; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "live_load: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
# Only this benchmark needs them, so the test set-up does not install them (nginx's package would
# start a server of its own on port 80 where no policy stops it).
for tool in nginx slowhttptest; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
    { echo "live_load: $tool is missing: apt-get install nginx-light slowhttptest" >&2; exit 1; }
done
zultra=$build/src/zultra
[ -x "$zultra" ] || { echo "live_load: build $build first (make release)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  # Last started, first ended: the program before its JACK server and display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    for _ in $(seq 40); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.05; done
    kill -9 "${pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Rss, Private_Clean + Private_Dirty, and Anonymous of a process, in kB. The private figure
# also moves when other processes stop or start sharing a library's pages; Anonymous is the heap
# and stacks alone.
memory() {
  awk '/^Rss:/ { rss = $2 } /^Private_(Clean|Dirty):/ { priv += $2 } /^Anonymous:/ { anon = $2 }
       END { printf "%d %d %d\n", rss, priv, anon }' "/proc/$1/smaps_rollup"
}

# 200 answers per second of a wrk run: its requests less the non-2xx ones, over its time.
# ARGS: wrk's options and URL.
good_per_second() {
  wrk "$@" | awk '/requests in/ { n = $1; t = $4; sub(/s,?$/, "", t) }
    /Non-2xx or 3xx responses:/ { bad = $NF }
    END { printf "%.0f %d %d\n", (n - bad) / t, n, bad }'
}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 number <&"$displayfd" || { echo "live_load: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

export JACK_DEFAULT_SERVER="zultra-live-load-$$"
export JACK_NO_AUDIO_RESERVATION=1
has_port() {
  local ports
  ports=$(jack_lsp 2>/dev/null) || return 1
  grep -qx "$1" <<<"$ports"
}
jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do has_port system:playback_1 && break; sleep 0.05; done
has_port system:playback_1 || { echo "live_load: jackd did not start" >&2; cat "$work/jackd.log" >&2; exit 1; }
# A MIDI source for the program's MIDI In, as a keyboard would be.
jack_midiseq seq 24000 0 60 12000 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do has_port seq:out && break; sleep 0.05; done
unset DBUS_SESSION_BUS_ADDRESS
export PULSE_SERVER=unix:/nonexistent/pulse

port=$(free_port)
mkdir -p "$work/home" "$work/config/zultra" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=file\nAudioFile=%s\n[Live Scores]\nPort=%s\n' \
  "$work/synth.raw" "$port" >"$work/config/zultra/ZULTRA.INI"
HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime \
  "$zultra" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
url="http://127.0.0.1:$port/Zultra/MELODIC/SCORE"
for _ in $(seq 100); do curl -sf "$url" >/dev/null 2>&1 && break; sleep 0.1; done
curl -sf "$url" >/dev/null || { echo "live_load: the program did not start" >&2; cat "$work/program.log" >&2; exit 1; }
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), ulimit -n $(ulimit -n)"

if [ "$part" = all ] || [ "$part" = nginx ]; then
  command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || { echo "live_load: nginx is missing" >&2; exit 1; }
  nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
  # The worker runs as nobody when the script runs as root: it must reach the file.
  chmod 711 "$work"
  mkdir -p "$work/nginx/html" "$work/nginx/logs"
  printf '1234' >"$work/nginx/html/value"
  nport=$(free_port)
  cat >"$work/nginx/nginx.conf" <<EOF
worker_processes 1;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log error;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 100000000;
  keepalive_timeout 60s;
  client_body_temp_path $work/nginx/tmp;
  proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp;
  uwsgi_temp_path $work/nginx/tmp;
  scgi_temp_path $work/nginx/tmp;
  default_type text/plain;
  server {
    listen 127.0.0.1:$nport;
    root $work/nginx/html;
  }
}
EOF
  "$nginx_bin" -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" &
  pids+=("$!")
  nurl="http://127.0.0.1:$nport/value"
  for _ in $(seq 50); do curl -sf "$nurl" >/dev/null 2>&1 && break; sleep 0.1; done
  [ "$(curl -s "$nurl")" = 1234 ] || { echo "live_load: nginx did not come up" >&2; cat "$work/nginx/logs/error.log" >&2; exit 1; }
  echo "== wrk -d${each}s at 1, 8 and 64 clients: nginx (one worker, 4-byte file) and the program, 200s only, $rounds rounds"
  for r in $(seq "$rounds"); do
    for clients in 1 8 64; do
      threads=$((clients < 4 ? clients : 4))
      read -r n n_all n_bad < <(good_per_second -t"$threads" -c"$clients" -d"${each}s" "$nurl")
      read -r z z_all z_bad < <(good_per_second -t"$threads" -c"$clients" -d"${each}s" "$url")
      awk -v r="$r" -v c="$clients" -v n="$n" -v z="$z" -v nb="$n_bad" -v zb="$z_bad" \
        -v na="$n_all" -v za="$z_all" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
        'BEGIN { printf "round %d, %2d clients: nginx %6.0f/s (%d of %d not 200), program %6.0f/s (%d of %d not 200), ratio %.2f (load %s)\n",
                 r, c, n, nb, na, z, zb, za, z / n, l }'
    done
  done
fi

if [ "$part" = all ] || [ "$part" = flood ]; then
  echo "== one address: wrk -t4 -c64 -d10s on the value, and a plain curl every 0.5 s meanwhile"
  wrk -t4 -c64 -d10s "$url" >"$work/flood.txt" &
  flood=$!
  pids+=("$flood")
  sleep 1
  : >"$work/curls"
  for _ in $(seq 16); do
    curl -s -o /dev/null --max-time 5 -w '%{http_code} %{time_total}\n' "$url" >>"$work/curls" || echo "000 5" >>"$work/curls"
    sleep 0.5
  done
  wait "$flood" || true
  awk '/requests in/ { n = $1 } /Non-2xx or 3xx responses:/ { bad = $NF }
       /Socket errors:/ { errors = $0 }
       END { printf "flood: %d answers, %d of them 200 (%.1f %%, goal 50 %%), %d refused; %s\n",
                    n, n - bad, n ? 100 * (n - bad) / n : 0, bad, errors ? errors : "no socket errors" }' "$work/flood.txt"
  awk '{ if ($1 != 200) bad++; if ($2 > worst) worst = $2; sum += $2 }
       END { printf "curl: %d asked, %d not a 200, slowest %.1f ms (goal 100 ms), mean %.1f ms\n",
                    NR, bad, worst * 1000, sum * 1000 / NR }' "$work/curls"
fi

# Asks for a value 25 times, one every 0.4 s, and samples the program's memory after each; prints
# the slowest answer, the answers that were not a 200, and the largest memory seen beside the
# idle figures.
probe_values() {
  local worst=0 failed=0 rss_max=0 priv_max=0 anon_max=0 t code rss priv anon
  for _ in $(seq 25); do
    read -r code t < <(curl -s -o /dev/null --max-time 5 -w '%{http_code} %{time_total}\n' "$url" || true)
    [ "${code:-000}" = 200 ] || failed=$((failed + 1))
    worst=$(awk -v a="$worst" -v b="${t:-5}" 'BEGIN { print (b > a) ? b : a }')
    read -r rss priv anon < <(memory "$program")
    [ "$rss" -gt "$rss_max" ] && rss_max=$rss
    [ "$priv" -gt "$priv_max" ] && priv_max=$priv
    [ "$anon" -gt "$anon_max" ] && anon_max=$anon
    sleep 0.4
  done
  awk -v w="$worst" -v f="$failed" -v r="$rss_max" -v p="$priv_max" -v a="$anon_max" \
    -v r0="$rss_idle" -v p0="$priv_idle" -v a0="$anon_idle" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
    'BEGIN { printf "curl slowest %.1f ms, %d of 25 not a 200 (load %s)\n", w * 1000, f, l
             printf "memory at most: Rss %d kB (%+d), private %d kB (%+d), anonymous %d kB (%+d)\n",
                    r, r - r0, p, p - p0, a, a - a0 }'
}

# Holds 1,000 idle TCP connections for 20 s, from $1 loopback source address(es) (127.0.1.1
# on), while curl asks; then tells how many the program kept open, answered or closed.
idle_connections() {
  echo "== during 1,000 idle connections from $1 address(es), held 20 s"
  python3 - "$port" "$1" >"$work/idle.log" 2>&1 <<'EOF' &
import socket, sys, time
port, addresses = int(sys.argv[1]), int(sys.argv[2])
held, refused = [], 0
for i in range(1000):
    s = socket.socket()
    s.settimeout(2)
    try:
        if addresses > 1:
            s.bind((f"127.0.1.{1 + i % addresses}", 0))
        s.connect(("127.0.0.1", port))
        held.append(s)
    except OSError:
        refused += 1
        s.close()
print(f"connected {len(held)}, not connected {refused}", flush=True)
time.sleep(20)
open_now, answered, closed = 0, 0, 0
for s in held:
    s.setblocking(False)
    try:
        if s.recv(4096):
            answered += 1
        else:
            closed += 1
    except BlockingIOError:
        open_now += 1
    except OSError:
        closed += 1
print(f"after 20 s: {open_now} still open and silent, {answered} with an answer (a refusal), {closed} closed")
EOF
  local idle=$!
  pids+=("$idle")
  sleep 3
  probe_values
  wait "$idle" || true
  cat "$work/idle.log"
}

if [ "$part" = all ] || [ "$part" = slow ]; then
  command -v slowhttptest >/dev/null || { echo "live_load: slowhttptest is missing" >&2; exit 1; }
  read -r rss_idle priv_idle anon_idle < <(memory "$program")
  echo "== idle: Rss $rss_idle kB, private $priv_idle kB, anonymous $anon_idle kB"
  echo "== quiet: curl of a value"
  probe_values
  # The program closes slow headers after 2 s, and slowhttptest stops when it has no connection
  # left (after about 4 s): it is started again until the 25 answers are in.
  echo "== during slowhttptest -H -c 100 -i 1 -x 1, started again whenever it ends, for 14 s"
  (
    end=$((SECONDS + 14)) round=0
    while [ "$SECONDS" -lt "$end" ]; do
      round=$((round + 1))
      slowhttptest -H -c 100 -i 1 -x 1 -l 15 -g -o "$work/slow$round" -u "$url" >/dev/null 2>&1 || true
    done
  ) &
  slow=$!
  pids+=("$slow")
  sleep 0.5
  probe_values
  wait "$slow" || true
  # Seconds,Closed,Pending,Connected,Service Available
  cat "$work"/slow*.csv | awk -F, '$1 ~ /^[0-9]+$/ { if ($4 > m) m = $4; if ($5 < 100) down++ }
    $1 == 0 { runs++ }
    END { printf "slowhttptest: %d runs, at most %d of its connections open at once, %d seconds with the service unavailable\n", runs, m, down }'
  idle_connections 1
  idle_connections 100
  read -r rss priv anon < <(memory "$program")
  echo "== afterwards: Rss $rss kB, private $priv kB, anonymous $anon kB"
fi
