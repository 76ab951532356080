// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Progress window's texts go when it grows or shrinks: a label stays inside the
// window, and the table shows the rows its height holds.
#include <gtest/gtest.h>

#include "history/progress_window.h"
#include "history/stats.h"

namespace {

TEST(ProgressLayout, ChartDatesFollowTheLanguagesOrder) {
    const std::int64_t day = history::daysFromCivil(2027, 1, 4);
    EXPECT_EQ(history::chartDate(day, "MM-DD"), "01-04");
    EXPECT_EQ(history::chartDate(day, "DD/MM"), "04/01");
    EXPECT_EQ(history::chartDate(history::daysFromCivil(2026, 12, 31), "DD.MM."), "31.12.");
    EXPECT_EQ(history::chartDate(day, "M-D"), "M-D") << "a lone letter stays as it is";
}

TEST(ProgressLayout, LabelsStayInsideAndTheTableHoldsWhatFits) {
    struct Label {
        int x, width, left, right;
        int kept;
    };
    const Label labels[] = {
        {300, 60, 2, 610, 270},  // centred where there is room
        {600, 60, 2, 610, 550},  // at the right edge: moved in whole ("11 answers", not "11 answe")
        {10, 60, 2, 610, 2},     // at the left edge
        {300, 700, 2, 610, 2},   // wider than the window: its start is shown
    };
    for (const Label& l : labels)
        EXPECT_EQ(history::keptWithin(l.x, l.width, l.left, l.right), l.kept) << l.x;

    struct Table {
        int top, bottom, lineHeight;
        int rows;
    };
    const Table tables[] = {{100, 100, 16, 0},
                            {100, 134, 16, 1},
                            {100, 262, 16, 9},
                            {100, 900, 16, 48},
                            {100, 262, 0, 0}};
    for (const Table& t : tables)
        EXPECT_EQ(history::visibleItemRows(platform::Rect{8, t.top, 600, t.bottom}, t.lineHeight),
                  t.rows)
            << t.bottom;

    // The chart takes the room a larger window gives.
    const history::ProgressLayout small = history::progressLayout(612, 480, 7, 16);
    const history::ProgressLayout large = history::progressLayout(1200, 900, 7, 16);
    EXPECT_GT(large.plot.width(), small.plot.width());
    EXPECT_GT(large.plot.height(), small.plot.height());
    EXPECT_GT(large.table.height(), small.table.height());
    EXPECT_EQ(large.client.right, 1200);
}

}  // namespace
