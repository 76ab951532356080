// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A reading drill's pace, from the rows the history keeps: each session's notes played right over
// the time to its last answer, and the last and best of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/stats.h"

namespace {

platform::AnswerRow row(const std::string& id, std::int64_t session, std::int64_t time,
                        int reactionMs, int hits) {
    platform::AnswerRow r;
    r.drill = -1;
    r.drillId = id;
    r.session = session;
    r.time = time;
    r.reactionMs = reactionMs;
    r.hits = hits;
    r.keys = hits;
    return r;
}

TEST(SessionPaces, EachSessionsNotesOverTheTimeToItsLastAnswer) {
    const std::int64_t a = 1'000'000;
    const std::int64_t b = 2'000'000;
    const std::vector<platform::AnswerRow> rows = {
        row("read", a, a, 2000, 1),        row("read", a, a + 3, 2000, 3),  // a chord's three notes
        row("other", a, a + 5, 1000, 9),                                    // another drill's
        row("read", b, b + 50, 10000, 20),  // the last answer at one minute
        row("read", 0, 5, 100, 4),          // no session: an old row
        row("read", b, b - 1, 0, 4),        // asked before its session began
    };
    const std::vector<history::SessionPace> paces = history::sessionPaces(rows, {"read", -1});
    ASSERT_EQ(paces.size(), 2u);
    EXPECT_EQ(paces[0].session, a);
    EXPECT_EQ(paces[0].notes, 4);
    EXPECT_EQ(paces[0].milliseconds, 5000);
    EXPECT_EQ(paces[0].perMinute, 48);
    EXPECT_EQ(paces[1].notes, 20);
    EXPECT_EQ(paces[1].milliseconds, 60000);
    EXPECT_EQ(paces[1].perMinute, 20);
    const history::PaceSummary summary = history::paceSummary(paces);
    EXPECT_EQ(summary.last, 20);
    EXPECT_EQ(summary.best, 48);
    EXPECT_EQ(history::paceSummary({}).last, -1);
}

}  // namespace
