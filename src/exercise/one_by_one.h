// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drills in a key answered one by one: a progression sounds chord after chord and the learner
// names each in turn in a quick box of Roman numerals, while the rest still play; or, after the
// cadence, two or three notes in a row, each named by its degree in turn (on the quick box or on
// a key of any octave). Each chord or note is a question of its own in the score and the
// practice history, which keep its numeral or degree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exercise/answer_sound.h"

namespace exercise {

void oneByOneModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
// The chords or notes asked, as indices into the file's items (empty between sessions).
const std::vector<int>& askedInTurn();

// "Play My Answer" in a drill of degrees: the running question's cadence, then these keys.
SoundSteps afterCadence(const SoundSteps& answer);
// An item's degree with its note as the question's key spells it: "3 (mi) F♯".
std::string degreeWithNote(int itemIndex);
// A key's degree in the question's key and its note so spelled: "♯4 F♯"; the item's label
// when the drill has that degree.
std::string keyNoteName(int key);

// The chords of a progression of `length`, as places among `count` choices: the first is
// `opening` (a place; -1: any), and no chord follows itself when there are two choices or more.
// `draw` picks one of the places it is offered (at random, weighed or not).
std::vector<int> progressionPlaces(int length, int count, int opening,
                                   const std::function<int(const std::vector<int>&)>& draw);

}  // namespace exercise
