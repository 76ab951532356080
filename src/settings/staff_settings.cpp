// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/staff_settings.h"

#include <vector>

#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "settings/defaults.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace settings {

// Holds the staff's settings in one shared record, loads them from the defaults file and lets a
// dialog edit them. readStaffSettings fills the record, with the struct's initial values standing
// in for what is missing. The dialog shows the record and, on OK, replaces it, writes it out and
// then calls staffSettingsChanged, so the listener sees the new values. Clef and size are kept as
// words, turned into enum values and back by position in two tables.
StaffSettings staffSettings;
// Null until something connects to it, so it is tested before the call.
void (*staffSettingsChanged)() = nullptr;

namespace {

constexpr const char* kSection = "Staff";
constexpr const char* kShowKey = "Show";
constexpr const char* kShowFilesKey = "Show Drill Files";
constexpr const char* kClefKey = "Clef";
constexpr const char* kSizeKey = "Size";
constexpr const char* kShowQuestionKey = "Show Question";

// Indexed by the value of platform::Clef, so the words must stay in the order of that enum. The
// radio buttons from IDC_STAFF_TREBLE follow the same order.
const char* const kClefWords[] = {"treble", "bass", "grand"};
// In the order of StaffSize, for the same reason: Medium has the value 1 and finds "medium".
const char* const kSizeWords[] = {"small", "medium", "large"};

// Any number but 0 counts as on; the fallback applies when the key is missing.
bool readFlag(const char* key, bool fallback) {
    return platform::getPrivateProfileInt(kSection, key, fallback ? 1 : 0, defaultsFile()) != 0;
}

std::string readWord(const char* key) {
    // Room to spare for the longest known words, "treble" and "medium", with six letters each.
    constexpr std::size_t kLongestWord = 16;
    return platform::getPrivateProfileString(kSection, key, "", kLongestWord, defaultsFile());
}

void initDialog(platform::Hwnd dialog) {
    using namespace resources;
    shell::placeWindow(shell::mainWindow, dialog);
    const StaffSettings& s = staffSettings;
    const auto mark = [](bool on) { return on ? platform::BST_CHECKED : platform::BST_UNCHECKED; };
    platform::checkDlgButton(dialog, IDC_STAFF_SHOW_CLASSIC, mark(s.showForClassic));
    platform::checkDlgButton(dialog, IDC_STAFF_SHOW_FILES, mark(s.showForFiles));
    platform::checkDlgButton(dialog, IDC_STAFF_SHOW_QUESTION, mark(s.showQuestion));
    // The enum value is added to the first id of the group, so the ids must be consecutive: clef 1
    // marks IDC_STAFF_TREBLE + 1.
    platform::checkRadioButton(dialog, IDC_STAFF_TREBLE, IDC_STAFF_GRAND,
                               IDC_STAFF_TREBLE + static_cast<int>(s.clef));
    platform::checkRadioButton(dialog, IDC_STAFF_SMALL, IDC_STAFF_LARGE,
                               IDC_STAFF_SMALL + static_cast<int>(s.size));
}

StaffSettings fromDialog(platform::Hwnd dialog) {
    using namespace resources;
    // Starts from the current settings, so a group with no button marked keeps its present value.
    // The shared record itself is not touched here.
    StaffSettings s = staffSettings;
    s.showForClassic = platform::isDlgButtonChecked(dialog, IDC_STAFF_SHOW_CLASSIC) != 0;
    s.showForFiles = platform::isDlgButtonChecked(dialog, IDC_STAFF_SHOW_FILES) != 0;
    s.showQuestion = platform::isDlgButtonChecked(dialog, IDC_STAFF_SHOW_QUESTION) != 0;
    for (int i = 0; i < 3; ++i) {
        if (platform::isDlgButtonChecked(dialog, IDC_STAFF_TREBLE + i) != 0)
            s.clef = static_cast<platform::Clef>(i);
        if (platform::isDlgButtonChecked(dialog, IDC_STAFF_SMALL + i) != 0)
            s.size = static_cast<StaffSize>(i);
    }
    return s;
}

}  // namespace

std::string clefWord(platform::Clef clef) {
    return kClefWords[static_cast<int>(clef)];
}

// Case is ignored, so "Bass" in a file edited by hand is still found at index 1. An empty or
// unknown word gives the fallback.
platform::Clef clefOfWord(const std::string& word, platform::Clef fallback) {
    for (int i = 0; i < 3; ++i)
        if (shell::sameIgnoringCase(word, kClefWords[i]))
            return static_cast<platform::Clef>(i);
    return fallback;
}

std::string sizeWord(StaffSize size) {
    return kSizeWords[static_cast<int>(size)];
}

StaffSize sizeOfWord(const std::string& word, StaffSize fallback) {
    for (int i = 0; i < 3; ++i)
        if (shell::sameIgnoringCase(word, kSizeWords[i]))
            return static_cast<StaffSize>(i);
    return fallback;
}

void readStaffSettings() {
    // A default-built record supplies every fallback, so the defaults live only in the struct. The
    // present contents of staffSettings play no part, and reading again drops changes that were
    // not written.
    const StaffSettings fresh;
    StaffSettings& s = staffSettings;
    s.showForClassic = readFlag(kShowKey, fresh.showForClassic);
    s.showForFiles = readFlag(kShowFilesKey, fresh.showForFiles);
    s.showQuestion = readFlag(kShowQuestionKey, fresh.showQuestion);
    s.clef = clefOfWord(readWord(kClefKey), fresh.clef);
    s.size = sizeOfWord(readWord(kSizeKey), fresh.size);
}

bool writeStaffSettings() {
    const StaffSettings& s = staffSettings;
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    // All five values go out in one call, with one result for the whole set. The keys and words
    // must match what readStaffSettings looks for.
    return platform::writePrivateProfileStrings(
        {{kSection, kShowKey, flag(s.showForClassic)},
         {kSection, kShowFilesKey, flag(s.showForFiles)},
         {kSection, kClefKey, clefWord(s.clef)},
         {kSection, kSizeKey, sizeWord(s.size)},
         {kSection, kShowQuestionKey, flag(s.showQuestion)}},
        defaultsFile());
}

platform::LResult STAFFDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            initDialog(dialog);
            return 1;
        case platform::WM_COMMAND:
            switch (shell::commandId(wParam)) {
                case resources::IDC_OK:
                    // The new settings hold for this session even when the write below fails; the
                    // learner is told, and the dialog still ends with 1.
                    staffSettings = fromDialog(dialog);
                    if (!writeStaffSettings())
                        showDefaultsWriteError();
                    platform::endDialog(dialog, 1);
                    // Called after every OK, whether or not a value differs, so the listener must
                    // cope with unchanged settings.
                    if (staffSettingsChanged)
                        staffSettingsChanged();
                    return 1;
                case resources::IDC_CANCEL:
                    // The record was not changed while the dialog was open, so there is nothing to
                    // restore.
                    platform::endDialog(dialog, 0);
                    return 1;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace settings
