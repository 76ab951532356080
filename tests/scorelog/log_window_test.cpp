// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score log window: its scroll arithmetic as tables, and the window on the simulated desktop.
#include "scorelog/log_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "scorelog/log_file.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using platform::SB_BOTTOM;
using platform::SB_LINEDOWN;
using platform::SB_LINEUP;
using platform::SB_PAGEDOWN;
using platform::SB_PAGEUP;
using platform::SB_THUMBPOSITION;
using platform::SB_THUMBTRACK;
using platform::SB_TOP;

// The last row position is records - rows + 1, never below zero: 20 records in 10 rows give 11, so
// a fully scrolled window ends with one empty row. With no room for a row, 3 records give 3 - 0 +
// 1 = 4. The last column is (525 - width) / 7 + 2, also held at zero. Its division cuts toward
// zero: width 531 gives -6 / 7 = 0 and so 2, where rounding down would give 1.
TEST(LogScroll, RangesFollowTheRecordsAndTheClientSize) {
    struct Case {
        int records, width, height;
        int maxRow, maxColumn;
    };
    // Line height 16, character width 7: 75 characters are 525 pixels.
    const Case cases[] = {
        {20, 600, 16 + 10 * 16, 11, 0},  // 10 rows below the header
        {20, 600, 16 + 10 * 16 + 15, 11, 0},
        {5, 600, 16 + 10 * 16, 0, 0},  // fewer records than rows
        {0, 600, 100, 0, 0},
        {3, 600, 10, 4, 0},   // not even the header fits
        {0, 525, 100, 0, 2},  // 75 characters wide
        {0, 531, 100, 0, 2},
        {0, 532, 100, 0, 1},  // 76
        {0, 538, 100, 0, 1},
        {0, 539, 100, 0, 0},  // 77
        {0, 300, 100, 0, 34},
    };
    for (const Case& c : cases) {
        // The last two arguments are the current first row and first column, which the call brings
        // into the new ranges.
        const scorelog::LogScroll s =
            scorelog::logScrollAfterSize(c.records, c.width, c.height, 16, 7, 0, 0);
        EXPECT_EQ(s.maxRow, c.maxRow) << c.records << " records, " << c.width << "x" << c.height;
        EXPECT_EQ(s.maxColumn, c.maxColumn) << c.width;
    }
    // Positions beyond the new ranges come down to them.
    const scorelog::LogScroll clamped = scorelog::logScrollAfterSize(20, 300, 176, 16, 7, 15, 40);
    EXPECT_EQ(clamped.firstRow, 11);
    EXPECT_EQ(clamped.firstColumn, 34);
}

// A step is the distance to move, not the new position, and it is cut so that first + step stays
// within 0 and max. A page of rows is rowsHeight / 16, at least 1.
TEST(LogScroll, StepsOfEachScrollCodeStayInTheRange) {
    struct Case {
        unsigned code;
        int thumb, first, max, rowsHeight;
        int step;
    };
    // With 160 pixels a page is 10 rows: from row 5 a page down moves 6, because row 11 is the
    // last. Heights of 10 and -6 hold no full row and still move by one. Dragging (SB_THUMBTRACK)
    // does not move the rows; they jump when the thumb is dropped, and a thumb value of 40 is held
    // to 11.
    const Case rows[] = {
        {SB_LINEDOWN, 0, 0, 11, 160, 1},       {SB_LINEUP, 0, 0, 11, 160, 0},
        {SB_LINEUP, 0, 5, 11, 160, -1},        {SB_PAGEDOWN, 0, 0, 11, 160, 10},
        {SB_PAGEDOWN, 0, 5, 11, 160, 6},       {SB_PAGEUP, 0, 5, 11, 160, -5},
        {SB_PAGEDOWN, 0, 0, 11, 10, 1},        {SB_PAGEUP, 0, 3, 11, 10, -1},  // not one full row
        {SB_PAGEDOWN, 0, 0, 11, -6, 1},        {SB_THUMBPOSITION, 11, 2, 11, 160, 9},
        {SB_THUMBPOSITION, 40, 2, 11, 160, 9}, {SB_THUMBTRACK, 7, 2, 11, 160, 0},
        {SB_LINEDOWN, 0, 0, 0, 160, 0},
    };
    for (const Case& c : rows)
        EXPECT_EQ(scorelog::logRowStep(c.code, c.thumb, c.first, c.max, c.rowsHeight, 16), c.step)
            << "code " << c.code << " at " << c.first;
    // A page of columns is a fixed 12 characters, whatever the window width. The rowsHeight values
    // are fillers here, since logColumnStep does not take a height.
    const Case columns[] = {
        {SB_LINEDOWN, 0, 0, 34, 0, 1},        {SB_PAGEDOWN, 0, 0, 34, 0, 12},
        {SB_PAGEDOWN, 0, 30, 34, 0, 4},       {SB_PAGEUP, 0, 5, 34, 0, -5},
        {SB_THUMBPOSITION, 20, 2, 34, 0, 18}, {SB_LINEUP, 0, 0, 34, 0, 0},
    };
    for (const Case& c : columns)
        EXPECT_EQ(scorelog::logColumnStep(c.code, c.thumb, c.first, c.max), c.step)
            << "code " << c.code << " at " << c.first;
}

