// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/weak_items.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "exercise/piano.h"
#include "exercise/toolkit.h"

namespace exercise {

// Turns the practice history into weights and draws the next interval question by them.
// intervalItemsFromHistory lists the items a drill can ask, gathers each one's history from the
// rows and has itemWeight rate it. chooseWeightedInterval then picks an item through weightedPick
// and places it on the keyboard, writing the shared question. The draws use the toolkit's
// generator, so they also move on its repetition guard.
std::vector<IntervalItem> intervalItemsFromHistory(const std::vector<platform::AnswerRow>& rows,
                                                   int topic, settings::IntervalSizes askable,
                                                   int direction, std::int64_t now) {
    std::vector<IntervalItem> items;
    // names[i] belongs to items[i], so the two must grow together; the position found in one
    // indexes the other.
    std::vector<std::string> names;
    for (int size = 0; size <= settings::kLargestIntervalSize; ++size) {
        if ((askable & settings::intervalBit(size)) == 0)
            continue;
        // A unison has no down form and a harmonic interval no direction, so each gets a single
        // entry.
        if (topic != 0 || size == 0) {
            items.push_back({size, topic != 0 ? 0 : 1, kWeakWeight});
            names.push_back("+" + std::to_string(size));
            continue;
        }
        if (direction != settings::kDescending) {
            items.push_back({size, 1, kWeakWeight});
            names.push_back("+" + std::to_string(size));
        }
        if (direction != settings::kAscending) {
            items.push_back({size, -1, kWeakWeight});
            names.push_back("-" + std::to_string(size));
        }
    }
    std::vector<ItemHistory> histories(items.size());
    for (const platform::AnswerRow& row : rows) {
        if (row.drill != topic || row.time > now)
            continue;
        const auto at = std::find(names.begin(), names.end(), row.asked);
        // Rows of sizes or directions that are not being asked now have no item to count for.
        if (at == names.end())
            continue;
        ItemHistory& h = histories[static_cast<std::size_t>(at - names.begin())];
        // Whole days, rounded down: 259199 seconds is still 2 days. The smallest value is kept, so
        // the rows may come in any order.
        const auto days = static_cast<int>((now - row.time) / kDaySeconds);
        if (h.daysSinceAsked < 0 || days < h.daysSinceAsked)
            h.daysSinceAsked = days;
        // Older rows still count for daysSinceAsked above, but not for the share of right answers.
        if (now - row.time < kWeakItemWindowDays * kDaySeconds) {
            ++h.asked;
            h.firstTryRight += row.firstTryRight ? 1 : 0;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].weight = itemWeight(histories[i]);
    return items;
}

int itemWeight(const ItemHistory& item) {
    const bool dueForReview = item.daysSinceAsked < 0 || item.daysSinceAsked >= kReviewAfterDays;
    // This also keeps the division below from meeting a zero count.
    if (dueForReview || item.asked <= 0)
        return kWeakWeight;
    const int right = item.firstTryRight < 0 ? 0 : std::min(item.firstTryRight, item.asked);
    const int missed = item.asked - right;
    // With 5 asked and 3 right, 2 are missed: 100 + 100 * 2 / 5 = 140. Multiplying before dividing
    // keeps the share from being cut to 0.
    return kStrongWeight + (kWeakWeight - kStrongWeight) * missed / item.asked;
}

std::vector<int> itemWeights(const std::vector<ItemHistory>& items) {
    std::vector<int> weights;
    weights.reserve(items.size());
    for (const ItemHistory& item : items)
        weights.push_back(itemWeight(item));
    return weights;
}

int weightedPick(const std::vector<int>& weights) {
    long total = 0;
    for (int w : weights)
        total += w > 0 ? w : 0;
    if (total <= 0)
        return -1;
    // Two draws make 30 bits, so that a total beyond the generator's 15 bits stays fair.
    const long r = ((static_cast<long>(nextRandom()) << 15) | nextRandom()) % total;
    long at = 0;
    // Weights 100 and 200 make a total of 300: r from 0 to 99 picks index 0, and 100 to 299 picks
    // index 1. A weight of 0 or less adds no span and is never picked.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        at += weights[i] > 0 ? weights[i] : 0;
        if (r < at)
            return static_cast<int>(i);
    }
    return -1;
}

bool chooseWeightedInterval(const std::vector<IntervalItem>& items) {
    std::vector<int> weights;
    // Sizes that cannot fit get weight 0 instead of being dropped, which keeps the indexes equal
    // to those of items and makes sure the loop below can end.
    for (const IntervalItem& item : items)
        weights.push_back(item.size >= 0 && item.size < kKeyCount ? item.weight : 0);
    const int index = weightedPick(weights);
    if (index < 0)
        return false;
    const IntervalItem& item = items[static_cast<std::size_t>(index)];
    // Only the first note is drawn again when the interval leaves the keyboard. Drawing a new item
    // as well would favour small sizes over their weights.
    for (;;) {
        clearQuestion();
        const int note0 = randomInRange(1, kKeyCount);
        // Upwards from the lower half and downwards from the upper half, as every interval
        // question goes, unless the item says which way.
        const int way = item.direction != 0 ? item.direction : (note0 > 12 ? -1 : 1);
        const int note1 = note0 + way * item.size;
        if (note1 < 1 || note1 > kKeyCount)
            continue;
        question.questionNotes[0] = static_cast<std::int16_t>(note0);
        question.questionNotes[1] = static_cast<std::int16_t>(note1);
        return true;
    }
}

}  // namespace exercise
