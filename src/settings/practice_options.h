// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drills' practice choices that setup files have no room for: which intervals the two
// interval drills ask and in which direction, and whether a drill plays the learner's answer.
// They live in ZULTRA.INI, in each drill's own section, and are written as soon as they change.
#pragma once

#include <cstdint>
#include <string>

#include "drills/drill_table.h"

namespace settings {

constexpr int kLargestIntervalSize = 24;  // a double octave, in semitones
constexpr int kIntervalTopics = 2;        // melodic (0) and harmonic (1) intervals

// Bit s stands for the interval of s semitones, unison (0) to the double octave (24).
using IntervalSizes = std::uint32_t;
constexpr IntervalSizes intervalBit(int size) {
    return IntervalSizes{1} << size;
}
// What the interval drills have always asked: every size but the unison and the octaves, which
// have no quick answer button.
constexpr IntervalSizes kDefaultIntervalSizes =
    ((IntervalSizes{1} << (kLargestIntervalSize + 1)) - 1) &
    ~(intervalBit(0) | intervalBit(12) | intervalBit(24));

// The largest interval a topic's questions use, from its range setting (½, 1, 1½, 2 octaves).
int intervalRangeForSetting(int rangeSetting);

enum IntervalDirection : int { kBothDirections = 0, kAscending = 1, kDescending = 2 };

struct PracticeOptions {
    IntervalSizes intervalSizes[kIntervalTopics] = {kDefaultIntervalSizes, kDefaultIntervalSizes};
    int melodicDirection = kBothDirections;
    // 1: the answer given sounds, and a wrong one not retried beside what was asked.
    int playAnswer[drills::kClassicDrillCount] = {};
    // 1: the interval drill asks the items the practice history finds weak more often.
    int weakItems[kIntervalTopics] = {};
    // 1: a right or wrong answer is told in a line of the main window, not in a box.
    int feedbackInWindow[drills::kClassicDrillCount] = {};
    // 1: "Bring My Mistakes Back": a missed interval or chord is asked again a few questions on.
    // The melody drill has no items to bring back.
    int mistakesBack[drills::kClassicDrillCount] = {};
};
// Whether a classic drill offers "Bring My Mistakes Back" (its questions are items).
constexpr bool offersMistakesBack(int topic) {
    return topic != drills::kMelody && topic >= 0 && topic < drills::kClassicDrillCount;
}
extern PracticeOptions practiceOptions;

// From the defaults file; a missing key keeps what a fresh start has.
void readPracticeOptions();
// Writes the topic's keys; false when the defaults file could not be written.
[[nodiscard]] bool writePracticeOptions(int topic);

// A key of a drill's own section in the defaults file. The section is the drill's fixed one
// (drills::Drill::section), whatever the language; a key missing there that an earlier run in
// another language left in the section named by the translated drill name is read from there
// once and copied into the fixed section, so that only fixed names are written from then on.
std::string readDrillKey(int drill, const std::string& key, const std::string& fallback);
int readDrillInt(int drill, const std::string& key, int fallback);

// The "Intervals" key's text: the chosen sizes in semitones, "1,2,3"; and back, ignoring what is
// not a size (an empty text chooses none).
std::string intervalSizesText(IntervalSizes sizes);
IntervalSizes intervalSizesFromText(const std::string& text);

}  // namespace settings
