// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff under the piano: which clef, how large, for which drills it shows, and whether the
// question is shown on it before it plays. Kept in ZULTRA.INI, section [Staff], under names and
// words that never follow the language; written as soon as Settings > Staff is left with OK.
#pragma once

#include <string>

#include "platform/staff.h"
#include "platform/types.h"

namespace settings {

enum class StaffSize { Small, Medium, Large };

struct StaffSettings {
    platform::Clef clef = platform::Clef::Treble;
    StaffSize size = StaffSize::Medium;
    // The classic drills keep the classic window unless the learner asks for the staff; the
    // drills of files, which came with it, show it unless turned off.
    bool showForClassic = false;
    bool showForFiles = true;
    bool showQuestion = false;  // read, then hear
};
extern StaffSettings staffSettings;

// From the defaults file; a missing or unknown value keeps what a fresh start has.
void readStaffSettings();
[[nodiscard]] bool writeStaffSettings();

// The words the file keeps: "treble", "bass", "grand"; "small", "medium", "large".
std::string clefWord(platform::Clef clef);
platform::Clef clefOfWord(const std::string& word, platform::Clef fallback);
std::string sizeWord(StaffSize size);
StaffSize sizeOfWord(const std::string& word, StaffSize fallback);

// Told after Settings > Staff changed something, so that the window shows or hides the staff.
extern void (*staffSettingsChanged)();

platform::LResult STAFFDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace settings
