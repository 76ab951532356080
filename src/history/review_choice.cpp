// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/review_choice.h"

#include <algorithm>
#include <map>
#include <utility>

#include "history/stats.h"

namespace history {

namespace {

// Picks the items of a short review from stored answers. reviewStats folds the rows into one
// record per drill and item; chooseReview drops the records that need nothing, sorts the rest by
// need and deals them out drill by drill. secondsPerQuestion measures the pace from rows of the
// same kind, and reviewQuestions turns a pace into a question count that can serve as
// chooseReview's limit. No state is kept between calls.
constexpr std::int64_t kLongestGap = 60;

bool weak(const ReviewStat& s) {
    return s.asked > 0 && s.firstRight < s.asked;
}

bool stale(const ReviewStat& s) {
    return s.daysSinceAsked >= kReviewStaleDays;
}

// Weak before stale; the weaker (missed share, compared as fractions) before, then the more
// asked; stale ones the longest left first. Then drill and item, so the order is total.
bool needsSooner(const ReviewStat& a, const ReviewStat& b) {
    if (weak(a) != weak(b))
        return weak(a);
    if (weak(a)) {
        const long long missedA = a.asked - std::max(a.firstRight, 0);
        const long long missedB = b.asked - std::max(b.firstRight, 0);
        // Cross-multiplied, so no share is rounded: 2 missed of 5 against 1 of 3 gives 6 against
        // 5, and the 2 of 5 comes first.
        if (missedA * b.asked != missedB * a.asked)
            return missedA * b.asked > missedB * a.asked;
        if (a.asked != b.asked)
            return a.asked > b.asked;
    } else if (a.daysSinceAsked != b.daysSinceAsked) {
        return a.daysSinceAsked > b.daysSinceAsked;
    }
    if (a.drill != b.drill)
        return a.drill < b.drill;
    return a.item < b.item;
}

}  // namespace

std::vector<ReviewStat> reviewStats(const std::vector<platform::AnswerRow>& rows,
                                    std::int64_t now) {
    std::map<std::pair<int, std::string>, ReviewStat> byItem;
    // Rows come in runs of one drill: its id is looked up once a run.
    const std::string* lastId = nullptr;
    int lastClassic = -2;
    int drill = -1;
    const std::int64_t windowStart = now - kReviewWindowDays * kDaySeconds;
    for (const platform::AnswerRow& row : rows) {
        if (row.time > now || row.asked.empty())
            continue;
        if (!lastId || *lastId != row.drillId || lastClassic != row.drill) {
            lastId = &row.drillId;
            lastClassic = row.drill;
            drill = drillOfRow(row);
        }
        if (drill < 0)
            continue;
        auto at = byItem.find({drill, row.asked});
        if (at == byItem.end())
            at = byItem.emplace(std::make_pair(drill, row.asked), ReviewStat{drill, row.asked})
                     .first;
        ReviewStat& s = at->second;
        // Whole days, rounded down: 71 hours give 2, which is not yet stale.
        const auto days = static_cast<int>((now - row.time) / kDaySeconds);
        if (s.daysSinceAsked < 0 || days < s.daysSinceAsked)
            s.daysSinceAsked = days;
        // Rows older than the window still set daysSinceAsked above, so an item left alone for
        // weeks has asked 0 and can be stale but not weak.
        if (row.time >= windowStart) {
            ++s.asked;
            s.firstRight += row.firstTryRight ? 1 : 0;
        }
    }
    std::vector<ReviewStat> stats;
    stats.reserve(byItem.size());
    for (auto& entry : byItem)
        stats.push_back(std::move(entry.second));
    return stats;
}

std::vector<ReviewItem> chooseReview(std::vector<ReviewStat> stats, int questions) {
    stats.erase(std::remove_if(stats.begin(), stats.end(),
                               [](const ReviewStat& s) { return !weak(s) && !stale(s); }),
                stats.end());
    // The askings below keep pointers into stats, so it must not be changed or sorted again after
    // this.
    std::sort(stats.begin(), stats.end(), needsSooner);
    // Each item once in the order of need, then the weak ones a second time.
    std::vector<const ReviewStat*> askings;
    // With weak A and B, stale C and room for 5 this gives A, B, C, A, B; with room for 2, only A
    // and B.
    for (int round = 0; round < 2; ++round)
        for (const ReviewStat& s : stats)
            if (static_cast<int>(askings.size()) < questions && (round == 0 || weak(s)))
                askings.push_back(&s);
    // The drills take turns, the one with the neediest item first.
    std::vector<int> order;
    std::map<int, std::vector<const ReviewStat*>> byDrill;
    for (const ReviewStat* s : askings) {
        if (byDrill.find(s->drill) == byDrill.end())
            order.push_back(s->drill);
        byDrill[s->drill].push_back(s);
    }
    std::vector<ReviewItem> review;
    // Turn 0 takes each drill's first asking, turn 1 its second, and a drill that has run out is
    // passed over. Each asking sits in exactly one list, so the sizes meet and the loop ends.
    for (std::size_t turn = 0; review.size() < askings.size(); ++turn)
        for (int d : order) {
            const std::vector<const ReviewStat*>& list = byDrill[d];
            if (turn < list.size())
                review.push_back({d, list[turn]->item});
        }
    return review;
}

int secondsPerQuestion(const std::vector<platform::AnswerRow>& rows) {
    std::int64_t total = 0;
    std::int64_t gaps = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const platform::AnswerRow& a = rows[i - 1];
        const platform::AnswerRow& b = rows[i];
        const std::int64_t gap = b.time - a.time;
        if (a.session != b.session || gap < 0 || gap > kLongestGap)
            continue;
        total += gap;
        ++gaps;
    }
    if (gaps == 0)
        return kDefaultSecondsPerQuestion;
    // Rounded to the nearest second: 20 seconds over 3 gaps give 21 / 3 = 7. Gaps that are all 0
    // still give 1.
    return static_cast<int>(std::max<std::int64_t>(1, (total + gaps / 2) / gaps));
}

int reviewQuestions(int seconds) {
    if (seconds < 1)
        seconds = kDefaultSecondsPerQuestion;
    // A pace of 8 gives 37 questions, 40 gives 7 raised to 10, and 2 gives 150 cut to 60.
    return std::clamp(kReviewSeconds / seconds, kReviewFewest, kReviewMost);
}

}  // namespace history
