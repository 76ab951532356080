// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers that do not come from the mouse: the notes of a MIDI keyboard on the In port, and two
// rows of the computer keyboard laid out like the piano's white and black keys. Both reach the
// piano window as the same key presses that a click makes, so one path decides what they do.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace exercise {

// The piano window's key messages: wParam is the key number (1 to 25); lParam holds the flags
// below.
constexpr unsigned PIANO_KEY_DOWN = 1050;
constexpr unsigned PIANO_KEY_UP = 1051;
// The note is already heard (MIDI Thru forwards it), so free play must not sound it again.
constexpr platform::LParam kKeyHeard = 1;
// The key comes from a MIDI keyboard, where a chord is played whole, bass included.
constexpr platform::LParam kKeyFromMidi = 2;

// The piano key that a computer key plays (its virtual key code), 0 for none.
int pianoKeyForVirtualKey(unsigned virtualKey);
// The name of the computer key that plays a piano key as the user's layout prints it ("Z", "2",
// ","; "W" for key 1 on AZERTY), empty for none.
std::string computerKeyName(int pianoKey);

// A key message of the program's message loop: the piano keys, and Space (Repeat) and Escape
// (End) while a session runs. True when it was taken and must not be dispatched.
bool translateKeyboard(const platform::Msg& msg);

// A short message that arrived at the MIDI In port: a Note-On (velocity above 0) between notes
// 53 and 77, on any channel, presses that key; its Note-Off releases it. Nothing else answers,
// and nothing does while a modal window is open.
void midiInput(std::uint32_t message);

// Whether the piano shows the notes' names, and in which kind; kept in [Keyboard] too.
enum NoteNames : int { kNoNoteNames = 0, kLetterNames = 1, kSolfegeNames = 2 };
extern int showNoteNames;
// Shows the names of that kind, or none, at once and remembers the choice; false when it could
// not be kept.
[[nodiscard]] bool setShowNoteNames(int kind);

// Whether the piano shows the computer keys' names; kept in section [Keyboard] of the defaults
// file, outside the settings record, whose layout has no room for it.
extern int showKeyNames;
void readKeyboardSettings();
// Shows or hides the names at once and remembers the choice; false when it could not be kept.
[[nodiscard]] bool setShowKeyNames(int show);

}  // namespace exercise
