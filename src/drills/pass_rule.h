// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When a lesson is passed, from its answers as the history keeps them, and which lesson comes
// next. Plain rules, tested by tables.
#pragma once

#include <cstdint>
#include <vector>

namespace drills {

// Passed once `answers` answers in a row, the last ones at some moment, held at least `percent`
// right at the first try.
struct PassRule {
    int answers = 20;
    int percent = 85;
};

struct LessonStanding {
    int answered = 0;
    bool passed = false;
    // Percent right at the first try: once passed, of the best run of `answers` in a row; before,
    // of the last `answers` (or of all, while there are fewer). 0 without answers.
    int figure = 0;
};

// `firstTries` are the lesson's answers, oldest first: right at the first try or not.
LessonStanding lessonStanding(const std::vector<bool>& firstTries, const PassRule& rule);

enum class LessonState { Locked, Open, Passed };

// A lesson of a track is open when it is the first or the one before it is passed.
LessonState lessonState(bool passed, bool previousPassed, bool first);

// The lesson to do next among a course's lessons in order: the open one practised last, or the
// first open one when none of them was practised; -1 when every lesson is passed or locked.
struct LessonChoice {
    LessonState state = LessonState::Locked;
    std::int64_t lastPractised = 0;  // seconds since 1970; 0: never
};
int nextLesson(const std::vector<LessonChoice>& lessons);

}  // namespace drills
