// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backend that sound_fonts_test.cpp runs on; each backend's test program defines these.
#pragma once

#include <string>

namespace soundfonttest {

struct Fonts {
    std::string playing;     // TimGM6mb, which plays at the start
    std::string swapped;     // TimGM6mb with programs 0 and 73 exchanged
    std::string truncated;   // cut short
    std::string notAFont;    // text named .sf2
    std::string missing;     // a path to nothing
    std::string userFolder;  // stands in for $XDG_DATA_HOME/soundfonts; holds `swapped`
};

// Installs a SoundFont backend on which `fonts.playing` plays.
void install(const Fonts& fonts);
void remove();
// Lets the loads that were asked for go on (the real ones take their time).
void letLoadsRun();

}  // namespace soundfonttest
