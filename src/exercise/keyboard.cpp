// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/keyboard.h"

#include "exercise/item_drill.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "midi/ports.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace exercise {

int showKeyNames = 0;
int showNoteNames = kNoNoteNames;

namespace {

constexpr const char* kKeyboardSection = "Keyboard";
constexpr const char* kShowKeyNamesKey = "ShowKeyNames";
constexpr const char* kShowNoteNamesKey = "ShowNoteNames";

struct ComputerKey {
    unsigned virtualKey;
    const char* name;
    int pianoKey;
};

// The keys are found by their place on the keyboard, named here by the US layout's letters. On
// a QWERTY keyboard the lower octave lies on the bottom letter row with its black keys on the
// row above (as on a piano, a black key sits between and above two white ones), and the upper
// octave on the top letter row with its black keys on the digits. F is both the last key of the
// lower rows (comma) and the first of the upper ones (Q).
constexpr ComputerKey kComputerKeys[] = {
    {'Z', "Z", 1},
    {'S', "S", 2},
    {'X', "X", 3},
    {'D', "D", 4},
    {'C', "C", 5},
    {'F', "F", 6},
    {'V', "V", 7},
    {'B', "B", 8},
    {'H', "H", 9},
    {'N', "N", 10},
    {'J', "J", 11},
    {'M', "M", 12},
    {platform::VK_OEM_COMMA, ",", 13},
    {'Q', "Q", 13},
    {'2', "2", 14},
    {'W', "W", 15},
    {'3', "3", 16},
    {'E', "E", 17},
    {'4', "4", 18},
    {'R', "R", 19},
    {'T', "T", 20},
    {'6', "6", 21},
    {'Y', "Y", 22},
    {'7', "7", 23},
    {'U', "U", 24},
    {'I', "I", 25},
};

constexpr int kFirstNote = kMidiNoteOffset + 1;         // key 1, F
constexpr int kLastNote = kMidiNoteOffset + kKeyCount;  // key 25, F

platform::Hwnd topLevelOf(platform::Hwnd hwnd) {
    platform::Hwnd top = hwnd;
    for (platform::Hwnd w = hwnd; w != 0; w = platform::getParent(w))
        top = w;
    return top;
}

// The keyboard plays the piano from the main window and from the modeless windows beside it.
bool programWindow(platform::Hwnd hwnd) {
    const platform::Hwnd top = topLevelOf(hwnd);
    return top != 0 &&
           (top == shell::mainWindow || top == shell::quickBox || top == shell::scoreWindow);
}

// A modal dialog or message box disables the main window; while it is open nothing answers.
bool answersTaken() {
    return shell::mainWindow != 0 && platform::isWindowEnabled(shell::mainWindow) &&
           shell::pianoWindow != 0;
}

}  // namespace

int pianoKeyForVirtualKey(unsigned virtualKey) {
    for (const ComputerKey& key : kComputerKeys)
        if (key.virtualKey == virtualKey)
            return key.pianoKey;
    return 0;
}

std::string computerKeyName(int pianoKey) {
    // The top row's name wins for the F that both rows play. The keys are places: the name is
    // what the user's layout prints there, the US one when the desktop cannot tell.
    std::string name;
    for (const ComputerKey& key : kComputerKeys)
        if (key.pianoKey == pianoKey) {
            name = platform::getKeyText(key.virtualKey);
            if (name.empty())
                name = key.name;
        }
    return name;
}

bool translateKeyboard(const platform::Msg& msg) {
    const bool down = msg.message == platform::WM_KEYDOWN;
    if (!down && msg.message != platform::WM_KEYUP)
        return false;
    // A release always ends a note of free play, wherever the keyboard went meanwhile (a box
    // opened, another window took it); a press answers only in the program's own windows.
    if (!down && shell::pianoWindow != 0) {
        const int released = pianoKeyForVirtualKey(static_cast<unsigned>(msg.wParam));
        if (released != 0) {
            platform::sendMessage(shell::pianoWindow, PIANO_KEY_UP,
                                  static_cast<platform::WParam>(released), 0);
            return true;
        }
    }
    if (!programWindow(msg.hwnd) || !answersTaken())
        return false;
    const auto virtualKey = static_cast<unsigned>(msg.wParam);
    if (host.currentModule != nullptr &&
        (virtualKey == platform::VK_SPACE || virtualKey == platform::VK_ESCAPE)) {
        // The same command as a click on the Repeat or End button.
        if (down)
            platform::sendMessage(
                shell::mainWindow, platform::WM_COMMAND,
                virtualKey == platform::VK_SPACE ? shell::kRepeatButtonId : shell::kEndButtonId, 0);
        return true;
    }
    const int key = pianoKeyForVirtualKey(virtualKey);
    if (key == 0)
        return false;
    platform::sendMessage(shell::pianoWindow, down ? PIANO_KEY_DOWN : PIANO_KEY_UP,
                          static_cast<platform::WParam>(key), 0);
    return true;
}

void midiInput(std::uint32_t message) {
    const std::uint32_t status = message & 0xF0u;
    int note = static_cast<int>((message >> 8) & 0x7Fu);
    // A drill heard in a key takes a note's pitch class from any octave: one off the keys is
    // brought onto them.
    if (anyOctaveAnswers()) {
        while (note < kFirstNote)
            note += 12;
        while (note > kLastNote)
            note -= 12;
    }
    const std::uint32_t velocity = (message >> 16) & 0x7Fu;
    const bool on = status == 0x90u && velocity > 0;
    const bool off = status == 0x80u || (status == 0x90u && velocity == 0);
    if ((!on && !off) || note < kFirstNote || note > kLastNote || shell::pianoWindow == 0)
        return;
    // A release still ends a note of free play after a box has opened; a press does nothing then.
    if (on && !answersTaken())
        return;
    const bool heard = settings::record.midiThru != 0 && midi::midiOut != 0;
    platform::sendMessage(shell::pianoWindow, on ? PIANO_KEY_DOWN : PIANO_KEY_UP,
                          static_cast<platform::WParam>(note - kMidiNoteOffset),
                          kKeyFromMidi | (heard ? kKeyHeard : 0));
}

void readKeyboardSettings() {
    const std::string& file = resources::loadString(resources::IDS_DEFAULTS_FILE);
    showKeyNames =
        platform::getPrivateProfileInt(kKeyboardSection, kShowKeyNamesKey, 0, file) != 0 ? 1 : 0;
    const int kind = platform::getPrivateProfileInt(kKeyboardSection, kShowNoteNamesKey, 0, file);
    showNoteNames = kind == kLetterNames || kind == kSolfegeNames ? kind : kNoNoteNames;
}

bool setShowNoteNames(int kind) {
    showNoteNames = kind == kLetterNames || kind == kSolfegeNames ? kind : kNoNoteNames;
    if (shell::pianoWindow != 0)
        platform::invalidateWindow(shell::pianoWindow);
    return platform::writePrivateProfileString(kKeyboardSection, kShowNoteNamesKey,
                                               std::to_string(showNoteNames),
                                               resources::loadString(resources::IDS_DEFAULTS_FILE));
}

bool setShowKeyNames(int show) {
    showKeyNames = show != 0 ? 1 : 0;
    if (shell::pianoWindow != 0)
        platform::invalidateWindow(shell::pianoWindow);
    return platform::writePrivateProfileString(kKeyboardSection, kShowKeyNamesKey,
                                               showKeyNames != 0 ? "1" : "0",
                                               resources::loadString(resources::IDS_DEFAULTS_FILE));
}

}  // namespace exercise
