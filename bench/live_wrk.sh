#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput of the live scores from outside, by wrk (Debian package wrk): the real program
# (bench/live_scores_bench --hold) on a free port, one keep-alive connection, then 64.
#   bench/live_wrk.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/live_scores_bench" --hold 40 >"$out" 2>/dev/null &
pid=$!
for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.1; done
port=$(head -1 "$out")
url="http://127.0.0.1:$port/Zultra/MELODIC/SCORE"
curl -s "$url" >/dev/null
echo "== 1 connection"; wrk -t1 -c1 -d10s "$url"
echo "== 64 connections"; wrk -t4 -c64 -d10s "$url"