// Home and End take the rows and columns to either end.
TEST(LogScroll, TopAndBottomGoToEitherEnd) {
    struct Case {
        unsigned code;
        int first, max;
        int step;
    };
    // A position past the range still returns all the way to zero: SB_TOP from 12 with a maximum
    // of 11 steps -12.
    const Case cases[] = {
        {SB_TOP, 5, 11, -5},    {SB_TOP, 0, 11, 0},   {SB_BOTTOM, 5, 11, 6},
        {SB_BOTTOM, 11, 11, 0}, {SB_BOTTOM, 0, 0, 0}, {SB_TOP, 12, 11, -12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scorelog::logRowStep(c.code, 0, c.first, c.max, 160, 16), c.step)
            << "row code " << c.code << " at " << c.first;
        EXPECT_EQ(scorelog::logColumnStep(c.code, 0, c.first, c.max), c.step)
            << "column code " << c.code << " at " << c.first;
    }
}

// Twenty records; record i scores i in Melodic Intervals and has 3725 seconds in record 0.
void writeTwentyRecords(const std::string& path) {
    // The stream closes when the function returns, so the file is complete on disk before the log
    // is opened. It holds 10 + 20 * 38 = 770 bytes.
    std::ofstream out(path, std::ios::binary);
    const scorelog::HeaderBytes header = scorelog::newFileHeader();
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int i = 0; i < 20; ++i) {
        scorelog::ScoreLogRecord r;
        r.dateTime = {'0', '1', '-', '0', '2', '-', '2', '6', ' ', '1', '0', ':', '0', '0'};
        r.topics[0] = {1, static_cast<std::int16_t>(i)};
        // Not present, but with a score of 77, so that a painted cell proves that the present mark
        // decides and not the number.
        r.topics[1] = {0, 77};
        r.totalSeconds = static_cast<std::int16_t>(i == 0 ? 3725 : 59);
        const scorelog::RecordBytes bytes = scorelog::toBytes(r);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

// Each test starts with the twenty-record log open in its window. The base SetUp must run first,
// as the file goes into configHome. A failed ASSERT in SetUp keeps the test body from running.
class LogWindow : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeTwentyRecords(configHome.path() + "/twenty.ZUS");
        ASSERT_EQ(scorelog::openScoreLogByName(configHome.path() + "/twenty.ZUS"), 1);
        log = shell::scoreLogWindow;
        ASSERT_NE(log, 0u);
    }
    // The texts the last paint drew in a column, top to bottom.
    std::vector<std::string> paintedColumn(int column, std::size_t from) const {
        // Texts are picked by their exact x: the column's right edge plus one character of margin,
        // minus the scrolled columns, at 7 pixels each. y > 0 leaves out the titles of the header
        // band. from is the number of texts before the paint of interest, so earlier paints do not
        // mix in.
        std::vector<std::string> out;
        const int x = (1 - scorelog::logWindowState().firstColumn) * 7 +
                      scorelog::kLogColumnRight[column] * 7;
        for (std::size_t i = from; i < sim::texts().size(); ++i) {
            const sim::TextRecord& t = sim::texts()[i];
            if (t.hwnd == log && t.x == x && t.y > 0)
                out.push_back(t.text);
        }
        return out;
    }
    platform::Hwnd log = 0;
};

