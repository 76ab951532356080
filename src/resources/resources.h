// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Menus, dialog templates, icons and the piano cursor.
#pragma once

#include <vector>

#include "platform/templates.h"

namespace resources {

// The program's name: the main window's class and title, and the caption of its message boxes.
constexpr const char* kProductName = "Zultra";

constexpr int kMainMenu = 501;
constexpr int kProgramIcon = 301;
constexpr int kPianoCursor = 401;
constexpr int kScoreLogIcon = 601;
// The system's information icon, drawn by us so that both backends show the same picture.
constexpr int kInformationIcon = 32516;

// Commands of the main menu (and of the "&Log!" item that a score log adds).
enum : int {
    IDM_EXIT = 16,
    IDM_ABOUT = 17,
    IDM_HELP_CONTENTS = 18,
    IDM_OPEN_SETUP = 19,
    IDM_SAVE_SETUP = 20,
    IDM_SAVE_SETUP_AS = 21,
    IDM_SAVE_DEFAULT = 22,
    IDM_OPEN_DEFAULT = 23,
    IDM_COPY_SCORE = 24,
    IDM_FORMULA = 25,
    IDM_RESET = 26,
    IDM_OPEN_SCORE_LOG = 27,
    IDM_CLOSE_SCORE_LOG = 29,
    IDM_PRINT_SCORE_LOG = 30,
    IDM_LOG = 31,
    IDM_COPY_SCORE_LOG = 32,
    IDM_UPDATE_SCORE_LOG = 33,
    IDM_KEY_NAMES = 40,  // shows the computer keys' names on the piano
    // Note names on the keys.
    IDM_NOTE_NAMES = 70,     // C D E ...
    IDM_SOLFEGE_NAMES = 71,  // Do Ré Mi ...
    // The sound you choose: SoundFont and instruments.
    IDM_SOUND = 50,
    IDM_STAFF = 80,        // the staff under the piano
    IDM_AUDIO_INPUT = 90,  // the microphone that answers by singing or playing
    IDM_MELODIC_SETTINGS = 11,
    IDM_HARMONIC_SETTINGS = 12,
    IDM_MELODY_SETTINGS = 13,
    IDM_CHORDS3_SETTINGS = 14,
    IDM_CHORDS4_SETTINGS = 15,
    // The practice history.
    IDM_PROGRESS = 60,
    IDM_COMPARE = 61,
    IDM_EXPORT_HISTORY = 62,
    IDM_HISTORY_SETTINGS = 63,
    IDM_LIVE_PAGE = 64,  // the Score menu's last item: the live-score page in the browser
    // The class folder.
    IDM_CLASS_FOLDER = 110,
    IDM_PUBLISH_CLASS = 111,
    IDM_EXPORT_GRADEBOOK = 112,
    IDM_REVIEW = 100,      // the Drills menu's "Today's Review"
    IDM_DAILY_GOAL = 101,  // Settings: "Daily Goal..."
    // The Drills menu: one command to start each drill of the table (IDM_DRILL_FIRST + its
    // index) and one to open the settings of each drill of a file (IDM_DRILL_SETTINGS_FIRST +
    // its index). Ranges of their own, above the buttons' and panes' ids (1024 to 1031, 3 to 6).
    IDM_DRILL_FIRST = 3400,
    IDM_DRILL_SETTINGS_FIRST = 3700,
    // The Drills menu's last item: the Course window.
    IDM_COURSE = 105,
};
// The most drills the Drills menu lists; a table with more (hundreds of drill files) leaves the
// others out of the menu.
constexpr int kMaxMenuDrills = 300;
static_assert(IDM_DRILL_FIRST + kMaxMenuDrills <= IDM_DRILL_SETTINGS_FIRST,
              "the start and settings commands of the drills overlap");
static_assert(IDM_DRILL_SETTINGS_FIRST + kMaxMenuDrills < 32768,
              "a drill command out of a menu id's range");

// The items of the Drills menu, from the drill table above this folder: app gives them before
// the main window is made (and again for a new language, when the menu is made again). None
// given: the menu has no Drills popup.
using DrillMenuItems = std::vector<platform::MenuItemTemplate> (*)();
void setDrillMenuItems(DrillMenuItems items);

const platform::MenuTemplate& menu(int id);
// The template with this id; a missing id is a programming error (it aborts).
const platform::DialogTemplate& dialogTemplate(int id);
bool hasDialogTemplate(int id);
// The image with this id; a missing id is a programming error (it aborts).
const platform::ImageTemplate& image(int id);
bool hasImage(int id);

}  // namespace resources
