// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a drill asked and what was answered, as the practice history keeps it, and the names the
// Progress window shows for them.
//   intervals: the signed size in semitones, "+7" (up), "-3" (down); harmonic ones are "+N"
//   melody:    the number of notes, "5"; an answer is the wrong key's distance from the right one
//   chords:    kind and inversion, "major/1"; a quick answer names the kind only, "minor"; a
//              wrong key on the piano is its distance above the root, "~6"
#pragma once

#include <cstdint>
#include <string>

#include "drills/drill_table.h"

namespace history {

// The classic drills' rows in the table (a drill file's item is its key, named by its label).
constexpr int kMelodicTopic = drills::kMelodicIntervals;
constexpr int kHarmonicTopic = drills::kHarmonicIntervals;
constexpr int kMelodyTopic = drills::kMelody;
constexpr int kChords3Topic = drills::kThreeNoteChords;
constexpr int kChords4Topic = drills::kFourNoteChords;

std::string signedNumber(int value);                          // "+7", "-3", "+0"
std::string notesText(const std::int16_t* notes, int count);  // "5 9 12"

// The item of a question; count is the number of notes of the question.
std::string askedItem(int topic, const std::int16_t* notes, int count);
// The item a wrong key names; `expected` is the key that was due (sequential drills).
std::string keyAnswerItem(int topic, const std::int16_t* notes, int count, int key, int expected);
// The kind name of a chord item ("major/1" gives "major"); the text itself otherwise.
std::string chordKind(const std::string& item);

// The names shown to the user, from the string table; `topic` is the drill's index in the
// table. Any stored text is named without harm: what is not an item of the drill is shown as
// it is.
std::string itemName(int topic, const std::string& item);
// A number as written in an item, held to the range of int; 0 when there is none.
int itemNumber(const char* text);
std::string intervalName(int semitones);  // 0 to 24, unsigned
// The index-th of the tab-separated parts of a string-table text ("" past the last).
std::string stringPart(int stringId, int index);

}  // namespace history
