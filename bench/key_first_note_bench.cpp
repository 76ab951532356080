// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From the press that starts a drill to its first Note-On, on the simulated backend: a drill in
// a key from the Drills menu's command (its options, its key, its cadence voiced, the cadence's
// first chord) against a classic drill from its button (melodic intervals, its first note). Both
// enter where the press reaches the piano window, and the clock stops as the first Note-On is
// sent, so that what a drill makes after its first note is not counted. The goal: the drill in a
// key within 1.1 times the classic one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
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

bool isNoteOn(std::uint32_t message) {
    return (message & 0xF0u) == 0x90u && ((message >> 16) & 0x7Fu) != 0;
}

// `press` sends what the button or the menu's command sends to the piano window.
template <typename Press>
void firstNote(benchmark::State& state, Press press) {
    machine();
    std::chrono::steady_clock::time_point noteOn;
    bool sent = false;
    sim::onMidiSent([&](const sim::SentMidi& m) {
        if (!sent && isNoteOn(m.message)) {
            noteOn = std::chrono::steady_clock::now();
            sent = true;
        }
    });
    for (auto _ : state) {
        sim::clearSentMidi();
        sent = false;
        const auto start = std::chrono::steady_clock::now();
        press();
        for (int i = 0; i < 100 && !sent; ++i)
            sim::pump();
        if (!sent) {
            state.SkipWithError("no Note-On");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(noteOn - start).count());
        sim::pump();  // what the drill does after its first note, untimed
        platform::sendMessage(shell::pianoWindow, exercise::EXM_END);
        sim::pump();
    }
    sim::onMidiSent(nullptr);
}

void BM_FirstNoteClassicDrill(benchmark::State& state) {
    firstNote(state, [] {
        platform::sendMessage(shell::pianoWindow,
                              exercise::kStartCommandFirst + drills::kMelodicIntervals);
    });
}
BENCHMARK(BM_FirstNoteClassicDrill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FirstNoteDrillInAKey(benchmark::State& state) {
    machine();  // adds the drill, which a run of this benchmark alone has not done yet
    const int drill = drills::drillIndex("degrees");
    firstNote(state, [drill] {
        platform::sendMessage(shell::pianoWindow, exercise::EXM_START_DRILL,
                              static_cast<platform::WParam>(drill));
    });
}
BENCHMARK(BM_FirstNoteDrillInAKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
