// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three-note (topic 3) and four-note (topic 4) chord exercises and their quick answer boxes.
#pragma once

#include <cstdint>
#include <string>

namespace exercise {

void threeNoteChordModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
void fourNoteChordModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

struct ChordModuleState {
    std::int16_t state = 0;
};
extern ChordModuleState chords3Module;
extern ChordModuleState chords4Module;

constexpr int kThreeNoteChordsTopic = 3;
constexpr int kFourNoteChordsTopic = 4;

// Fills chordShapes with the topic's enabled chords, in the order that decides which random
// number picks which chord; the number filled.
int buildChordShapes(int topic);
// The quick answer button that names the current question's chord; 0 when no chord of the
// topic has its intervals.
int chordButton(int topic);
// A chord topic whose settings enable no chord could never ask anything: false, after telling
// the user so. True for every other topic.
bool chordsSelectedFor(int topic);
// Whether the topic's settings enable the chord of a history item ("major/1").
bool chordItemAskable(int topic, const std::string& item);

}  // namespace exercise
