// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated built-in synthesiser's SoundFonts: a table of fonts, each with its presets'
// names and whether it loads, and a record of what the program asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sound_fonts.h"

namespace platform::sim {

struct SimSoundFont {
    SoundFontInfo info;
    std::map<int, std::string> presets;  // bank 0's programs and their names
    bool fails = false;                  // loads, but cannot be used
};

struct SoundFontConfig {
    std::vector<SimSoundFont> fonts;  // what listSoundFonts() finds, in this order
    std::string playing;              // the path of the font that plays at start
    bool loadsAtOnce = true;          // false: a request stays loading until finishSoundFontLoad()
};

// Installs a fresh simulated SoundFont backend; sim::reset() installs one with no fonts.
void setSoundFonts(const SoundFontConfig& config);
// The load that was asked for ends now (for a config that does not load at once).
void finishSoundFontLoad();
// The programs pinned by the last pinSoundFontPrograms() call.
const std::vector<int>& pinnedPrograms();
// Every requestSoundFont() path, in order.
const std::vector<std::string>& soundFontRequests();

// Run by sim::reset(). Not for tests.
void resetSoundFonts();

}  // namespace platform::sim
