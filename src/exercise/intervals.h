// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The melodic (topic 0) and harmonic (topic 1) interval exercises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/weak_items.h"

namespace exercise {

void melodicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
void harmonicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

// The largest interval a topic's questions use, from its range setting.
int intervalRangeFor(int rangeSetting);
// An interval topic whose chosen intervals all lie beyond its range (or none is chosen) could
// never ask anything: false, after telling the user so. True for every other topic.
bool intervalsChosenFor(int topic);
// Whether the drill asks an interval item of the history ("+7", "-3"): a size its settings choose
// and its range holds, in a direction it asks.
bool intervalItemAskable(int topic, const std::string& item);

// The interval, in semitones, that a quick answer button of `buttonSize` semitones names for a
// question of `asked` semitones: the button's size from the question's bass, an octave higher
// when the question is a compound interval (beyond the octave) and the box has no buttons of its
// own for the compound intervals (the classic box names the intervals within the octave only).
// The octave itself is no compound interval: a fifth answered to an octave is a fifth.
int quickAnswerSize(int buttonSize, int asked, bool compoundButtons);

struct IntervalModuleState {
    std::int16_t state = 0;
    int intervalRange = 12;
    // The quick answer box is the one built for the chosen intervals, a button per size, rather
    // than the classic box of the intervals within the octave.
    bool sizeButtons = false;
    // With "Ask My Weak Items More Often": the session's items and their weights, from the
    // practice history at the session's start; empty, the draw is the usual one.
    std::vector<IntervalItem> weakItems;
};
extern IntervalModuleState melodicModule;
extern IntervalModuleState harmonicModule;

}  // namespace exercise