TEST_F(LogWindow, OpensOverThePianoAndScrollsUnderAHeaderBandThatStays) {
    // The log window's outer corner is compared with the piano's client origin, so the latter must
    // first be turned into screen coordinates.
    const platform::Point piano = platform::clientToScreen(shell::pianoWindow, {0, 0});
    const platform::Rect outer = platform::getWindowRect(log);
    EXPECT_EQ(outer.left, piano.x);
    EXPECT_EQ(outer.top, piano.y);
    EXPECT_EQ(outer.width(), platform::getClientRect(shell::pianoWindow).width());

    // Ten rows below the header: caption 20 and the horizontal bar 16 outside the client area.
    sim::resize(log, 400, 20 + 16 + 16 + 10 * 16);
    int lo = -1, hi = -1;
    platform::getScrollRange(log, platform::SB_VERT, lo, hi);
    EXPECT_EQ(hi, 11);
    platform::getScrollRange(log, platform::SB_HORZ, lo, hi);
    // 141 / 7 is 20, plus 2 gives 22 as the last column position.
    EXPECT_EQ(hi, (75 * 7 - 384) / 7 + 2);
    // The paint that the resize left waiting must be done before the texts are counted, or its
    // cells would be taken for those of the scroll.
    sim::pump();
    const std::size_t before = sim::texts().size();
    sim::scrollWindowBar(log, platform::SB_VERT, SB_THUMBPOSITION, 11);
    EXPECT_EQ(scorelog::logWindowState().firstRow, 11);
    EXPECT_EQ(platform::getScrollPos(log, platform::SB_VERT), 11);
    const std::vector<std::string> scores = paintedColumn(1, before);
    ASSERT_EQ(scores.size(), 9u) << "records 11 to 19, then one empty row";
    EXPECT_EQ(scores.front(), "11");
    EXPECT_EQ(scores.back(), "19");
    EXPECT_EQ(platform::getPixel(log, 2, 2), scorelog::kHeaderGreen);
    EXPECT_EQ(platform::getPixel(log, 2, 15), platform::kBlack) << "the line under the band";

    // Back to the top: record 0's N/A and time cells.
    const std::size_t top = sim::texts().size();
    sim::scrollWindowBar(log, platform::SB_VERT, SB_THUMBPOSITION, 0);
    // Record 0 has 77 stored in this topic without being present.
    EXPECT_EQ(paintedColumn(2, top).front(), "N/A");
    EXPECT_EQ(paintedColumn(6, top).front(), "01:02:05");
    EXPECT_EQ(paintedColumn(6, top).back(), "00:00:59");
    EXPECT_EQ(platform::getPixel(log, 2, 2), scorelog::kHeaderGreen);

    // Columns scroll by characters; the position never passes the range.
    sim::scrollWindowBar(log, platform::SB_HORZ, SB_PAGEDOWN);
    EXPECT_EQ(scorelog::logWindowState().firstColumn, 12);
    sim::scrollWindowBar(log, platform::SB_HORZ, SB_PAGEDOWN);
    // Another page of 12 would reach 24, so the second step is cut to 10.
    EXPECT_EQ(scorelog::logWindowState().firstColumn, (75 * 7 - 384) / 7 + 2);
}

TEST_F(LogWindow, LogGraysWhileTheLogWindowIsActiveAndFollowsTheMainWindowDown) {
    // Position 4 on the bar is the Log item, which a top-level command needs no popup for; its
    // state is read by position.
    const platform::Hmenu bar = platform::getMenu(shell::mainWindow);
    sim::activate(log);
    EXPECT_EQ(platform::getMenuState(bar, 4, platform::MF_BYPOSITION),
              static_cast<int>(platform::MF_GRAYED));
    sim::activate(shell::mainWindow);
    EXPECT_EQ(platform::getMenuState(bar, 4, platform::MF_BYPOSITION),
              static_cast<int>(platform::MF_ENABLED));

    // "&Log!" brings a minimised log window back and gives it the focus.
    platform::showWindow(log, platform::ShowCmd::Minimize);
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_LOG));
    EXPECT_FALSE(platform::isIconic(log));
    EXPECT_EQ(platform::getFocus(), log);

    // A record appended while the window is minimised brings it back.
    platform::showWindow(log, platform::ShowCmd::Minimize);
    score::counters[2] = {4, 2, 0, 0, 0, 1, 0};
    // This call appends straight away, without the dialog of the menu command. The 20 records from
    // the file and the new one make 21.
    scorelog::updateScoreLog();
    EXPECT_FALSE(platform::isIconic(log));
    EXPECT_EQ(scorelog::scoreLogCount(), 21);
}

}  // namespace
