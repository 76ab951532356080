// The main window's state and the rules behind its menu and volume bar.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

namespace app {

// Menu commands of the main window.
enum : int {
    CMD_MIDI_PORTS = 3,
    CMD_MIDI_CHANNEL = 4,
    CMD_MIDI_PATCH = 5,
    CMD_MIDI_THRU = 6,
    CMD_MELODIC_SETTINGS = 11,
    CMD_HARMONIC_SETTINGS = 12,
    CMD_MELODY_SETTINGS = 13,
    CMD_CHORDS3_SETTINGS = 14,
    CMD_CHORDS4_SETTINGS = 15,
    CMD_EXIT = 16,
    CMD_ABOUT = 17,
    CMD_HELP_CONTENTS = 18,
    CMD_OPEN_SETUP = 19,
    CMD_SAVE_SETUP = 20,
    CMD_SAVE_SETUP_AS = 21,
    CMD_SAVE_AS_DEFAULT = 22,
    CMD_OPEN_DEFAULT_SETUP = 23,
    CMD_COPY_SCORE = 24,
    CMD_FORMULA = 25,
    CMD_RESET_SCORE = 26,
    CMD_OPEN_SCORE_LOG = 27,
    CMD_CLOSE_SCORE_LOG = 29,
    CMD_PRINT_SCORE_LOG = 30,
    CMD_SHOW_LOG = 31,
    CMD_COPY_SCORE_LOG = 32,
    CMD_UPDATE_SCORE_LOG = 33,
};

// Posted by the creation step when the first-run dialog is due.
constexpr unsigned ZM_FIRST_RUN = 1048;

extern int helpOpened;    // non-zero while the help is open, so the close sequence closes it
extern int logMinimized;  // 1 while the score log window is minimised with the main window

// What the menu rules look at.
struct MenuRuleInputs {
    int settingsChanged = 0;
    int settingsFromFile = 0;
    bool anyNotes = false;             // some topic's notes counter is not 0
    bool anyMinutesOrSeconds = false;  // some topic's minutes or seconds counter is not 0
};
// Pure: the items of the menu-bar popup at `position` that the rules set, each with whether it
// is enabled; empty for a popup without rules.
std::vector<std::pair<int, bool>> menuRules(int position, const MenuRuleInputs& in);

// Pure: the velocity after a scroll code of the volume bar, clamped to 0..127.
int volumeAfterScroll(int velocity, unsigned code, int thumbPosition);

// Ends the session, closes the ports, the help and the live-score server. Cannot be cancelled.
void closeSequence();

platform::LResult ABOUTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace app
