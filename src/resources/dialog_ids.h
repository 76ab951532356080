// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ids and the ids of their controls: the one place these numbers live.
#pragma once

namespace resources {

// Dialog templates.
enum : int {
    DLG_MIDI_PATCH = 200,
    DLG_ABOUT = 300,
    DLG_CHORDS3_SETTINGS = 400,
    DLG_CHORDS4_SETTINGS = 500,
    DLG_HARMONIC_SETTINGS = 600,
    DLG_MELODIC_SETTINGS = 700,
    DLG_MIDI_PORTS = 800,
    DLG_MELODY_SETTINGS = 900,
    DLG_RESET_SCORE = 1000,
    DLG_SCORE = 1100,
    DLG_MIDI_CHANNEL = 1200,
    DLG_SAVE_CHANGES = 1300,
    DLG_FORMULA = 1400,
    DLG_COPY_SCORE = 1500,
    DLG_PRINTING = 1600,
    DLG_SCORE_LOG_QUESTION = 1700,
    DLG_RESET_WARNING = 1900,
    DLG_TIMED_RESULT = 2000,
    DLG_QUICK_CHORDS4 = 2100,
    DLG_QUICK_CHORDS3 = 2200,
    DLG_QUICK_INTERVALS = 2300,
    DLG_FIRST_RUN = 2400,
    DLG_SOUND = 2500,
    // The practice history.
    DLG_HISTORY_SETTINGS = 2700,
    // Chosen intervals: with the direction (melodic) and without it (harmonic).
    DLG_MELODIC_INTERVAL_CHOICE = 2900,
    DLG_HARMONIC_INTERVAL_CHOICE = 2901,
    // Answers by singing or playing: the audio input.
    DLG_AUDIO_INPUT = 4200,
    // Settings > Staff.
    DLG_STAFF_SETTINGS = 4100,
};

// Settings > Staff (4100): the clefs and the sizes in the order of platform::Clef and
// settings::StaffSize.
enum : int {
    IDC_STAFF_SHOW_CLASSIC = 4101,
    IDC_STAFF_SHOW_FILES = 4102,
    IDC_STAFF_SHOW_QUESTION = 4103,
    IDC_STAFF_TREBLE = 4104,
    IDC_STAFF_BASS = 4105,
    IDC_STAFF_GRAND = 4106,
    IDC_STAFF_SMALL = 4107,
    IDC_STAFF_MEDIUM = 4108,
    IDC_STAFF_LARGE = 4109,
};

// A reading drill's settings, in the generic dialog of a drill of a file: the clef radios in
// the order of drills::ReadClef.
enum : int {
    IDC_READ_TREBLE = 4150,
    IDC_READ_BASS = 4151,
    IDC_READ_BOTH = 4152,
    IDC_READ_LOWEST = 4153,
    IDC_READ_HIGHEST = 4154,
    IDC_READ_ACCIDENTALS = 4155,
    IDC_READ_KEY_SIGNATURES = 4156,
    IDC_READ_TIMED = 4157,
};

// Chosen intervals (2900, 2901): one box per size, id - IDC_CHOICE_SIZE_FIRST semitones; the
// direction radios in IntervalDirection order (2900 only).
enum : int {
    IDC_CHOICE_SIZE_FIRST = 2910,
    IDC_CHOICE_SIZE_LAST = 2934,
    IDC_CHOICE_BOTH = 2940,
    IDC_CHOICE_ASCENDING = 2941,
    IDC_CHOICE_DESCENDING = 2942,
    IDC_CHOICE_WEAK = 2943,  // "Ask My Weak Items More Often"
    IDC_CHOICE_OK = 2950,
    IDC_CHOICE_CANCEL = 2951,
    IDC_CHOICE_FEEDBACK = 2952,  // "Feedback in the window"
};

// Controls the practice options add to the five settings dialogs.
enum : int {
    IDC_MEL_INTERVALS = 2960,
    IDC_HAR_INTERVALS = 2961,
    IDC_PLAY_ANSWER_FIRST = 2970,  // 2970 + topic: "Play My Answer"
    IDC_FEEDBACK_FIRST = 2980,     // 2980 + topic: "Feedback in the window" (chords, melody)
};

// Controls without an id (labels, group boxes, icons, gray rectangles).
enum : int { IDC_NONE = -1 };

// Common buttons.
enum : int { IDC_OK = 1, IDC_CANCEL = 2 };

// MIDI Patch dialog.
enum : int { IDC_PATCH_EDIT = 213, IDC_PATCH_SEND = 214, IDC_PATCH_LABEL = 215 };

// Sound dialog, and the instrument's name in the MIDI Patch dialog.
enum : int {
    IDC_SOUND_LIST = 2501,
    IDC_SOUND_LICENCE = 2502,
    IDC_SOUND_PLAYING = 2503,
    IDC_SOUND_OTHER = 2504,
    IDC_SOUND_PENDING = 2505,
    IDC_SOUND_VARY_FIRST = 2510,     // + topic: "Vary the instrument" in that drill
    IDC_SOUND_PROGRAM_FIRST = 2530,  // + the candidate's index: an instrument to vary among
    IDC_PATCH_NAME = 2520,
};

// MIDI Ports dialog.
enum : int { IDC_MIDI_IN_LIST = 801, IDC_MIDI_OUT_LIST = 803 };

// MIDI Channel dialog: buttons "1" to "16".
enum : int { IDC_CHANNEL_FIRST = 1201, IDC_CHANNEL_LAST = 1216 };

// Timed-test result.
enum : int { IDC_TIMED_SCORE = 2002 };

// The practice history: the score window's button that opens the Progress window, and the
// Practice History settings.
enum : int {
    IDC_SCORE_PROGRESS = 2630,
    IDC_HISTORY_KEEP = 2701,
    IDC_HISTORY_DELETE = 2702,
    IDC_HISTORY_FILE = 2703,
};

// Quick answer boxes. Interval buttons: id - 2100 semitones.
enum : int {
    IDC_QUICK_INTERVAL_FIRST = 2101,
    IDC_QUICK_INTERVAL_LAST = 2111,
    IDC_QUICK_DOMINANT7 = 2113,
    IDC_QUICK_MAJOR7 = 2114,
    IDC_QUICK_MINOR7 = 2115,
    IDC_QUICK_DIMINISHED7 = 2116,
    IDC_QUICK_HALFDIM7 = 2117,
    IDC_QUICK_MAJOR = 2201,
    IDC_QUICK_MINOR = 2202,
    IDC_QUICK_DIMINISHED = 2203,
    IDC_QUICK_AUGMENTED = 2204,
    // The interval drills' box built at run time for the intervals the learner chose: a button
    // per size, unison to double octave, id - 2100 semitones as in the classic box.
    IDC_QUICK_SIZE_FIRST = 2100,
    IDC_QUICK_SIZE_LAST = 2124,
};
static_assert(IDC_QUICK_INTERVAL_FIRST - IDC_QUICK_SIZE_FIRST == 1 &&
                  IDC_QUICK_INTERVAL_LAST - IDC_QUICK_SIZE_FIRST == 11 &&
                  IDC_QUICK_SIZE_LAST - IDC_QUICK_SIZE_FIRST == 24,
              "a size's button has the same id in both interval boxes");

// Melodic Intervals settings (700). Range radios: value = id - IDC_MEL_RANGE_FIRST.
enum : int {
    IDC_MEL_RANGE_FIRST = 9,
    IDC_MEL_RANGE_LAST = 12,
    IDC_MEL_REFERENCE = 13,
    IDC_MEL_DURATION = 14,
    IDC_MEL_OK = 15,
    IDC_MEL_CANCEL = 16,
    IDC_MEL_TIMED = 202,
    IDC_MEL_TEST_DURATION = 205,
    IDC_MEL_TEST_LABEL = 220,
    IDC_MEL_QUICK = 701,
};

// Harmonic Intervals settings (600).
enum : int {
    IDC_HAR_RANGE_FIRST = 17,
    IDC_HAR_RANGE_LAST = 20,
    IDC_HAR_REFERENCE = 21,
    IDC_HAR_DURATION = 22,
    IDC_HAR_OK = 23,
    IDC_HAR_CANCEL = 24,
    IDC_HAR_TIMED = 203,
    IDC_HAR_TEST_DURATION = 204,
    IDC_HAR_TEST_LABEL = 219,
    IDC_HAR_QUICK = 601,
};

// Melody settings (900). Note-count radios: melodyNotes = id - 25.
enum : int {
    IDC_MLD_RANGE_FIRST = 25,
    IDC_MLD_RANGE_LAST = 26,
    IDC_MLD_SCALE_FIRST = 27,
    IDC_MLD_SCALE_LAST = 28,
    IDC_MLD_NOTES_FIRST = 29,
    IDC_MLD_NOTES_LAST = 34,
    IDC_MLD_REFERENCE = 35,
    IDC_MLD_DURATION = 36,
    IDC_MLD_OK = 37,
    IDC_MLD_CANCEL = 38,
    IDC_MLD_TIMED = 206,
    IDC_MLD_TEST_DURATION = 207,
    IDC_MLD_TEST_LABEL = 221,
};

// Three-Note Chords settings (400): chord boxes in chords3Types order.
enum : int {
    IDC_CH3_MAJOR_FUNDAMENTAL = 39,
    IDC_CH3_MAJOR_FIRST = 40,
    IDC_CH3_MAJOR_SECOND = 41,
    IDC_CH3_MINOR_FUNDAMENTAL = 42,
    IDC_CH3_MINOR_FIRST = 43,
    IDC_CH3_MINOR_SECOND = 44,
    IDC_CH3_DIMINISHED_FUNDAMENTAL = 401,
    IDC_CH3_DIMINISHED_FIRST = 402,
    IDC_CH3_DIMINISHED_SECOND = 403,
    IDC_CH3_AUGMENTED = 46,
    IDC_CH3_REFERENCE = 47,
    IDC_CH3_DURATION = 48,
    IDC_CH3_OK = 49,
    IDC_CH3_CANCEL = 50,
    IDC_CH3_TIMED = 208,
    IDC_CH3_TEST_DURATION = 209,
    IDC_CH3_TEST_LABEL = 212,
    IDC_CH3_QUICK = 404,
};

// Four-Note Chords settings (500). Boxes by group as the dialog shows them.
enum : int {
    IDC_CH4_DOMINANT_FIRST = 51,  // dominant sevenths: fundamental .. third inversion, 51..54
    IDC_CH4_MAJOR_FIRST = 55,     // major sevenths, 55..58
    IDC_CH4_MINOR_FIRST = 59,     // minor sevenths, 59..62
    IDC_CH4_HALFDIM_FIRST = 63,   // half-diminished sevenths, 63..66
    IDC_CH4_DIMINISHED7 = 67,
    IDC_CH4_REFERENCE = 68,
    IDC_CH4_DURATION = 69,
    IDC_CH4_OK = 70,
    IDC_CH4_CANCEL = 71,
    IDC_CH4_TIMED = 210,
    IDC_CH4_TEST_DURATION = 211,
    IDC_CH4_TEST_LABEL = 216,
    IDC_CH4_QUICK = 501,
};

// Reset Score dialog (1000): one check box per topic, 94 + topic.
enum : int {
    IDC_RESET_TOPIC_FIRST = 94,
    IDC_RESET_TOPIC_LAST = 98,
    IDC_RESET_OK = 99,
    IDC_RESET_CANCEL = 100,
    IDC_RESET_ALL = 1001,
};

// Score window (1100): value fields per topic row.
enum : int {
    IDC_SCORE_MELODIC_SCORE = 74,
    IDC_SCORE_MELODIC_HITS = 1101,
    IDC_SCORE_MELODIC_RETRY = 75,
    IDC_SCORE_MELODIC_REPEAT = 76,
    IDC_SCORE_MELODIC_NOTES = 1105,
    IDC_SCORE_MELODIC_TIME = 77,
    IDC_SCORE_HARMONIC_SCORE = 78,
    IDC_SCORE_HARMONIC_HITS = 1103,
    IDC_SCORE_HARMONIC_RETRY = 79,
    IDC_SCORE_HARMONIC_REPEAT = 80,
    IDC_SCORE_HARMONIC_NOTES = 1102,
    IDC_SCORE_HARMONIC_TIME = 81,
    IDC_SCORE_MELODY_SCORE = 82,
    IDC_SCORE_MELODY_HITS = 1106,
    IDC_SCORE_MELODY_RETRY = 83,
    IDC_SCORE_MELODY_REPEAT = 84,
    IDC_SCORE_MELODY_NOTES = 1104,
    IDC_SCORE_MELODY_TIME = 85,
    IDC_SCORE_CHORDS3_SCORE = 86,
    IDC_SCORE_CHORDS3_HITS = 1108,
    IDC_SCORE_CHORDS3_RETRY = 87,
    IDC_SCORE_CHORDS3_REPEAT = 88,
    IDC_SCORE_CHORDS3_NOTES = 1107,
    IDC_SCORE_CHORDS3_TIME = 89,
    IDC_SCORE_CHORDS4_SCORE = 90,
    IDC_SCORE_CHORDS4_HITS = 1110,
    IDC_SCORE_CHORDS4_RETRY = 91,
    IDC_SCORE_CHORDS4_REPEAT = 92,
    IDC_SCORE_CHORDS4_NOTES = 1109,
    IDC_SCORE_CHORDS4_TIME = 93,
};

// The score window's fields by topic (row) and column, for code that walks the table.
enum ScoreColumn : int { kScoreCol, kHitsCol, kRetryCol, kRepeatCol, kNotesCol, kTimeCol };
constexpr int kScoreFieldIds[5][6] = {
    {IDC_SCORE_MELODIC_SCORE, IDC_SCORE_MELODIC_HITS, IDC_SCORE_MELODIC_RETRY,
     IDC_SCORE_MELODIC_REPEAT, IDC_SCORE_MELODIC_NOTES, IDC_SCORE_MELODIC_TIME},
    {IDC_SCORE_HARMONIC_SCORE, IDC_SCORE_HARMONIC_HITS, IDC_SCORE_HARMONIC_RETRY,
     IDC_SCORE_HARMONIC_REPEAT, IDC_SCORE_HARMONIC_NOTES, IDC_SCORE_HARMONIC_TIME},
    {IDC_SCORE_MELODY_SCORE, IDC_SCORE_MELODY_HITS, IDC_SCORE_MELODY_RETRY, IDC_SCORE_MELODY_REPEAT,
     IDC_SCORE_MELODY_NOTES, IDC_SCORE_MELODY_TIME},
    {IDC_SCORE_CHORDS3_SCORE, IDC_SCORE_CHORDS3_HITS, IDC_SCORE_CHORDS3_RETRY,
     IDC_SCORE_CHORDS3_REPEAT, IDC_SCORE_CHORDS3_NOTES, IDC_SCORE_CHORDS3_TIME},
    {IDC_SCORE_CHORDS4_SCORE, IDC_SCORE_CHORDS4_HITS, IDC_SCORE_CHORDS4_RETRY,
     IDC_SCORE_CHORDS4_REPEAT, IDC_SCORE_CHORDS4_NOTES, IDC_SCORE_CHORDS4_TIME},
};

// Save-changes prompt (1300): Yes is IDC_OK, No is IDC_CANCEL.
enum : int { IDC_SAVE_TEXT = 1302, IDC_SAVE_AS_DEFAULT = 1304 };

// Score Formula dialog (1400).
enum : int {
    IDC_FORMULA_RETRY_PERCENT = 1401,
    IDC_FORMULA_RETRY_ZERO = 1402,
    IDC_FORMULA_RETRY_VALUE = 1403,
    IDC_FORMULA_REPEAT_VALUE = 1404,
    IDC_FORMULA_REPEAT_PERCENT = 1405,
    IDC_FORMULA_REPEAT_ZERO = 1406,
    IDC_FORMULA_DEFAULTS = 1407,
};

// Copy to Clipboard dialog (1500). Topic boxes: 1501 + topic.
enum : int {
    IDC_COPY_TOPIC_FIRST = 1501,
    IDC_COPY_TOPIC_LAST = 1505,
    IDC_COPY_PERCENT = 1506,
    IDC_COPY_VALUE = 1507,
    IDC_COPY_NOTES = 1508,
    IDC_COPY_HITS = 1509,
    IDC_COPY_RETRY = 1510,
    IDC_COPY_REPEAT = 1511,
    IDC_COPY_TIME = 1512,
    IDC_COPY_SCORE = 1513,
};

// The drills of drill files: their quick answer box and their settings dialog, both built at run
// time from the drill's file (resources/drill_templates.h). Each button or box of an item is
// the range's first id plus the item's place in the drill's list.
enum : int {
    DLG_QUICK_ITEMS = 3000,
    DLG_DRILL_SETTINGS = 3010,
    IDC_DRILL_WEAK = 3020,         // "Ask My Weak Items More Often"
    IDC_DRILL_PLAY_ANSWER = 3021,  // "Play My Answer"
    IDC_DRILL_VARY = 3022,         // "Vary the instrument"
    IDC_DRILL_ASCENDING = 3023,    // the direction of melodic playing
    IDC_DRILL_DESCENDING = 3024,
    IDC_DRILL_BOTH = 3025,
    IDC_DRILL_FEEDBACK = 3026,  // "Feedback in the window"
    // The score window's row of the drill of a file in progress: its name, then its fields in
    // the columns' order (ScoreColumn).
    IDC_SCORE_DRILL_NAME = 3030,
    IDC_SCORE_DRILL_FIRST = 3031,
    IDC_QUICK_ITEM_FIRST = 3100,  // the quick answer buttons; the drill gets them as messages
    IDC_DRILL_ITEM_FIRST = 3300,  // the settings dialog's box of each item
    // A drill in a key's settings: where its keys come from (three radio buttons), a box per
    // tonic (C first, by semitones), a new key each question, the drone, the cadence's tempo
    // and the pause before the question.
    IDC_DRILL_KEY_C = 4000,
    IDC_DRILL_KEY_ANY = 4001,
    IDC_DRILL_KEY_TICKED = 4002,
    IDC_DRILL_TONIC_FIRST = 4010,
    IDC_DRILL_KEY_EACH = 4030,
    IDC_DRILL_DRONE = 4031,
    IDC_DRILL_TEMPO = 4032,
    IDC_DRILL_PAUSE = 4033,
    IDC_DRILL_ROW = 4034,  // a drill of degrees: notes a question
};
// At most this many items have a button or box; a drill's further items are asked all the same.
constexpr int kMaxDrillItems = 64;
static_assert(IDC_QUICK_ITEM_FIRST + kMaxDrillItems <= IDC_DRILL_ITEM_FIRST,
              "the quick answer buttons and the items' boxes overlap");
static_assert(IDC_DRILL_BOTH < IDC_QUICK_ITEM_FIRST, "a settings control among the buttons");
// The quick answer buttons reach the running drill as messages (exercise/quick_box.cpp): they
// must be above every message of the program (resources/message_ids.h: 1024 to 1084) and fit the
// 16-bit message the drill takes.
static_assert(IDC_QUICK_ITEM_FIRST > 1084 && IDC_QUICK_ITEM_FIRST + kMaxDrillItems < 32768,
              "a quick answer button that a drill would take for a message");

// "Bring My Mistakes Back" and the daily goal.
enum : int {
    IDC_MISTAKES_FIRST = 4300,  // 4300 + classic drill: "Bring My Mistakes Back"
    IDC_DRILL_MISTAKES = 4305,  // the same in the settings dialog of a drill file
    DLG_DAILY_GOAL = 4310,
    IDC_GOAL_OFF = 4311,  // the three kinds of goal, a radio group in this order
    IDC_GOAL_MINUTES = 4312,
    IDC_GOAL_ANSWERS = 4313,
    IDC_GOAL_AMOUNT = 4314,
};

// Printing dialog (1600): its only button is IDC_CANCEL.
enum : int { IDC_PRINTING_TEXT = 1601 };

// Score log question (1700).
enum : int { IDC_LOG_YES = 6, IDC_LOG_NO = 7 };

// The class folder: the Class Folder dialog and its controls.
enum : int {
    DLG_CLASS_FOLDER = 4400,
    IDC_CLASS_FOLDER = 4401,  // the folder, typed or chosen
    IDC_CLASS_BROWSE = 4402,
    IDC_CLASS_NAME = 4403,  // the learner's name in the class
    IDC_CLASS_PUBLISH_AFTER = 4404,
};

// First-run dialog (2400).
enum : int { IDC_FIRST_RUN_REGISTER = 2401, IDC_FIRST_RUN_GROUP = 2402 };

// Audio input (4200): the input, what it hears, the thresholds and the drills that take sung
// answers.
enum : int {
    IDC_AUDIO_DEVICE = 4201,
    IDC_AUDIO_STATUS = 4202,  // what the program hears, or why it cannot
    IDC_AUDIO_METER = 4203,   // a bar as long as the level is high
    IDC_AUDIO_TUNER = 4204,   // the pitch heard: "A4 +12"
    IDC_AUDIO_CONFIDENCE = 4205,
    IDC_AUDIO_GATE = 4206,
    IDC_AUDIO_TOLERANCE = 4207,
    IDC_AUDIO_STABLE = 4208,
    IDC_AUDIO_HEADPHONES = 4209,
    IDC_AUDIO_FOLD = 4210,
    IDC_AUDIO_ANSWER = 4211,  // "Answer by singing or playing in" the drill chosen beside it
    IDC_AUDIO_DRILL = 4212,
};

}  // namespace resources
