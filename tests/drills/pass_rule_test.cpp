// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pass rule, the unlock and the choice of the next lesson, by tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/pass_rule.h"

namespace {

using drills::LessonState;

// "1" right at the first try, "0" not, oldest first.
std::vector<bool> answers(const std::string& marks) {
    std::vector<bool> out;
    for (char c : marks)
        out.push_back(c == '1');
    return out;
}

// Builds long answer strings out of a short pattern, so a row can show its shape instead of dozens
// of marks.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The standing is checked on how many answers there are, whether some run of the rule's length
// reached its share, and a whole percentage. Until a run passes, that percentage covers the latest
// answers; afterwards it is the best run's, so later mistakes do not lower it.
TEST(PassRule, PassesOnARunOfTheRulesAnswersHoldingItsShare) {
    struct Case {
        const char* what;
        std::string marks;
        drills::PassRule rule;
        int answered;
        bool passed;
        int figure;
    };
    // Run length first, then the least share in per cent. The share is inclusive: 17 of 20 passes,
    // 16 does not.
    const drills::PassRule standard{20, 85};
    // Two rows tell the figures apart. With ten right and then ten pairs, the latest 20 hold 10
    // right, 50 %, although the first 20 would give 75. In the row of 42 the latest 20 hold 17, 85
    // %, yet the best run's 90 is expected.
    const Case cases[] = {
        {"no answers", "", standard, 0, false, 0},
        {"fewer answers than the rule, all right", repeated("1", 19), standard, 19, false, 100},
        {"17 of 20 is 85 % exactly", repeated("1", 17) + "000", standard, 20, true, 85},
        {"16 of 20 is not", repeated("1", 16) + "0000", standard, 20, false, 80},
        {"the last 20 count, not all: 3 wrong long ago", "000" + repeated("1", 20), standard, 23,
         true, 100},
        {"a run once passed stays passed after worse answers", repeated("1", 20) + "0000000000",
         standard, 30, true, 100},
        {"before passing the figure is the last 20's", "1111111111" + repeated("10", 10), standard,
         30, false, 50},
        {"one wrong in seven: the best run of 20 holds 18", repeated("1111110", 6), standard, 42,
         true, 90},
        {"a rule of its own: 5 answers, all right", "01111", drills::PassRule{5, 100}, 5, false,
         80},
        {"a rule of its own: 5 answers, all right, met", "011111", drills::PassRule{5, 100}, 6,
         true, 100},
    };
    for (const Case& c : cases) {
        const drills::LessonStanding s = drills::lessonStanding(answers(c.marks), c.rule);
        EXPECT_EQ(s.answered, c.answered) << c.what;
        EXPECT_EQ(s.passed, c.passed) << c.what;
        EXPECT_EQ(s.figure, c.figure) << c.what;
    }
}

TEST(PassRule, ALessonPassedOpensTheNextAndTheNextLessonIsTheOpenOnePractisedLast) {
    // The first flag alone gives Passed, either of the others alone gives Open, and with none set
    // the lesson is Locked.
    EXPECT_EQ(drills::lessonState(false, false, true), LessonState::Open);
    EXPECT_EQ(drills::lessonState(false, true, false), LessonState::Open);
    EXPECT_EQ(drills::lessonState(false, false, false), LessonState::Locked);
    EXPECT_EQ(drills::lessonState(true, false, false), LessonState::Passed);

    struct Case {
        const char* what;
        std::vector<drills::LessonChoice> lessons;
        int next;
    };
    const LessonState P = LessonState::Passed, O = LessonState::Open, L = LessonState::Locked;
    // Each lesson is its state and a time of last practice, larger being later. The result is an
    // index into the list, or -1 when nothing is open. Equal times go to the earlier lesson, as in
    // the first row, where both open ones have 0.
    const Case cases[] = {
        {"a new course: its first lesson", {{O, 0}, {L, 0}, {O, 0}}, 0},
        {"the first open one after those passed", {{P, 500}, {O, 0}, {L, 0}}, 1},
        {"the open lesson practised last, in another track", {{P, 100}, {O, 200}, {O, 300}}, 2},
        {"a passed lesson practised last does not count", {{O, 100}, {P, 900}, {O, 0}}, 0},
        {"everything passed", {{P, 1}, {P, 2}}, -1},
        {"nothing open", {{L, 0}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drills::nextLesson(c.lessons), c.next) << c.what;
}

}  // namespace
