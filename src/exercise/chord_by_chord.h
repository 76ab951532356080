// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Chords of a key named one by one: a progression sounds chord after chord, and the learner names
// each in turn in a quick box of Roman numerals, while the rest still play. Each chord is a
// question of its own in the score and the practice history, which keep its numeral.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace exercise {

void chordByChordModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
// The progression asked, as indices into the file's items (empty between sessions).
const std::vector<int>& askedProgression();

// The chords of a progression of `length`, as places among `count` choices: the first is
// `opening` (a place; -1: any), and no chord follows itself when there are two choices or more.
// `draw` picks one of the places it is offered (at random, weighed or not).
std::vector<int> progressionPlaces(int length, int count, int opening,
                                   const std::function<int(const std::vector<int>&)>& draw);

}  // namespace exercise
