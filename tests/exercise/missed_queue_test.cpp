// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of missed items: when an item comes back and when it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/missed_queue.h"

namespace {

using exercise::MissedQueue;

// A session played through the queue: at each question the due item is asked when there is
// one, else the script's item; the script says how each first answer went ('x' missed, 'o' right)
// and what chance would ask. What was asked, question by question, is compared.
struct Step {
    const char* chance;  // the item asked when none is due
    char answer;         // 'x' or 'o'
};

std::vector<std::string> play(const std::vector<Step>& steps) {
    MissedQueue queue;
    std::vector<std::string> asked;
    for (const Step& s : steps) {
        const std::string due = queue.due();
        const std::string item = due.empty() ? s.chance : due;
        asked.push_back(item);
        queue.answered(item, s.answer == 'o');
    }
    return asked;
}

TEST(MissedQueue, AMissComesBackAfterTwoThenFiveThenTwelveQuestions) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"nothing missed: chance alone", {{"a", 'o'}, {"b", 'o'}, {"c", 'o'}}, {"a", "b", "c"}},
        {"missed, then right twice: back after 2, then after 5, then gone",
         {{"m", 'x'},
          {"a", 'o'},
          {"b", 'o'},
          {"-", 'o'},
          {"a", 'o'},
          {"b", 'o'},
          {"a", 'o'},
          {"b", 'o'},
          {"a", 'o'},
          {"-", 'o'},
          {"b", 'o'},
          {"a", 'o'},
          {"b", 'o'},
          {"a", 'o'}},
         {"m", "a", "b", "m", "a", "b", "a", "b", "a", "m", "b", "a", "b", "a"}},
        {"missed again when it came back: its right answers start over, the next gap is 5, then 12",
         {{"m", 'x'}, {"a", 'o'}, {"a", 'o'}, {"-", 'x'}, {"a", 'o'}, {"a", 'o'},
          {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"-", 'o'}, {"a", 'o'}, {"a", 'o'},
          {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"a", 'o'},
          {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"a", 'o'}, {"-", 'o'}, {"a", 'o'}},
         {"m", "a", "a", "m", "a", "a", "a", "a", "a", "m", "a", "a",
          "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "m", "a"}},
        {"two misses due at once: the older first, the other at the next question",
         {{"m", 'x'}, {"n", 'x'}, {"a", 'o'}, {"-", 'o'}, {"-", 'o'}, {"a", 'o'}},
         {"m", "n", "a", "m", "n", "a"}},
        {"chance asks a queued item early: it counts as its coming back",
         {{"m", 'x'},
          {"m", 'o'},
          {"a", 'o'},
          {"a", 'o'},
          {"a", 'o'},
          {"a", 'o'},
          {"a", 'o'},
          {"-", 'o'},
          {"a", 'o'}},
         {"m", "m", "a", "a", "a", "a", "a", "m", "a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play(c.steps), c.asked) << c.what;
}

TEST(MissedQueue, LeavesAfterTwoRightFirstAnswersInARowAndClearsWithTheSession) {
    MissedQueue q;
    q.answered("m", false);
    EXPECT_TRUE(q.holds("m"));
    q.answered("m", true);
    q.answered("m", false);  // a miss: the count starts over
    q.answered("m", true);
    EXPECT_TRUE(q.holds("m"));
    q.answered("m", true);
    EXPECT_FALSE(q.holds("m"));
    EXPECT_EQ(q.size(), 0u);
    q.answered("n", false);
    q.clear();
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(q.due(), "");
}

}  // namespace
