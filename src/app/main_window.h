// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's state and the rules behind its menu and volume bar.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"
#include "resources/message_ids.h"
#include "resources/resources.h"

namespace app {

// Commands of the main window: the status panes, and the menu items under their menu ids.
enum : int {
    CMD_MIDI_PORTS = 3,
    CMD_MIDI_CHANNEL = 4,
    CMD_MIDI_PATCH = 5,
    CMD_MIDI_THRU = 6,
    CMD_MELODIC_SETTINGS = resources::IDM_MELODIC_SETTINGS,
    CMD_HARMONIC_SETTINGS = resources::IDM_HARMONIC_SETTINGS,
    CMD_MELODY_SETTINGS = resources::IDM_MELODY_SETTINGS,
    CMD_CHORDS3_SETTINGS = resources::IDM_CHORDS3_SETTINGS,
    CMD_CHORDS4_SETTINGS = resources::IDM_CHORDS4_SETTINGS,
    CMD_EXIT = resources::IDM_EXIT,
    CMD_ABOUT = resources::IDM_ABOUT,
    CMD_HELP_CONTENTS = resources::IDM_HELP_CONTENTS,
    CMD_OPEN_SETUP = resources::IDM_OPEN_SETUP,
    CMD_SAVE_SETUP = resources::IDM_SAVE_SETUP,
    CMD_SAVE_SETUP_AS = resources::IDM_SAVE_SETUP_AS,
    CMD_SAVE_AS_DEFAULT = resources::IDM_SAVE_DEFAULT,
    CMD_OPEN_DEFAULT_SETUP = resources::IDM_OPEN_DEFAULT,
    CMD_COPY_SCORE = resources::IDM_COPY_SCORE,
    CMD_FORMULA = resources::IDM_FORMULA,
    CMD_RESET_SCORE = resources::IDM_RESET,
    CMD_OPEN_SCORE_LOG = resources::IDM_OPEN_SCORE_LOG,
    CMD_CLOSE_SCORE_LOG = resources::IDM_CLOSE_SCORE_LOG,
    CMD_PRINT_SCORE_LOG = resources::IDM_PRINT_SCORE_LOG,
    CMD_SHOW_LOG = resources::IDM_LOG,
    CMD_COPY_SCORE_LOG = resources::IDM_COPY_SCORE_LOG,
    CMD_UPDATE_SCORE_LOG = resources::IDM_UPDATE_SCORE_LOG,
    CMD_KEY_NAMES = resources::IDM_KEY_NAMES,
    CMD_NOTE_NAMES = resources::IDM_NOTE_NAMES,
    CMD_SOLFEGE_NAMES = resources::IDM_SOLFEGE_NAMES,
    CMD_SOUND = resources::IDM_SOUND,
    CMD_STAFF = resources::IDM_STAFF,
    CMD_AUDIO_INPUT = resources::IDM_AUDIO_INPUT,
    CMD_PROGRESS = resources::IDM_PROGRESS,
    CMD_COMPARE = resources::IDM_COMPARE,
    CMD_EXPORT_HISTORY = resources::IDM_EXPORT_HISTORY,
    CMD_HISTORY_SETTINGS = resources::IDM_HISTORY_SETTINGS,
    CMD_LIVE_PAGE = resources::IDM_LIVE_PAGE,
    CMD_CLASS_FOLDER = resources::IDM_CLASS_FOLDER,
    CMD_PUBLISH_CLASS = resources::IDM_PUBLISH_CLASS,
    CMD_EXPORT_GRADEBOOK = resources::IDM_EXPORT_GRADEBOOK,
};

// Posted by the creation step when the first-run dialog is due.
using resources::ZM_FIRST_RUN;

extern int helpOpened;    // non-zero while the help is open, so the close sequence closes it
extern int logMinimized;  // 1 while the score log window is minimised with the main window

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

// The Settings menu's check mark beside "Show Computer Key Names" as the piano shows them.
void showKeyNamesCheck(platform::Hwnd hwnd);
// The check marks beside the two "Show Note Names" items, at most one of them.
void showNoteNamesCheck(platform::Hwnd hwnd);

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

// The Score menu's last item names the live-score page's address, or says the server is off:
// a port taken by another program, and the one used instead, are seen where the scores are.
void showLiveAddress(platform::Hwnd hwnd);

// Ends the session, offers to save changed settings and the score log update, closes the ports,
// the help and the live-score server. Cannot be cancelled.
void closeSequence();

platform::LResult ABOUTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace app
