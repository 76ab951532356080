// Names for the string-table numbers that code refers to.
#pragma once

namespace resources {

enum : int {
    IDS_PIANO_CLASS = 0,         // "ZULPIANO"
    IDS_BUTTON_CLASS = 1,        // "button"
    IDS_STATIC_CLASS = 2,        // "static"
    IDS_VOLUME = 3,              // "Volume"
    IDS_SCROLLBAR_CLASS = 4,     // "scrollbar"
    IDS_MELODIC_INTERVALS = 5,
    IDS_HARMONIC_INTERVALS = 6,
    IDS_MELODY = 7,
    IDS_THREE_NOTE_CHORDS = 8,
    IDS_FOUR_NOTE_CHORDS = 9,
    IDS_SCORE = 10,
    IDS_REPEAT = 11,
    IDS_END = 12,
    IDS_OUT_PORT_FMT = 13,       // "Out Port: %s"
    IDS_CHANNEL_FMT = 14,        // "MIDI Channel: %i"
    IDS_THRU_FMT = 15,           // "%s: %s"
    IDS_SCORE_CLASS = 16,        // "ZULSCORE"
    IDS_MIDI_THRU = 18,
    IDS_ON = 25,
    IDS_OFF = 26,
    IDS_PATCH_FMT = 27,          // "Patch: %s"
    IDS_DEFAULT = 28,
    IDS_SCORE_CLOSED_SUFFIX = 29,  // " >>"
    IDS_SCORE_OPEN_PREFIX = 30,    // "<< "
    IDS_HELP_FILE = 44,
    IDS_ALREADY_RUNNING = 45,
    IDS_PROGRAM_RANGE = 46,
    IDS_NEED_TIMER = 47,
    IDS_INT_FMT = 75,            // "\t%i"
    IDS_NO_MIDI_IN_FOR_THRU = 85,
    IDS_RESET_SCORE_QUESTION = 88,
    IDS_UNTITLED = 96,
    IDS_MIDI_OUT_INIT_FAILED = 112,
    IDS_MIDI_OUT_LIST_NOMEM = 113,
    IDS_NO_MIDI_OUT = 114,
    IDS_MIDI_IN_INIT_FAILED = 115,
    IDS_MIDI_IN_LIST_NOMEM = 116,
    IDS_NO_MIDI_IN = 117,
    IDS_SCORE_LOG_EXT = 176,     // ".ZUS"
    IDS_SEPARATOR = 183,         // " "
    IDS_DOT = 184,               // "."
    IDS_LOG_MENU = 185,          // "&Log!"
    IDS_WRONG_NOTE = 208,
    IDS_WRONG_CHORD = 209,
    IDS_NEEDS_NEWER_SYSTEM = 219,
    IDS_SCREEN_TOO_LOW = 220,
};

}  // namespace resources
