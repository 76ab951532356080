// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The named scales and chords a drill file may give its items, and note names as a teacher writes
// them ("F3", "C#4", "Bb3"; octave 4 holds middle C, MIDI 60).
#pragma once

#include <string>
#include <vector>

namespace drills {

// The notes of a named pattern as semitones above the root, lowest first: a scale as it is
// played, up to its octave where it has one; a chord in root position. Empty for an unknown name.
std::vector<int> scalePattern(const std::string& name);
std::vector<int> chordPattern(const std::string& name);
// Every name, in the order the help lists them.
std::vector<std::string> scaleNames();
std::vector<std::string> chordNames();

// The MIDI note of a note name: a letter A to G (either case), then "#" or "b" (or a sharp or flat
// sign) at most once, then the octave (-1 to 9). -1 when the text is not a note name or the note
// is outside MIDI's 0 to 127.
int midiNoteOfName(const std::string& name);
// The name of a MIDI note with sharps: 53 is "F3", 61 is "C#4".
std::string nameOfMidiNote(int note);

}  // namespace drills
