// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Today's review: which items of which drills a short session asks, from what the practice
// history says of each. Plain functions of the rows; the session itself is exercise's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/practice_history.h"

namespace history {

constexpr int kReviewWindowDays = 14;  // the answers an item's weakness is judged on
constexpr int kReviewStaleDays = 3;    // an item not asked for this long is due again
constexpr int kReviewSeconds = 300;    // the length a review aims at
constexpr int kReviewFewest = 10;      // questions, whatever the pace
constexpr int kReviewMost = 60;
constexpr int kDefaultSecondsPerQuestion = 8;  // the pace of a learner the history cannot tell
// How far back a review reads the history: past the stale days, so that an item left alone for
// weeks is still found.
constexpr int kReviewLookBackDays = 60;

// One item of one drill, as the history has it.
struct ReviewStat {
    int drill = -1;  // its index in the drill table
    std::string item;
    int asked = 0;            // in the last kReviewWindowDays days
    int firstRight = 0;       // of them, right at the first try
    int daysSinceAsked = -1;  // whole days since it was last asked
};
// Every item of a drill of the table found in the rows (drills as stored: mapped here), in no
// order that matters; rows after `now` are left out.
std::vector<ReviewStat> reviewStats(const std::vector<platform::AnswerRow>& rows, std::int64_t now);

struct ReviewItem {
    int drill = -1;
    std::string item;
    bool operator==(const ReviewItem& o) const { return drill == o.drill && item == o.item; }
};
// At most `questions` askings, interleaved: the drills take turns, each drill's items in the
// order of their need. An item needs review when some first answer of the window missed it
// (the weaker, the sooner; a weak item is asked twice when there is room) or when it has not
// been asked for kReviewStaleDays days (the longer, the sooner, after the weak ones). An item
// that needs nothing is left out, so a review may be shorter or empty.
std::vector<ReviewItem> chooseReview(std::vector<ReviewStat> stats, int questions);

// The learner's pace: the mean time between answers of one session, leaving out pauses of more
// than a minute; kDefaultSecondsPerQuestion when the rows tell nothing.
int secondsPerQuestion(const std::vector<platform::AnswerRow>& rows);
// The questions of a review of kReviewSeconds at that pace, kReviewFewest to kReviewMost.
int reviewQuestions(int secondsPerQuestion);

}  // namespace history
