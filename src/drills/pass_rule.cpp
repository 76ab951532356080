// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/pass_rule.h"

#include <algorithm>
#include <cstddef>

namespace drills {

// Judges a lesson from its first-try results and picks the lesson to go on with. One pass slides a
// window over the results, keeping the best full window for the verdict and the last one for the
// figure shown before a pass. The state rule and the choice of lesson work on plain arguments, and
// nothing is kept between calls.
LessonStanding lessonStanding(const std::vector<bool>& firstTries, const PassRule& rule) {
    LessonStanding s;
    s.answered = static_cast<int>(firstTries.size());
    if (firstTries.empty() || rule.answers <= 0)
        return s;
    const auto window = static_cast<std::size_t>(rule.answers);
    // The right answers among the last `window` up to each answer, slid along once.
    int right = 0;
    // -1 means no full window was seen yet, so a history shorter than the rule can't pass,
    // whatever its percent.
    int best = -1;
    for (std::size_t i = 0; i < firstTries.size(); ++i) {
        right += firstTries[i] ? 1 : 0;
        if (i >= window)
            right -= firstTries[i - window] ? 1 : 0;
        if (i + 1 >= window)
            best = std::max(best, right);
    }
    // Compared in whole numbers: 17 of 20 is 85 % exactly, never a hair under it.
    s.passed = best >= 0 && best * 100 >= rule.percent * rule.answers;
    if (s.passed) {
        s.figure = best * 100 / rule.answers;
        return s;
    }
    const int shown = static_cast<int>(std::min(window, firstTries.size()));
    // Divided by the answers really counted: 3 right of 4 shows 75 although the rule asks for 20.
    s.figure = right * 100 / shown;
    return s;
}

LessonState lessonState(bool passed, bool previousPassed, bool first) {
    if (passed)
        return LessonState::Passed;
    return first || previousPassed ? LessonState::Open : LessonState::Locked;
}

int nextLesson(const std::vector<LessonChoice>& lessons) {
    int latest = -1;
    int firstOpen = -1;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const LessonChoice& l = lessons[i];
        if (l.state != LessonState::Open)
            continue;
        if (firstOpen < 0)
            firstOpen = static_cast<int>(i);
        // The strict comparison leaves a tie with the earlier lesson; a time of 0 doesn't compete
        // here.
        if (l.lastPractised > 0 &&
            (latest < 0 ||
             l.lastPractised > lessons[static_cast<std::size_t>(latest)].lastPractised))
            latest = static_cast<int>(i);
    }
    return latest >= 0 ? latest : firstOpen;
}

}  // namespace drills
