#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the notes (once) into a build folder, lets aubio's own tool find their pitch, and prints
# the figures of both; then the CPU of listening on a JACK server of its own. Usage: bench/pitch_bench.sh [BUILD_DIR] (default build/release).
set -euo pipefail
build=${1:-build/release}
dir=$build/bench/pitch-notes
"$build/bench/pitch_bench" render "$dir" >/dev/null
for wav in "$dir"/*.wav; do
    aubiopitch -p yinfft -B 2048 -H 256 -i "$wav" >"$wav.aubio"
done
"$build/bench/pitch_bench" evaluate "$dir"
"$build/bench/pitch_bench" listen
