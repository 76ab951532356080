// Dialog template ids and the ids of their controls: the one place these numbers live.
#pragma once

namespace resources {

// Dialog templates.
enum : int {
    DLG_MIDI_PATCH = 200,
    DLG_ABOUT = 300,
    DLG_MIDI_PORTS = 800,
    DLG_RESET_SCORE = 1000,
    DLG_SCORE = 1100,
    DLG_MIDI_CHANNEL = 1200,
    DLG_FORMULA = 1400,
    DLG_RESET_WARNING = 1900,
    DLG_TIMED_RESULT = 2000,
    DLG_QUICK_CHORDS4 = 2100,
    DLG_QUICK_CHORDS3 = 2200,
    DLG_QUICK_INTERVALS = 2300,
};

// Common buttons.
enum : int { IDC_OK = 1, IDC_CANCEL = 2 };

// MIDI Patch dialog.
enum : int { IDC_PATCH_EDIT = 213, IDC_PATCH_SEND = 214, IDC_PATCH_LABEL = 215 };

// MIDI Ports dialog.
enum : int { IDC_MIDI_IN_LIST = 801, IDC_MIDI_OUT_LIST = 803 };

// MIDI Channel dialog: buttons "1" to "16".
enum : int { IDC_CHANNEL_FIRST = 1201, IDC_CHANNEL_LAST = 1216 };

// Timed-test result.
enum : int { IDC_TIMED_SCORE = 2002 };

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
};

}  // namespace resources
