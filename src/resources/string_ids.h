// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the string-table numbers that code refers to.
#pragma once

namespace resources {

enum : int {
    IDS_PIANO_CLASS = 0,      // "ZULPIANO"
    IDS_BUTTON_CLASS = 1,     // "button"
    IDS_STATIC_CLASS = 2,     // "static"
    IDS_VOLUME = 3,           // "Volume"
    IDS_SCROLLBAR_CLASS = 4,  // "scrollbar"
    IDS_MELODIC_INTERVALS = 5,
    IDS_HARMONIC_INTERVALS = 6,
    IDS_MELODY = 7,
    IDS_THREE_NOTE_CHORDS = 8,
    IDS_FOUR_NOTE_CHORDS = 9,
    IDS_SCORE = 10,
    IDS_REPEAT = 11,
    IDS_END = 12,
    IDS_OUT_PORT_FMT = 13,  // "Out Port: %s"
    IDS_CHANNEL_FMT = 14,   // "MIDI Channel: %i"
    IDS_THRU_FMT = 15,      // "%s: %s"
    IDS_SCORE_CLASS = 16,   // "ZULSCORE"
    IDS_MIDI_THRU = 18,
    IDS_ON = 25,
    IDS_OFF = 26,
    IDS_PATCH_FMT = 27,  // "Patch: %s"
    IDS_DEFAULT = 28,
    IDS_SCORE_CLOSED_SUFFIX = 29,  // " >>"
    IDS_SCORE_OPEN_PREFIX = 30,    // "<< "
    IDS_HELP_FILE = 44,
    IDS_ALREADY_RUNNING = 45,
    IDS_PROGRAM_RANGE = 46,
    IDS_NEED_TIMER = 47,
    IDS_INT_FMT = 75,  // "\t%i"
    IDS_NO_MIDI_IN_FOR_THRU = 85,
    IDS_RESET_SCORE_QUESTION = 88,
    IDS_UNTITLED = 96,
    IDS_MIDI_OUT_INIT_FAILED = 112,
    IDS_MIDI_OUT_LIST_NOMEM = 113,
    IDS_NO_MIDI_OUT = 114,
    IDS_MIDI_IN_INIT_FAILED = 115,
    IDS_MIDI_IN_LIST_NOMEM = 116,
    IDS_NO_MIDI_IN = 117,
    IDS_SCORE_LOG_EXT = 176,  // ".ZUS"
    IDS_SEPARATOR = 183,      // " "
    IDS_DOT = 184,            // "."
    IDS_LOG_MENU = 185,       // "&Log!"
    IDS_WRONG_NOTE = 208,
    IDS_WRONG_CHORD = 209,
    IDS_NEEDS_NEWER_SYSTEM = 219,
    IDS_SCREEN_TOO_LOW = 220,
};

// Further texts: profile keys, file errors, score log, clipboard, printing and first-run texts.
enum : int {
    IDS_DEFAULTS_FILE = 17,  // "ZULTRA.INI"
    IDS_KEY_MIDI_THRU = 18,  // "MIDI Thru"
    IDS_KEY_MIDI_CHANNEL = 19,
    IDS_KEY_MIDI_PROGRAM = 20,
    IDS_KEY_MIDI_VELOCITY = 21,
    IDS_KEY_MIDI_OUT_DEVICE = 22,  // holds the MIDI In port's name
    IDS_KEY_MIDI_IN_DEVICE = 23,   // holds the MIDI Out port's name
    IDS_KEY_SEND_PATCH = 24,
    IDS_KEY_FIRST_RUN = 31,  // "uc"
    IDS_KEY_NOTES = 32,
    IDS_KEY_SCALE = 33,
    IDS_KEY_CHORDS3_FIRST = 34,  // nine keys, chords3Types order
    IDS_KEY_AUGMENTED = 43,
    IDS_KEY_CHORDS4_FIRST = 48,  // sixteen keys, chords4Types order
    IDS_COPY_NOTES = 64,
    IDS_COPY_HITS = 65,
    IDS_COPY_RETRY = 66,
    IDS_TIME = 67,
    IDS_CLIPBOARD_NOMEM = 68,
    IDS_STR_FMT = 69,            // "\t%s"
    IDS_SHORT_TOPIC_FIRST = 70,  // "Melodic" .. "Chords(4)", 70 + topic
    IDS_PERCENT_FMT = 76,        // "\t%i%%"
    IDS_TIME_FMT = 78,           // "\t%02i:%02i:%02i"
    IDS_KEY_DIMINISHED_SEVENTH = 79,
    IDS_KEY_RANGE = 80,
    IDS_KEY_DURATION = 81,
    IDS_KEY_TIMED_TEST = 82,
    IDS_KEY_TEST_DURATION = 83,
    IDS_KEY_REFERENCE = 84,
    IDS_NOT_AVAILABLE = 86,  // "N/A"
    IDS_LOG_HEADER_FMT = 87,
    IDS_KEY_QUICK = 89,
    IDS_ARG_PLACEHOLDER = 90,   // " %1"
    IDS_SCORE_LOG_SWITCH = 92,  // " /s"
    IDS_SETUP_EXT = 97,         // ".ZUL"
    IDS_ERROR_WRITING = 98,
    IDS_ERROR_OPENING = 99,
    IDS_OTHER_VERSION = 100,
    IDS_NOT_VALID_FILE = 101,
    IDS_ERROR_READING = 102,
    IDS_ERROR_CREATING = 103,
    IDS_SAVE_SETUP_AS_TITLE = 104,
    IDS_OPEN_SETUP_TITLE = 105,
    IDS_SAVE_CHANGES_FMT = 106,
    IDS_KEY_RETRY = 128,
    IDS_KEY_RETRY_VALUE = 129,
    IDS_KEY_REPEAT = 130,
    IDS_KEY_REPEAT_VALUE = 131,
    IDS_LIVE_TOPIC_FIRST = 144,     // "MELODIC" .. "CHORDS4"
    IDS_LIVE_ITEM_FIRST = 160,      // "SCORE" .. "TIME"
    IDS_SCORE_LOG_SIGNATURE = 177,  // "ZULTRAS"
    IDS_OPEN_SCORE_LOG_TITLE = 178,
    IDS_SCORE_LOG_CAPTION = 179,  // "Zultra Score Log - "
    IDS_SCORE_LOG_TOO_BIG = 180,
    IDS_SCORE_LOG_READ_NOMEM = 181,
    IDS_DATE_TIME_FMT = 186,
    IDS_DATE_TIME = 187,  // "Date-Time"
    IDS_SCORE_LOG_UPDATE_NOMEM = 188,
    IDS_PAGE_TOO_SMALL = 192,
    IDS_PRINT_CANCELED = 193,
    IDS_PRINT_ERROR = 194,
    IDS_PRINTER_UNAVAILABLE = 195,
    IDS_PRINT_TITLE_FMT = 196,
    IDS_CHORD3_NAME_FIRST = 210,  // 210 + (button - 2201)
    IDS_CHORD4_NAME_FIRST = 214,  // 214 + (button - 2113)
    IDS_PROGMAN = 224,
    IDS_CREATE_GROUP = 225,
    IDS_GROUP_FAILED = 226,
    IDS_ADD_PROGRAM_FAILED = 227,
    IDS_ADD_HELP_FAILED = 228,
    IDS_ADD_WORKSHEET_FAILED = 229,
    IDS_ADD_README_FAILED = 230,
    IDS_HELP_MISSING = 240,
    IDS_NO_CHORD_SELECTED = 250,  // "%s": the topic's name
    IDS_SOUNDFONT_REPLACED = 251,
    // The sound you choose: SoundFont and instruments.
    IDS_SOUND_PLAYING = 300,  // "%s": the font's name, "%s": its path
    IDS_SOUND_PENDING = 301,  // "%s": the font's name
    IDS_SOUND_NOT_PLAYING = 302,
    IDS_SOUND_ITEM = 303,       // "%s": name, "%s": size
    IDS_SOUND_MEGABYTES = 304,  // "%s": megabytes with one decimal
    IDS_SOUND_FILTER = 305,
    IDS_SOUND_FILTER_PATTERN = 306,
    IDS_SOUND_OTHER_TITLE = 307,
    IDS_SOUNDFONT_UNUSABLE = 308,  // "%s": the font asked for, "%s": the one that plays
    IDS_SOUND_NO_LICENCE = 309,
    IDS_SOUND_NONE_FOUND = 310,
    IDS_SOUND_SAME_NAME = 311,  // "%s": the font's name, "%s": its file name
    // The Debian package: the running copy's hand-over.
    IDS_RUNNING_COPY_NO_ANSWER = 330,
    // The practice history and its Progress window.
    IDS_HISTORY_INTERVAL_FIRST = 350,  // 350 + semitones, unison to octave
    IDS_HISTORY_UP = 363,              // "%s up"
    IDS_HISTORY_DOWN = 364,
    IDS_HISTORY_PLUS_OCTAVE = 365,  // "%s plus an octave"
    IDS_HISTORY_TWO_OCTAVES = 366,
    IDS_HISTORY_CHORD_KIND_FIRST = 367,  // major .. diminished seventh
    IDS_HISTORY_INVERSION_FIRST = 376,   // root position .. third inversion
    IDS_HISTORY_CHORD_FMT = 380,         // "%s, %s": kind, inversion
    IDS_HISTORY_MELODY = 381,            // melody item \t melody answer \t a chord key on the piano
    IDS_HISTORY_EXPORT = 382,            // dialog title \t filter \t pattern \t extension
    IDS_HISTORY_CANNOT_KEEP = 383,       // "The practice history cannot be kept: %s"
    IDS_HISTORY_REASON_FIRST = 384,      // one per failure of the store, "%s" the file
    IDS_HISTORY_WRITE_FAILED = 390,
    IDS_HISTORY_ANSWERS = 391,  // "%s answers"
    IDS_HISTORY_ONE_ANSWER = 392,
    IDS_HISTORY_DELETE_CONFIRM = 393,
    IDS_HISTORY_PROGRESS_TITLE = 394,
    IDS_HISTORY_COMPARE_TITLE = 395,
    IDS_HISTORY_LEGEND = 396,         // first-try share \t score \t score log
    IDS_HISTORY_BUTTONS = 397,        // the ranges, then the window's other buttons
    IDS_HISTORY_ITEM_HEADINGS = 398,  // the items table's headings
    IDS_HISTORY_COMPARE_HEADINGS = 399,
    // Chosen intervals and hearing the answer.
    IDS_NO_INTERVAL_CHOSEN = 400,   // "%s": the topic's name
    IDS_ANSWERED_AND_ASKED = 401,   // "%s" the answer, "%s" what was asked
    IDS_INTERVAL_NAME_FIRST = 402,  // 402 + size in semitones, unison to double octave
    // reliability: ports whose JACK server went away
    IDS_MIDI_OUT_GONE = 430,  // "The MIDI Out port %s went away; ..."
    IDS_MIDI_IN_GONE = 431,
    IDS_PORT_GONE_FMT = 432,  // "%s (gone)": the Out pane's port while it is away
    // language: notices the user may turn off
    IDS_DO_NOT_SHOW_AGAIN = 460,
    // The drills of drill files
    IDS_DRILL_FILES_SKIPPED = 470,     // "Some drill files were skipped:", then one line a fault
    IDS_DRILL_SETTINGS_FMT = 471,      // "%s Settings...": the Drills menu item, "%s" the drill
    IDS_WRONG_ITEM = 472,              // "Wrong answer, retry?": a quick answer of a drill file
    IDS_DRILL_SETTINGS_CAPTION = 473,  // "Zultra - %s Settings"
    IDS_DRILL_VARY = 474,              // "Vary the instrument"
    IDS_NO_ITEM_ASKABLE = 475,         // "%s": the drill's name
    // reliability: a score log that another copy is writing to
    IDS_FILE_IN_USE = 480,  // "%s": the file
    // The interval drills' box of the chosen intervals: 540 + size in semitones, unison to double
    // octave ("perf 5th").
    IDS_QUICK_SIZE_FIRST = 540,
    // "Feedback in the window": the line under the piano.
    IDS_FEEDBACK_RIGHT = 570,        // "Right: %s", the name of what was asked
    IDS_FEEDBACK_RIGHT_PLAIN = 571,  // without a name
    IDS_FEEDBACK_WRONG = 572,        // "%s" the answer given, "%s" what was asked
    IDS_FEEDBACK_WRONG_PLAIN = 573,  // without names
    // The Score menu's item of the live-score page, and a browser that cannot be opened.
    IDS_LIVE_MENU_FMT = 580,  // "%s": the page's address
    IDS_LIVE_MENU_OFF = 581,
    IDS_NO_BROWSER = 582,      // "%s": the page's address
    IDS_CHART_DATE_FMT = 583,  // the Progress chart's dates: "MM" month, "DD" day
    // The staff under the piano.
    IDS_STAFF_YOUR_ANSWER = 640,  // the caption under a wrong answer
    IDS_STAFF_NAME = 641,         // "Staff: %s", the notes shown
    IDS_STAFF_NAME_WRONG = 642,   // "%s" the notes asked, "%s" the answer given
    IDS_STAFF_EMPTY = 643,        // what a screen reader says of a staff with no notes
    // Today's review and the daily goal.
    IDS_REVIEW_MENU = 740,        // "Today's &Review", the Drills menu's last item
    IDS_REVIEW_NOTHING = 741,     // no item is weak or due
    IDS_REVIEW_NO_HISTORY = 742,  // the history is not kept
    IDS_REVIEW_DONE = 743,        // "%s": the questions asked
    IDS_GOAL_MINUTES = 744,       // "%s" of "%s" minutes today
    IDS_GOAL_ANSWERS = 745,       // "%s" of "%s" answers today
    IDS_GOAL_MINUTES_MET = 746,
    IDS_GOAL_ANSWERS_MET = 747,
    IDS_GOAL_STREAK_ONE = 748,  // a streak of one day
    IDS_GOAL_STREAK = 749,      // "%s": days in a row
    IDS_GOAL_AMOUNT_RANGE = 750,
    // The course and its window.
    IDS_COURSE_TITLE = 770,
    IDS_COURSE_MENU = 771,  // the Drills menu's item
    IDS_COURSE_CONTINUE = 772,
    IDS_COURSE_START = 773,
    IDS_LESSON_PASSED_FMT = 774,  // "%s": the percent of the passing run
    IDS_LESSON_OPEN_FMT = 775,    // "%s" answers, "%s" the rule's count, "%s" the percent
    IDS_LESSON_OPEN = 776,        // without answers
    IDS_LESSON_LOCKED = 777,
    IDS_COURSE_NEXT_FMT = 778,  // "%s": the lesson's name
    IDS_COURSE_ALL_PASSED = 779,
    IDS_COURSE_ASSIGNED = 780,
    IDS_COURSE_DUE_FMT = 781,        // "%s": the date
    IDS_COURSE_FILES_SKIPPED = 782,  // then one line a fault
    IDS_LISTEN_FIRST_FMT = 783,      // "%s" the item's name, "%s" the time (1 to 3)
    IDS_LESSON_LOCKED_TOLD = 784,
    // The class folder.
    IDS_CLASS_CHOOSE = 800,        // file dialog title \t filter \t pattern \t all files
    IDS_CLASS_NOT_SET = 801,       // no folder or no name set yet
    IDS_CLASS_PUBLISHED = 802,     // "%s": the snapshot
    IDS_CLASS_CANNOT_WRITE = 803,  // "%s": the folder
    IDS_CLASS_FAILED = 804,        // "%s": the snapshot
    IDS_CLASS_NO_HISTORY = 805,    // the history is off
    IDS_CLASS_SKIPPED = 806,       // then one line a file
    IDS_CLASS_SAFE_NAME = 807,     // "%s": the snapshot's file name
    IDS_CLASS_GRADEBOOK = 808,     // save dialog title \t filter \t pattern \t extension
    IDS_CLASS_EMPTY = 809,         // "%s": the folder
    IDS_CLASS_NAME_EMPTY = 810,    // "%s": the name typed
    // Answers sung or played into a microphone: how far off a note was, the mark while the
    // program listens, and what keeps it from listening.
    IDS_OFF_LITTLE_FLAT = 700,
    IDS_OFF_LITTLE_SHARP = 701,
    IDS_OFF_QUARTER_FLAT = 702,
    IDS_OFF_QUARTER_SHARP = 703,
    IDS_OFF_SEMITONE_FLAT = 704,
    IDS_OFF_SEMITONE_SHARP = 705,
    IDS_OFF_THREE_QUARTERS_FLAT = 706,
    IDS_OFF_THREE_QUARTERS_SHARP = 707,
    IDS_OFF_WHOLE_TONE_FLAT = 708,
    IDS_OFF_WHOLE_TONE_SHARP = 709,
    IDS_OFF_SEMITONES_FLAT = 710,   // "%s": a number of semitones
    IDS_OFF_SEMITONES_SHARP = 711,  // "%s": a number of semitones
    IDS_OFF_OCTAVE_LOW = 712,
    IDS_OFF_OCTAVE_HIGH = 713,
    IDS_OFF_OCTAVES_LOW = 714,   // "%s": a number of octaves
    IDS_OFF_OCTAVES_HIGH = 715,  // "%s": a number of octaves
    IDS_HEARD_OFF = 716,         // "%s": one of the above
    IDS_LISTENING_MARK = 717,    // after the main window's title while the program listens
    IDS_AUDIO_NO_DEVICE = 718,
    IDS_AUDIO_REFUSED = 719,  // "%s": the system's reason
    IDS_AUDIO_FAILED = 720,   // "%s": the system's reason
    IDS_AUDIO_GONE = 721,     // "%s": the input's name
    IDS_AUDIO_DEFAULT = 722,  // the device list's entry for the system's default input
    IDS_AUDIO_NOTHING_HEARD = 723,
    IDS_AUDIO_HEARING = 724,        // "%s": the input's name
    IDS_AUDIO_DEFAULT_NAMED = 725,  // the default input inside a sentence
    // The reading drill.
    IDS_READ_TIMED_OUT = 670,  // "%s" notes read, "%s" minutes, "%s" notes per minute
    IDS_READ_CLEF = 671,       // its settings: the clef's group, then its three choices
    IDS_READ_TREBLE = 672,
    IDS_READ_BASS = 673,
    IDS_READ_BOTH = 674,
    IDS_READ_LOWEST = 675,
    IDS_READ_HIGHEST = 676,
    IDS_READ_ACCIDENTALS = 677,
    IDS_READ_KEY_SIGNATURES = 678,
    IDS_READ_TIMED = 679,
    IDS_READ_BAD_RANGE = 680,
    IDS_READ_PACE = 681,  // Progress: "%s" the last session's notes per minute, "%s" the best
};

}  // namespace resources
