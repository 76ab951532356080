// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Progress lists the drills the history has answers for: the classic ones, a drill of a file,
// and one whose file is gone, named by its id; its table scrolls, and closing lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "history/items.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/sim/sim.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

// Fills the practice history with hand-made answer rows and checks what the Progress and Compare
// windows make of them. The fixture boots the program and registers a drill with two items. Each
// test writes and commits its rows first, opens a window by its menu command, and then reads the
// simulated platform's log of painted texts from a position noted beforehand, so that older
// painting does not count. Row times are set back from the wall clock by seconds, which keeps them
// inside the windows' periods.
platform::AnswerRow answer(std::int64_t time, int drill, const std::string& id,
                           const std::string& asked, const std::string& answered) {
    platform::AnswerRow r;
    r.time = time;
    // The time doubles as the session, so rows given the same time belong to one session.
    r.session = time;
    r.drill = drill;
    r.drillId = id;
    r.asked = asked;
    r.answered = answered;
    // "dorian" answered "major" gives a wrong row with 0 hits of 1 key; "major" answered "major"
    // gives 1 of 1.
    r.firstTryRight = asked == answered;
    r.keys = 1;
    r.hits = r.firstTryRight ? 1 : 0;
    return r;
}

class ProgressDrillsTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the start is checked here
        // before the drill is added.
        ASSERT_EQ(started, 1);
        drills::DrillFile scales;
        scales.id = "scales-and-modes";
        scales.name.en = "Scales and Modes";
        // The key "dorian" is what history rows carry; the label "Dorian" is what the windows
        // paint.
        scales.items = {{"dorian", {"Dorian", "dorien"}, {}, {0, 2, 3, 5, 7, 9, 10, 12}},
                        {"major", {"Major", "majeur"}, {}, {0, 2, 4, 5, 7, 9, 11, 12}}};
        ASSERT_TRUE(drills::addDrill(scales));
    }
    void TearDown() override {
        ProgramTest::TearDown();
        // The drill table is no member of the fixture, so the drill is taken out here; the next
        // test adds the same id again.
        drills::resetDrills();
    }
    std::vector<std::string> paintedSince(std::size_t from) const {
        std::vector<std::string> out;
        // The log holds the texts of all windows in painting order, hence the test on the window
        // handle.
        for (std::size_t i = from; i < sim::texts().size(); ++i)
            if (sim::texts()[i].hwnd == history::progress.window)
                out.push_back(sim::texts()[i].text);
        return out;
    }
    bool painted(std::size_t from, const std::string& text) const {
        const std::vector<std::string> all = paintedSince(from);
        // The whole text must match; a longer text that merely contains it does not count.
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(ProgressDrillsTest, ListsTheDrillsWithAnswersAndNamesAGoneOneByItsId) {
    const std::int64_t now = history::wallClock();
    const int scales = drills::drillIndex("scales-and-modes");
    // Drills from files come after the classic ones in the table.
    ASSERT_GE(scales, drills::kClassicDrillCount);
    // A file drill's row has drill number -1 and is known by its id alone; a classic one, as the
    // row for drill 3 below, has its number and an empty id.
    platform::historyAppend(answer(now - 60, -1, "scales-and-modes", "dorian", "major"));
    platform::historyAppend(answer(now - 50, -1, "scales-and-modes", "dorian", "major"));
    platform::historyAppend(answer(now - 40, -1, "scales-and-modes", "major", "major"));
    platform::historyAppend(answer(now - 30, 3, "", "major/0", "major/0"));
    // A removed drill file's rows: twelve items, more than the table shows at once.
    for (int i = 0; i < 12; ++i)
        platform::historyAppend(
            answer(now - 20, -1, "gone-drill", "item" + std::to_string(10 + i), "?"));
    platform::historyCommit();

    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PROGRESS));
    sim::pump();
    const platform::Hwnd window = history::progress.window;
    ASSERT_NE(window, 0u);
    const platform::Hwnd list = sim::findChildById(window, history::IDC_PROGRESS_DRILLS);
    ASSERT_NE(list, 0u);
    std::vector<std::string> entries;
    for (int i = 0; i < platform::comboGetCount(list); ++i)
        entries.push_back(platform::comboGetItemText(list, i));
    // The order is not that of the times: the scales rows are the oldest and the gone drill's the
    // newest, yet the classic drill stands first.
    EXPECT_EQ(entries, (std::vector<std::string>{drills::drillShortName(3), "Scales and Modes",
                                                 "gone-drill"}));
    EXPECT_EQ(platform::comboGetCurSel(list), 0);

    // The file's drill: its items by their labels, the weakest first.
    std::size_t from = sim::texts().size();
    sim::selectItem(list, 1);
    platform::updateWindow(window);
    EXPECT_EQ(history::progress.drill, scales);
    ASSERT_EQ(history::progress.items.size(), 2u);
    // Dorian has 0 of 2 right and major 1 of 1, so dorian leads; both its wrong answers were
    // "major", hence heardAs.
    EXPECT_EQ(history::progress.items[0].item, "dorian");
    EXPECT_EQ(history::progress.items[0].heardAs, "major");
    EXPECT_TRUE(painted(from, "Dorian"));
    EXPECT_TRUE(painted(from, "Major"));
    EXPECT_TRUE(painted(from, "Scales and Modes - 30 days"));

    // The gone drill's rows are there under its id, and the last of its items can be reached.
    from = sim::texts().size();
    sim::selectItem(list, 2);
    platform::updateWindow(window);
    // No table entry has this id, so the index stays -1 and drillId alone tells which drill is
    // shown.
    EXPECT_EQ(history::progress.drill, -1);
    EXPECT_EQ(history::progress.drillId, "gone-drill");
    ASSERT_EQ(history::progress.items.size(), 12u);
    EXPECT_TRUE(painted(from, "item10"));
    EXPECT_FALSE(painted(from, "item21"));
    int low = 0, high = 0;
    platform::getScrollRange(window, platform::SB_VERT, low, high);
    EXPECT_GT(high, 0);
    // Noted afresh, or the "item10" painted before the scroll would fail the last check below.
    from = sim::texts().size();
    platform::sendMessage(window, platform::WM_VSCROLL, platform::SB_BOTTOM, 0);
    platform::updateWindow(window);
    EXPECT_TRUE(painted(from, "item21"));
    EXPECT_FALSE(painted(from, "item10"));

    // A taller window shows more rows without scrolling.
    const platform::Rect before = platform::getWindowRect(window);
    // Only the height grows; with more rows in view there is less left to scroll, so the range's
    // upper end drops.
    platform::moveWindow(window, before.left, before.top, before.width(), before.height() + 400,
                         true);
    int tallHigh = 0;
    platform::getScrollRange(window, platform::SB_VERT, low, tallHigh);
    EXPECT_LT(tallHigh, high);

    platform::sendMessage(window, platform::WM_CLOSE, 0, 0);
    sim::pump();
    // history::progress outlives the window, so its handle and lists have to be emptied when the
    // window closes.
    EXPECT_EQ(history::progress.window, 0u);
    EXPECT_TRUE(history::progress.drills.empty());
    EXPECT_TRUE(history::progress.items.empty());
    EXPECT_TRUE(history::progress.points.empty());
    // Kept in the file all the same.
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    // Four rows for the first two drills and twelve for the gone one.
    EXPECT_EQ(rows.size(), 16u);
}

