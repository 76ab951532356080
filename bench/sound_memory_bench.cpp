// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's memory with a given SoundFont, as a user runs it: the real program on an X
// display (an Xvfb of the benchmark's own) playing through JACK (a dummy server of its own), with
// the MIDI devices and the live-score server of main(). In a fresh process per font it prints the
// private memory (Private_Clean + Private_Dirty) and the anonymous memory (/proc/self/
// smaps_rollup) after the start and after one melodic-intervals question; then it switches
// SoundFonts as the Sound dialog and the next drill do, SWITCHES times between the other font
// and this one, and prints the anonymous memory after the first switch to this font, after the
// last, and the median and highest of those after the later switches. Switching fonts must let
// go of the font and loader it replaced: the later switches should settle within 2 MB of the
// first.
//   sound_memory_bench [--switches N] FONT...   (N: 10 by default; 0 leaves switching out)
// The other font is the first installed of FluidR3_GM and TimGM6mb that is not FONT, else a copy
// of FONT.
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/http.h"
#include "platform/midi.h"
#include "platform/net/http_server.h"
#include "platform/posix/posix_system.h"
#include "platform/sound/built_in_synth.h"
#include "platform/sound/sound_fonts_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/sound_fonts.h"
#include "platform/system.h"
#include "platform/window.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

struct Memory {
    long privateKb = 0;
    long anonymousKb = 0;
    long heapInUseKb = 0;  // malloc's blocks in use, over every arena
};

Memory memory() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    Memory m;
    while (in >> key) {
        long value = 0;
        if (key == "Private_Clean:" || key == "Private_Dirty:") {
            in >> value;
            m.privateKb += value;
        } else if (key == "Anonymous:") {
            in >> m.anonymousKb;
        }
        in.ignore(1 << 16, '\n');
    }
    m.heapInUseKb = static_cast<long>((mallinfo2().uordblks + mallinfo2().hblkhd) / 1024);
    return m;
}

double mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

void idle(int ms) {
    windowtest::runUntil([] { return false; }, ms);
}

// One drill question as a user asks for it: the first drill's button, its notes, then End.
void question(int ms) {
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kFirstExerciseButton));
    idle(ms);
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kEndButtonId));
    idle(200);
}

// As the Sound dialog's OK asks for a font and the next drill's start takes it over.
bool switchTo(const std::string& font) {
    platform::requestSoundFont(font, {0});
    for (int attempt = 0; attempt < 20; ++attempt) {
        idle(500);
        question(1200);
        if (platform::playingSoundFont() == font && platform::pendingSoundFont().empty()) {
            // The next drill, with the new font.
            question(1200);
            return true;
        }
    }
    return false;
}

