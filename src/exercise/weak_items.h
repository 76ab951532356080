// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Ask my weak items more often": the weights of a drill's items from what the practice history
// says of each, and the draws that follow them. Plain functions of their inputs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/practice_history.h"
#include "settings/practice_options.h"

namespace exercise {

constexpr int kWeakItemWindowDays = 14;  // the history the shares are taken over
constexpr int kReviewAfterDays = 3;      // an item not asked for this long comes back
constexpr int kStrongWeight = 100;       // an item always right at the first try
constexpr int kWeakWeight = 200;         // never right at the first try, new, or due for review

// What the history says of one item over the last kWeakItemWindowDays days.
struct ItemHistory {
    int asked = 0;            // questions of the item in the window
    int firstTryRight = 0;    // of them, answered right at the first try
    int daysSinceAsked = -1;  // since it was last asked, at any time; -1 never
};

// Lower share of right first tries, more weight, from kStrongWeight to kWeakWeight, so that no
// item comes less than half as often as another. An item with no answer in the window, never
// asked, or not asked for kReviewAfterDays days or more weighs as the weakest.
int itemWeight(const ItemHistory& item);
std::vector<int> itemWeights(const std::vector<ItemHistory>& items);

// An index drawn with these weights from the program's generator (nextRandom); -1 when no
// weight is above 0.
int weightedPick(const std::vector<int>& weights);

// One interval item: a size in semitones and its direction (+1 up, -1 down, 0 either, for
// harmonic intervals), with its weight.
struct IntervalItem {
    int size = 0;
    int direction = 0;
    int weight = kStrongWeight;
};
// Fills the question with an interval of an item drawn by weight, on a first note drawn with the
// repetition guard; false when no item fits the keyboard.
bool chooseWeightedInterval(const std::vector<IntervalItem>& items);

constexpr std::int64_t kDaySeconds = 86400;
// The items an interval drill can ask (its askable sizes, each way the direction allows; a
// harmonic interval has no direction), weighted from the drill's rows of the practice history
// as they stand at `now` (seconds since 1970). The history names the items by signed size,
// "+7" up and "-3" down; harmonic intervals are "+N".
std::vector<IntervalItem> intervalItemsFromHistory(const std::vector<platform::AnswerRow>& rows,
                                                   int topic, settings::IntervalSizes askable,
                                                   int direction, std::int64_t now);

}  // namespace exercise
