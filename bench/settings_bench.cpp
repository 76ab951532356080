// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The defaults file and setup files on a real file system: reading and writing ZULTRA.INI as a
// user's copy looks (every key of the record, the synthesiser's and the live scores' sections,
// a few comments), and one Save Setup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"

namespace {

// A fresh configuration folder with a realistic defaults file, removed at the end.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zultra-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
        platform::sim::reset();
        settings::record = settings::freshStartRecord();
        settings::setPortName(settings::record.midiOutPortName, "Built-in Synthesizer");
        settings::setPortName(settings::record.midiInPortName, "USB MIDI Keyboard");
        {
            std::ofstream ini(platform::profilePath("ZULTRA.INI"));
            ini << "; Zultra defaults\n[Synthesizer]\nSoundFont=/usr/share/sounds/sf2/"
                   "TimGM6mb.sf2\nAudioDriver=pulseaudio\nAudioFile=\n\n[Live Scores]\n"
                   "Port=0\n\n[Zultra]\nuc=1\n";
        }
        ready_ = settings::writeDefaults() == 1;
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return path_ + "/" + name; }
    bool ready() const { return ready_; }

  private:
    std::string path_;
    bool ready_ = false;
};

void BM_ReadDefaults(benchmark::State& state) {
    Folder folder;
    if (!folder.ready())
        state.SkipWithError("the defaults file could not be written");
    for (auto _ : state) {
        settings::readDefaults();
        benchmark::DoNotOptimize(settings::record);
    }
    state.counters["ini_bytes"] =
        static_cast<double>(std::filesystem::file_size(platform::profilePath("ZULTRA.INI")));
}
BENCHMARK(BM_ReadDefaults)->Unit(benchmark::kMicrosecond);

void BM_WriteDefaults(benchmark::State& state) {
    Folder folder;
    if (!folder.ready())
        state.SkipWithError("the defaults file could not be written");
    for (auto _ : state) {
        settings::record.velocity = static_cast<std::int16_t>(settings::record.velocity ^ 1);
        if (settings::writeDefaults() != 1)
            state.SkipWithError("writeDefaults failed");
    }
}
BENCHMARK(BM_WriteDefaults)->Unit(benchmark::kMicrosecond);

void BM_SaveSetupFile(benchmark::State& state) {
    Folder folder;
    if (!folder.ready())
        state.SkipWithError("the defaults file could not be written");
    const std::string path = folder.file("lesson.ZUL");
    for (auto _ : state) {
        if (settings::writeSetupFile(path) != 1)
            state.SkipWithError("writeSetupFile failed");
    }
}
BENCHMARK(BM_SaveSetupFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
