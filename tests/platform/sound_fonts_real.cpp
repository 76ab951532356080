// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sound_fonts_test.cpp on the built-in synthesiser, writing its sound into a file.
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/profile.h"
#include "platform/sound/sound_fonts_backend.h"
#include "platform/sound/sound_midi.h"
#include "sound_fonts_support.h"
#include "support/posix_files.h"
#include "support/temp_dir.h"

namespace soundfonttest {

namespace {
// Runs the shared tests on the synthesiser: install() writes a profile that names the font and
// sends the sound to a file, opens the MIDI output and gives the platform a SoundFont backend
// built on it. remove() takes all of that down again. Both work on g_installed, which owns the
// folder, the output and the backend between the two calls.
struct Installed {
    testsupport::TempDir config{"config"};
    std::unique_ptr<platform::sound::SoundMidiBackend> midi;
    std::unique_ptr<platform::sound::SynthSoundFonts> fonts;
    platform::MidiOutHandle out = 0;
};
std::unique_ptr<Installed> g_installed;
}  // namespace

void install(const Fonts& fonts) {
    g_installed = std::make_unique<Installed>();
    Installed& i = *g_installed;
    ::setenv("XDG_CONFIG_HOME", i.config.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", fonts.userFolder.substr(0, fonts.userFolder.rfind('/')).c_str(), 1);
    (void)platform::writePrivateProfileStrings(
        {{"Zultra", "uc", "1"},
         {"Synthesizer", "SoundFont", fonts.playing},
         {"Synthesizer", "AudioDriver", "file"},
         {"Synthesizer", "AudioFile", i.config.file("out.wav")}},
        "ZULTRA.INI");
    i.midi = std::make_unique<platform::sound::SoundMidiBackend>();
    // Without an output, install() ends with no SoundFont backend registered; g_installed stays
    // set for remove() to clear.
    if (i.midi->outOpen(i.out, 0) != platform::MMSYSERR_NOERROR)
        return;
    i.fonts = std::make_unique<platform::sound::SynthSoundFonts>(*i.midi);
    platform::installSoundFontBackend(i.fonts.get());
}

void remove() {
    // The platform was given a bare pointer into g_installed, so it is withdrawn before the reset
    // destroys its object. Members then go in reverse order: the fonts before the MIDI backend
    // they refer to.
    platform::installSoundFontBackend(nullptr);
    if (g_installed && g_installed->out != 0)
        g_installed->midi->outClose(g_installed->out);
    g_installed.reset();
}

void letLoadsRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace soundfonttest
