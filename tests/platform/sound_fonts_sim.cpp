// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sound_fonts_test.cpp on the simulated backend: its table holds the fonts the test made.
#include "platform/sim/sim_sound_fonts.h"
#include "sound_fonts_support.h"

namespace soundfonttest {

void install(const Fonts& fonts) {
    platform::sim::SoundFontConfig config;
    const std::map<int, std::string> plain = {{0, "Piano 1"}, {73, "Flute TB"}};
    const std::map<int, std::string> swapped = {{0, "Flute TB"}, {73, "Piano 1"}};
    platform::sim::SimSoundFont font;
    platform::readSoundFontInfo(fonts.playing, font.info);
    font.presets = plain;
    config.fonts.push_back(font);
    platform::readSoundFontInfo(fonts.swapped, font.info);
    font.presets = swapped;
    config.fonts.push_back(font);
    // A truncated font still has a readable INFO chunk: it is listed, and fails on loading.
    platform::readSoundFontInfo(fonts.truncated, font.info);
    font.fails = true;
    config.fonts.push_back(font);
    config.playing = fonts.playing;
    config.loadsAtOnce = false;
    platform::sim::setSoundFonts(config);
}

void remove() {
    platform::sim::resetSoundFonts();
}

void letLoadsRun() {
    platform::sim::finishSoundFontLoad();
}

}  // namespace soundfonttest
