// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From the start of a drill to its first Note-On, on the simulated backend, for a drill in a key
// (its options read, its cadence voiced, its quick box opened, the cadence's first chord sent)
// and for a classic drill (melodic intervals, its first note). The goal: the drill in a key
// within 1.1 times the classic one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "drills/drill_table.h"
#include "drills/key_spelling.h"
#include "exercise/exercise_fixture.h"
#include "exercise/session.h"

namespace {

namespace sim = platform::sim;

// The exercise tests' simulated machine, set up once for the whole run.
struct Machine : exercisetest::ExerciseTest {
    void TestBody() override {}
    using ExerciseTest::SetUp;
    using ExerciseTest::TearDown;
};

Machine& machine() {
    static Machine* m = [] {
        auto* made = new Machine;
        made->SetUp();
        drills::DrillFile f;
        f.id = "degrees";
        f.name.en = "Degrees";
        f.group.en = "In a key";
        f.engine = drills::Engine::Key;
        f.keyChoice = drills::KeyChoice::AnyPerQuestion;
        for (const char* d : {"1", "2", "3", "4", "5", "6", "7"}) {
            drills::DrillItem item;
            item.key = d;
            item.label.en = d;
            item.notes = {drills::semitonesOfDegree(d)};
            f.items.push_back(item);
        }
        drills::addDrill(f);
        return made;
    }();
    return *m;
}

bool noteOnSent() {
    for (const sim::SentMidi& m : sim::sentMidi())
        if ((m.message & 0xF0u) == 0x90u && ((m.message >> 16) & 0x7Fu) != 0)
            return true;
    return false;
}

void firstNote(benchmark::State& state, int drill) {
    machine();
    for (auto _ : state) {
        sim::clearSentMidi();
        const auto start = std::chrono::steady_clock::now();
        exercise::startDrill(drill);
        for (int i = 0; i < 100 && !noteOnSent(); ++i)
            sim::pump();
        const auto end = std::chrono::steady_clock::now();
        if (!noteOnSent()) {
            state.SkipWithError("no Note-On");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        platform::sendMessage(shell::pianoWindow, exercise::EXM_END);
        sim::pump();
    }
}

void BM_FirstNoteClassicDrill(benchmark::State& state) {
    firstNote(state, 0);
}
BENCHMARK(BM_FirstNoteClassicDrill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FirstNoteDrillInAKey(benchmark::State& state) {
    firstNote(state, drills::drillIndex("degrees"));
}
BENCHMARK(BM_FirstNoteDrillInAKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