// The first installed of FluidR3_GM and TimGM6mb that is not `font`; else a copy of `font` in the
// user's own SoundFont folder, which loads as another font would.
std::string otherFont(const std::string& font, const std::string& dataHome) {
    for (const char* name : {"FluidR3_GM.sf2", "TimGM6mb.sf2"}) {
        const std::string path = std::string(platform::sound::kSystemSoundFontFolder) + "/" + name;
        if (path != font && ::access(path.c_str(), R_OK) == 0)
            return path;
    }
    const std::string folder = dataHome + "/soundfonts";
    ::mkdir(folder.c_str(), 0700);
    const std::string copy = folder + "/copy-of-" + font.substr(font.rfind('/') + 1);
    std::ifstream in(font, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
    return out ? copy : std::string{};
}

int measure(const std::string& font, int switches) {
    testsupport::TempDir user("user");
    realtest::Process xvfb;
    const std::string display = realtest::startXvfb(xvfb, user.file("xvfb.txt"));
    realtest::JackServer jack;
    if (display.empty() || !jack.start()) {
        std::fprintf(stderr, "sound_memory_bench: Xvfb or jackd did not start\n");
        return 1;
    }
    // A MIDI source, so that the start says nothing about MIDI In.
    realtest::Process seq;
    if (!seq.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}) ||
        !jack.waitForPort("seq:out", std::chrono::seconds(5))) {
        std::fprintf(stderr, "sound_memory_bench: jack_midiseq did not start\n");
        return 1;
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (const char* dir : {"home", "config", "data", "runtime"}) {
        ::mkdir(user.file(dir).c_str(), 0700);
    }
    ::setenv("HOME", user.file("home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", user.file("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", user.file("data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", user.file("runtime").c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        ::mkdir((platform::configDir()).c_str(), 0700);
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
        const std::string first = switches > 0 ? otherFont(font, user.file("data")) : font;
        ini << "[Zultra]\nuc=1\n[Synthesizer]\nSoundFont=" << first
            << "\nAudioDriver=jack\n[Live Scores]\nPort=0\n";
    }
    // As the program's entry does.
    platform::sound::prepareSoundEnvironment();
    platform::posix::PosixSystem system;
    platform::installSystemBackend(&system);
    windowtest::application();
    platform::sound::SoundMidiBackend midi(true);
    auto backend = windowtest::installQtBackend();
    platform::installMidiBackend(&midi);
    platform::sound::SynthSoundFonts fonts(midi);
    platform::installSoundFontBackend(&fonts);
    platform::net::NetHttpBackend http;
    platform::installHttpBackend(&http);
    windowtest::ModalWatchdog watchdog{{resources::loadString(resources::IDS_NO_MIDI_IN)}};
    watchdog.start(100);
    if (app::startProgram("", platform::ShowCmd::Show) != 1)
        return 1;
    idle(500);
    const Memory started = memory();
    // Both notes of the first question at the default length, and a little after.
    question(3000);
    const Memory questioned = memory();
    std::printf(
        "font=%s playing=%s driver=%s start_private_kB=%ld question_private_kB=%ld "
        "start_anonymous_kB=%ld question_anonymous_kB=%ld\n",
        font.c_str(), platform::playingSoundFont().c_str(),
        midi.synth() ? midi.synth()->driver().c_str() : "none", started.privateKb,
        questioned.privateKb, started.anonymousKb, questioned.anonymousKb);
    std::fflush(stdout);
    if (switches > 0) {
        const std::string other = platform::playingSoundFont();
        Memory first, last;
        std::vector<long> later;  // anonymous kB after every switch but the first
        for (int n = 0; n < switches; ++n) {
            const bool there = switchTo(font);
            last = memory();
            if (n == 0)
                first = last;
            else
                later.push_back(last.anonymousKb);
            if (!there || (n + 1 < switches && !switchTo(other))) {
                std::fprintf(
                    stderr,
                    "sound_memory_bench: switch %d did not take place (playing %s, pending %s)\n",
                    n + 1, platform::playingSoundFont().c_str(),
                    platform::pendingSoundFont().c_str());
                return 1;
            }
            std::printf(
                "  switch %d to %s: anonymous %.1f MB, private %.1f MB, heap in use %.1f MB\n",
                n + 1, font.c_str(), mb(last.anonymousKb), mb(last.privateKb),
                mb(last.heapInUseKb));
            std::fflush(stdout);
        }
        // The figure after a switch moves by about one font's tables (5 MB with TimGM6mb) with
        // what is still being freed when it is read: the median of the later switches is where
        // they settle.
        std::sort(later.begin(), later.end());
        const long settled = later.empty() ? last.anonymousKb : later[later.size() / 2];
        const long highest = later.empty() ? last.anonymousKb : later.back();
        std::printf(
            "font=%s switches=%d first_switch_anonymous_MB=%.1f "
            "last_switch_anonymous_MB=%.1f later_switches_median_MB=%.1f highest_MB=%.1f "
            "growth_MB=%.1f (goal: at most 2)\n",
            font.c_str(), switches, mb(first.anonymousKb), mb(last.anonymousKb), mb(settled),
            mb(highest), mb(settled - first.anonymousKb));
    }
    scorelog::scoresUnlogged = 0;
    settings::settingsChanged = 0;
    backend->widget(shell::mainWindow)->close();
    app::runMessageLoop();
    watchdog.stop();
    std::fflush(stdout);
    // The rest of the teardown is the same for every font and measures nothing; the servers go
    // with their objects' ends, which _Exit skips.
    seq.stop();
    jack.stop();
    xvfb.stop();
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    int switches = 10;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--switches") == 0) {
        switches = std::atoi(argv[2]);
        first = 3;
    }
    int status = 0;
    for (int i = first; i < argc; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            return measure(argv[i], switches);
        int result = 0;
        ::waitpid(child, &result, 0);
        if (!WIFEXITED(result) || WEXITSTATUS(result) != 0)
            status = 1;
    }
    return status;
}