// Compare: a column for each drill a learner has answers for this week, the classic five
// first, then the file's drill by its name and the gone one by its id; the weakest item by its
// label.
TEST_F(ProgressDrillsTest, CompareHasAColumnForEachNewDrillOfTheWeek) {
    const std::int64_t now = history::wallClock();
    // The name of the folder that holds the store becomes the learner's name in the table.
    const std::string path = configHome.path() + "/class/dana/history.sqlite";
    {
        platform::sqlite::SqliteHistory store;
        ASSERT_EQ(store.open(path), platform::HistoryOpenResult::Opened);
        for (const platform::AnswerRow& r :
             {answer(now - 90, 0, "", "+7", "+7"),
              answer(now - 80, -1, "scales-and-modes", "dorian", "major"),
              answer(now - 70, -1, "scales-and-modes", "dorian", "major"),
              answer(now - 60, -1, "scales-and-modes", "major", "major"),
              answer(now - 50, -1, "gone-drill", "x", "x")})
            store.append(r);
        store.commit();
        // Committed and closed before the program is told to open the same file.
        store.close();
    }
    // Queued first, because the menu command brings up the file dialog that takes this answer.
    sim::answerFileDialog(path);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COMPARE));
    sim::pump();
    const platform::Hwnd window = history::progress.compareWindow;
    ASSERT_NE(window, 0u);
    // Forces one full repaint after the one at opening; with the log read from here on, each cell
    // is collected once.
    platform::invalidateWindow(window);
    const std::size_t from = sim::texts().size();
    platform::updateWindow(window);
    // Cells of one table row share their y. The map sorts by y, so its first entry is the headings
    // and its last the learner's row.
    std::map<int, std::vector<std::string>> rowsByY;
    for (std::size_t i = from; i < sim::texts().size(); ++i)
        if (sim::texts()[i].hwnd == window)
            rowsByY[sim::texts()[i].y].push_back(sim::texts()[i].text);
    ASSERT_EQ(rowsByY.size(), 2u);
    const std::vector<std::string>& headings = rowsByY.begin()->second;
    // Name, answer count, five classic drills, two further drills and the weakest item make 10,
    // which puts the further drills at 7 and 8.
    ASSERT_EQ(headings.size(), 10u);
    EXPECT_EQ(headings[7], "Scales and Modes");
    EXPECT_EQ(headings[8], "gone-drill");
    // Five answers: the first classic drill 1 of 1, four without answers shown as "-", the scales
    // 1 of 3 as 33%, the gone drill 1 of 1.
    EXPECT_EQ(rowsByY.rbegin()->second,
              (std::vector<std::string>{"dana", "5", "100%", "-", "-", "-", "-", "33%", "100%",
                                        "Dorian"}));
    platform::sendMessage(window, platform::WM_CLOSE, 0, 0);
    sim::pump();
    EXPECT_TRUE(history::progress.learners.empty());
}

}  // namespace
