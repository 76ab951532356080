#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The live scores from outside, against the real program (bench/live_scores_bench --hold) on a
# free loopback port:
#  1. wrk -t1 -c1 -d10s on GET /Zultra/MELODIC/SCORE beside one nginx worker of this script's
#     own serving a 4-byte file (Debian package nginx-light), ROUNDS times in turn, and the ratio;
#  2. curl of a value, 25 times, while slowhttptest -H -c 100 -i 1 -x 1 holds its slow headers,
#     then while 1,000 idle TCP connections are held; the slowest answer, the answers that were
#     not a 200, and the program's memory (smaps_rollup) idle and at its largest.
#   bench/live_load.sh [BUILD_DIR]   (default build/release; ROUNDS=3, PART=all|nginx|slow)
# Every client goes to 127.0.0.1 only, and every phase ends by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${ROUNDS:-3}
part=${PART:-all}
for tool in wrk curl python3; do
  command -v "$tool" >/dev/null || { echo "live_load: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
# Only this benchmark needs them, so the test set-up does not install them (nginx's package would
# start a server of its own on port 80 where no policy stops it).
for tool in nginx slowhttptest; do
  command -v "$tool" >/dev/null ||
    { echo "live_load: $tool is missing: apt-get install nginx-light slowhttptest" >&2; exit 1; }
done
[ -x "$build/bench/live_scores_bench" ] || { echo "live_load: build $build first (make bench)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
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

requests_per_second() {
  wrk -t1 -c1 -d10s "$1" | awk '/^Requests\/sec:/ { print $2 }'
}

QT_QPA_PLATFORM=offscreen "$build/bench/live_scores_bench" --hold 600 >"$work/port" 2>"$work/program.log" &
program=$!
pids+=("$program")
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "live_load: the program did not start" >&2; cat "$work/program.log" >&2; exit 1; }
port=$(head -1 "$work/port")
url="http://127.0.0.1:$port/Zultra/MELODIC/SCORE"
curl -sf "$url" >/dev/null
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
events { worker_connections 64; }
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
  echo "== wrk -t1 -c1 -d10s: nginx (one worker, 4-byte file) and the program, $rounds rounds"
  for r in $(seq "$rounds"); do
    n=$(requests_per_second "$nurl")
    z=$(requests_per_second "$url")
    awk -v r="$r" -v n="$n" -v z="$z" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
      'BEGIN { printf "round %d: nginx %.0f/s, program %.0f/s, ratio %.2f (load %s)\n", r, n, z, z / n, l }'
  done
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
