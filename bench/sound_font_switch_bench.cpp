// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in synthesiser while another SoundFont loads beside it: how long a Note-On call takes
// (the program's thread must not wait for the loading), against the same calls with nothing
// loading, and how long the load takes until the font can take over. The synthesiser plays
// through its file driver, so that a real audio thread renders all the while. Figures are the
// median, the 95th percentile and the largest call time in microseconds (user counters); for the
// call that takes the loaded font over, its time and how far the resident memory rose during it
// above where it was before the call (the kernel's peak, reset just before).
//   ZULTRA_BIG_FONT   the font that loads (default /usr/share/sounds/sf2/FluidR3_GM.sf2)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/built_in_synth.h"
#include "support/temp_dir.h"

namespace {

using platform::MMSYSERR_NOERROR;
using platform::SoundFontSwitch;
using platform::sound::BuiltInSynth;
using Clock = std::chrono::steady_clock;

constexpr const char* kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::string bigFont() {
    const char* font = std::getenv("ZULTRA_BIG_FONT");
    return font && *font ? font : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * double(v.size() - 1))];
}

// VmRSS or VmHWM of /proc/self/status, in kB.
long statusKilobytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word) {
        if (word == key + ":") {
            long value = 0;
            in >> value;
            return value;
        }
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

// From here on VmHWM is the largest resident size since this call.
void resetPeakResidentSize() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(benchmark::State& state, const std::vector<double>& us) {
    state.counters["p50_us"] = percentile(us, 0.5);
    state.counters["p95_us"] = percentile(us, 0.95);
    state.counters["max_us"] = us.empty() ? 0 : *std::max_element(us.begin(), us.end());
    state.counters["calls"] = static_cast<double>(us.size());
}

// Note-On and Note-Off calls a random 0.2 to 2 ms apart, so that they fall anywhere in the
// audio thread's periods and the loader's work, until `done` says stop.
template <typename Done>
void playTimed(BuiltInSynth& synth, std::vector<double>& us, std::mt19937& random, Done done) {
    std::uniform_int_distribution<int> pause(200, 2000);
    int note = 60;
    while (!done()) {
        const auto t0 = Clock::now();
        synth.send(0x640090u | static_cast<std::uint32_t>(note << 8));
        const auto t1 = Clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        synth.send(0x000080u | static_cast<std::uint32_t>(note << 8));
        note = note == 72 ? 60 : note + 1;
    }
}

void openPlaying(benchmark::State& state, BuiltInSynth& synth, const testsupport::TempDir& dir) {
    if (synth.open({kSmallFont, "file", dir.file("out.wav")}) != MMSYSERR_NOERROR)
        state.SkipWithError("the synthesiser did not open with its file driver");
}

void BM_NoteOnWhileAFontLoads(benchmark::State& state) {
    testsupport::TempDir dir("bench");
    BuiltInSynth synth;
    openPlaying(state, synth, dir);
    const std::string font = bigFont();
    std::vector<double> us;
    std::vector<double> loadMs;
    std::vector<double> takeOverMs;
    std::vector<double> peakKb;
    std::mt19937 random(1);
    for (auto _ : state) {
        // A drill that has played the drum kit as well as the piano: both channels hold a preset
        // when the font is taken over.
        synth.send(0x642499u);
        synth.send(0x002489u);
        synth.beginSoundFont(font, {0});
        const auto start = Clock::now();
        SoundFontSwitch result = SoundFontSwitch::Loading;
        std::string failed;
        playTimed(synth, us, random, [&] {
            resetPeakResidentSize();
            const long before = statusKilobytes("VmRSS");
            const auto t0 = Clock::now();
            result = synth.takeOverSoundFont(failed);
            if (result == SoundFontSwitch::Loading)
                return false;
            takeOverMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            peakKb.push_back(static_cast<double>(statusKilobytes("VmHWM") - before));
            return true;
        });
        loadMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (result != SoundFontSwitch::Switched) {
            state.SkipWithError(("cannot load " + font).c_str());
            break;
        }
        // Back to the small font, outside the timing, for the next round.
        state.PauseTiming();
        synth.beginSoundFont(kSmallFont, {0});
        while (synth.takeOverSoundFont(failed) == SoundFontSwitch::Loading)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
    }
    report(state, us);
    state.counters["load_ms"] = percentile(loadMs, 0.5);
    state.counters["takeover_ms"] = percentile(takeOverMs, 0.5);
    state.counters["takeover_peak_kB"] =
        peakKb.empty() ? 0 : *std::max_element(peakKb.begin(), peakKb.end());
    state.SetLabel(font);
}
BENCHMARK(BM_NoteOnWhileAFontLoads)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NoteOnWithNothingLoading(benchmark::State& state) {
    testsupport::TempDir dir("bench");
    BuiltInSynth synth;
    openPlaying(state, synth, dir);
    std::vector<double> us;
    std::mt19937 random(1);
    for (auto _ : state) {
        const auto end = Clock::now() + std::chrono::milliseconds(500);
        playTimed(synth, us, random, [&] { return Clock::now() >= end; });
    }
    report(state, us);
    state.SetLabel(kSmallFont);
}
BENCHMARK(BM_NoteOnWithNothingLoading)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first Note-On of a drill on a synthesiser that has just started with the font: with the
// drill's program pinned at the drill's start (as the program does), the call finds the samples
// in memory; unpinned, it reads them itself. Manual time: the first call alone.
void BM_FirstNoteOfADrill(benchmark::State& state) {
    const std::string font = state.range(0) == 0 ? std::string(kSmallFont) : bigFont();
    const bool pinned = state.range(1) != 0;
    const int program = 73;  // a flute: nothing plays it before the drill
    testsupport::TempDir dir("bench");
    std::vector<double> us;
    for (auto _ : state) {
        BuiltInSynth synth;
        if (synth.open({font, "file", dir.file("out.wav")}) != MMSYSERR_NOERROR) {
            state.SkipWithError(("cannot open " + font).c_str());
            break;
        }
        // The font loads on after open(), and notes sent meanwhile wait in a queue: the first
        // note is timed once it is in.
        synth.awaitFont();
        if (pinned)
            synth.pinPrograms({program});
        const auto t0 = Clock::now();
        synth.send(0x0000C0u | static_cast<std::uint32_t>(program << 8));
        synth.send(0x643C90u);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    report(state, us);
    state.SetLabel(font + (pinned ? ", pinned at the drill's start" : ", not pinned"));
}
BENCHMARK(BM_FirstNoteOfADrill)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
