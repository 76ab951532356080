// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's private memory with a given SoundFont: the real program (Qt backend offscreen,
// its real MIDI devices, the built-in synthesiser writing into a file) after its start and after
// one melodic-intervals question, from /proc/self/smaps_rollup (Private_Clean + Private_Dirty).
//   sound_memory_bench FONT...    one line per font, each in a fresh process of its own
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "platform/http.h"
#include "platform/midi.h"
#include "platform/net/http_server.h"
#include "platform/posix/posix_system.h"
#include "platform/sound/sound_fonts_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "real/window_support.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

long privateKilobytes() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    long total = 0;
    while (in >> key) {
        long value = 0;
        if (key == "Private_Clean:" || key == "Private_Dirty:") {
            in >> value;
            total += value;
        }
        in.ignore(1 << 16, '\n');
    }
    return total;
}

int measure(const std::string& font) {
    testsupport::TempDir config("config"), runtime("runtime");
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
        ini << "[Zultra]\nuc=1\n[Synthesizer]\nSoundFont=" << font
            << "\nAudioDriver=file\nAudioFile=" << config.file("synth.raw")
            << "\n[Live Scores]\nPort=0\n";
    }
    // As the program's entry does: files readable before the desktop, the sound made ready on
    // workers while it connects.
    platform::posix::PosixSystem system;
    platform::installSystemBackend(&system);
    platform::sound::SoundMidiBackend midi(true);
    windowtest::application();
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
    windowtest::runUntil([] { return false; }, 500);
    const long started = privateKilobytes();
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kFirstExerciseButton));
    // Both notes of the first question at the default length, and a little after.
    windowtest::runUntil([] { return false; }, 3000);
    const long questioned = privateKilobytes();
    platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(shell::kEndButtonId));
    windowtest::runUntil([] { return false; }, 200);
    std::printf("font=%s playing=%s start_private_kB=%ld question_private_kB=%ld\n", font.c_str(),
                platform::playingSoundFont().c_str(), started, questioned);
    scorelog::scoresUnlogged = 0;
    settings::settingsChanged = 0;
    backend->widget(shell::mainWindow)->close();
    app::runMessageLoop();
    watchdog.stop();
    std::fflush(stdout);
    // The rest of the teardown is the same for every font and measures nothing.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            return measure(argv[i]);
        int result = 0;
        ::waitpid(child, &result, 0);
        if (!WIFEXITED(result) || WEXITSTATUS(result) != 0)
            status = 1;
    }
    return status;
}
