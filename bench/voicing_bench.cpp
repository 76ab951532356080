// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Voicing a progression in four voices before it sounds: the goal is under a millisecond for a
// four-chord progression, and for the cadence that sets a key.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "drills/key_question.h"
#include "drills/voicing.h"

namespace {

void BM_VoiceFourChordProgression(benchmark::State& state) {
    std::vector<drills::KeyChord> chords;
    for (const char* numeral : {"I", "vi", "IV", "V7"})
        chords.push_back(drills::chordOfNumeral(numeral, drills::Mode::Major));
    int tonic = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drills::voiceProgression(chords, tonic));
        tonic = (tonic + 5) % 12;
    }
}
BENCHMARK(BM_VoiceFourChordProgression)->Unit(benchmark::kMicrosecond);

void BM_VoiceTheMinorCadence(benchmark::State& state) {
    int tonic = 0;
    for (auto _ : state) {
        // The voicing itself: cadenceVoicings keeps each key's once it is worked out.
        benchmark::DoNotOptimize(
            drills::voiceProgression(drills::cadenceChords(drills::Mode::Minor), tonic));
        tonic = (tonic + 7) % 12;
    }
}
BENCHMARK(BM_VoiceTheMinorCadence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
