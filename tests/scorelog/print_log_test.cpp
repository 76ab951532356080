// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the score log through the simulated printer: geometry, pages, titles, cancelling.
#include "scorelog/print_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window.h"
#include "platform/window_backend.h"
#include "program/program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

// Sizes are worked out in whole characters and lines. A line is 90 + 10 = 100 units high and the
// table is 72 characters wide. 96 characters leave (96 - 72) / 2 = 12 on each side, or 600 units.
// At 71 the half character is cut to a margin of 0, which still fits, while 70 gives -1 character,
// -50 units, and does not. A page also needs at least 6 lines.
TEST(PrintGeometry, TheTableIsCentredAndAPageMustHoldIt) {
    struct Case {
        int horzRes, vertRes;
        int charsPerLine, linesPerPage, margin;
        bool fits;
    };
    // Characters 50 wide, lines 100 high.
    const Case cases[] = {
        {4800, 6000, 96, 60, 600, true},     {71 * 50, 6000, 71, 60, 0, true},
        {70 * 50, 6000, 70, 60, -50, false}, {4800, 599, 96, 5, 600, false},
        {4800, 600, 96, 6, 600, true},
    };
    for (const Case& c : cases) {
        const scorelog::PrintGeometry g =
            scorelog::printGeometry(platform::TextMetrics{90, 10, 50}, c.horzRes, c.vertRes);
        EXPECT_EQ(g.charsPerLine, c.charsPerLine) << c.horzRes;
        EXPECT_EQ(g.linesPerPage, c.linesPerPage) << c.vertRes;
        EXPECT_EQ(g.margin, c.margin) << c.horzRes;
        EXPECT_EQ(g.fits, c.fits) << c.horzRes << "x" << c.vertRes;
    }
    const scorelog::PrintGeometry g =
        scorelog::printGeometry(platform::TextMetrics{100, 0, 50}, 4800, 6000);
    // Right edges of the seven columns in characters, counted from the margin; the last one, 72,
    // is the table width.
    const int right[] = {14, 22, 32, 40, 51, 62, 72};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.columnRight[c], 600 + right[c] * 50);
    // Metrics of zero must give a page that does not fit, rather than a division by zero.
    EXPECT_FALSE(scorelog::printGeometry(platform::TextMetrics{0, 0, 0}, 4800, 6000).fits);

    // A long path loses its beginning and keeps the file name: these 37 characters come down to
    // the last 31, while the 18 of the next path stay whole.
    EXPECT_EQ(scorelog::printDocumentName("/home/ann/logs/2026/december/week.ZUS"),
              "ann/logs/2026/december/week.ZUS");
    EXPECT_EQ(scorelog::printDocumentName("/home/ann/week.ZUS"), "/home/ann/week.ZUS");
}

class PrintLog : public testsupport::ProgramTest {
  protected:
    // Opens a new, empty file and then puts the records straight into scoreLogRecords, so printing
    // works from the records in memory and not from the file. Each record has its own index as its
    // score in topic 3, which lets a test tell which record begins a page.
    void openLogOf(int records) {
        for (int i = 0; i < records; ++i) {
            scorelog::ScoreLogRecord r;
            r.dateTime = {'1', '2', '-', '2', '4', '-', '2', '6', ' ', '0', '9', ':', '3', '0'};
            r.topics[3] = {1, static_cast<std::int16_t>(i)};
            r.totalSeconds = 3725;
            logged.push_back(r);
        }
        ASSERT_EQ(scorelog::openScoreLogByName(configHome.path() + "/print.ZUS"), 1);
        scorelog::scoreLogRecords = logged;
    }
    std::string lastMessage() const {
        return sim::messageBoxes().empty() ? "" : sim::messageBoxes().back().text;
    }
    // Looked up at each call, because the printing dialog exists just while a job runs.
    platform::Hwnd cancelButton() const {
        return sim::findChildById(sim::findDialog(resources::DLG_PRINTING), resources::IDC_CANCEL);
    }
    std::vector<scorelog::ScoreLogRecord> logged;
};

// A page of 6000 units has 60 lines. Title, blank line and column titles take three, which leaves
// 57 records: 120 records fill pages of 57, 57 and 6.
TEST_F(PrintLog, EveryPageHasTheTitleAndColumnTitlesAndOneRecordPerLine) {
    openLogOf(120);
    sim::answerPrintDialog(true);
    bool mainDisabledMeanwhile = false;
    // The flag is set anew for each printed line, so it ends with the state at the last one: the
    // main window still disabled and the printing dialog still open.
    sim::onPrintLine([&](const sim::PrintedLine&) {
        mainDisabledMeanwhile = !platform::isWindowEnabled(shell::mainWindow) &&
                                sim::findDialog(resources::DLG_PRINTING) != 0;
    });
    EXPECT_EQ(scorelog::printScoreLog(), 1);
    EXPECT_TRUE(mainDisabledMeanwhile);
    // After the job everything is given back: the main window takes input again, the dialog is
    // gone and the printer is released.
    EXPECT_TRUE(platform::isWindowEnabled(shell::mainWindow));
    EXPECT_EQ(sim::findDialog(resources::DLG_PRINTING), 0u);
    EXPECT_FALSE(sim::printerHeld());

    ASSERT_EQ(sim::printJobs().size(), 1u);
    const sim::PrintJob& job = sim::printJobs()[0];
    EXPECT_TRUE(job.ended);
    EXPECT_FALSE(job.aborted);
    EXPECT_EQ(job.name, scorelog::printDocumentName(configHome.path() + "/print.ZUS"));
    ASSERT_EQ(job.pages.size(), 3u);
    const std::size_t perPage[] = {57, 57, 6};
    for (std::size_t p = 0; p < 3; ++p) {
        const std::vector<sim::PrintedLine>& lines = job.pages[p];
        // One title, seven column titles and seven cells per record, each recorded as a text of
        // its own.
        ASSERT_EQ(lines.size(), 1 + 7 + 7 * perPage[p]) << "page " << p + 1;
        EXPECT_EQ(lines[0].text, "Zultra Score Log, " + configHome.path() + "/print.ZUS, page " +
                                     std::to_string(p + 1));
        EXPECT_EQ(lines[0].x, 600);
        EXPECT_EQ(lines[0].y, 0);
        EXPECT_EQ(lines[0].align, platform::TextAlign::Left);
        EXPECT_EQ(lines[1].text, "Date-Time");
        EXPECT_EQ(lines[1].x, 600 + 14 * 50);
        EXPECT_EQ(lines[1].y, 200);
        EXPECT_EQ(lines[7].text, "Time");
        EXPECT_EQ(lines[7].align, platform::TextAlign::Right);
        // The first record of the page on line 3: date-time, N/A three times, its score.
        EXPECT_EQ(lines[8].text, "12-24-26 09:30");
        EXPECT_EQ(lines[8].y, 300);
        EXPECT_EQ(lines[9].text, "N/A");
        // Cells 9 to 11 are the absent topics 0 to 2, so cell 12 is topic 3 with the record's
        // index: 0, 57 and 114 for the three pages.
        EXPECT_EQ(lines[12].text, std::to_string(57 * p));
        EXPECT_EQ(lines[12].x, 600 + 51 * 50);
        EXPECT_EQ(lines[14].text, "01:02:05");
        EXPECT_EQ(lines.back().y, static_cast<int>(3 + perPage[p] - 1) * 100);
    }
}

TEST_F(PrintLog, AnEmptyLogPrintsOneEmptyPage) {
    openLogOf(0);
    sim::answerPrintDialog(true);
    EXPECT_EQ(scorelog::printScoreLog(), 1);
    ASSERT_EQ(sim::printJobs().size(), 1u);
    ASSERT_EQ(sim::printJobs()[0].pages.size(), 1u);
    // With no records even the title and the column titles are left out, yet the job still has its
    // page.
    EXPECT_TRUE(sim::printJobs()[0].pages[0].empty());
}

TEST_F(PrintLog, RefusalsAndCancelsEachEndWithTheirMessage) {
    // 70 records need two pages (57 and 13), so there is more to print when the first page ends.
    openLogOf(70);
    sim::answerPrintDialog(false);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_TRUE(sim::printJobs().empty());
    // Cancelling the print dialog is the user's own choice and gives no message.
    EXPECT_TRUE(sim::messageBoxes().empty());

    // 70 characters across make the margin negative, so the page is refused before a job is
    // started. The width is put back afterwards for the cases that follow.
    sim::config().printer.horzRes = 70 * 50;
    sim::answerPrintDialog(true);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_EQ(lastMessage(), "Page size too small to print.");
    sim::config().printer.horzRes = 4800;

    sim::failStartDoc();
    sim::answerPrintDialog(true);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_EQ(lastMessage(), "Printer not available.");
    EXPECT_TRUE(sim::printJobs().empty());

    // Cancel pressed while a record was written: seen after it, the page calls all went well.
    int lines = 0;
    sim::onPrintLine([&](const sim::PrintedLine&) {
        if (++lines == 8 + 7 * 3)
            sim::click(cancelButton());
    });
    sim::answerPrintDialog(true);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_EQ(lastMessage(), "Print job canceled.");
    ASSERT_EQ(sim::printJobs().size(), 1u);
    EXPECT_TRUE(sim::printJobs().back().aborted);
    EXPECT_EQ(sim::printJobs().back().pages[0].size(), 8u + 7 * 3);
    EXPECT_TRUE(platform::isWindowEnabled(shell::mainWindow));

    // Cancel waiting in the queue when the page ends: the abort procedure stops the job.
    lines = 0;
    // buttonClicked leaves the click waiting in the queue, unlike sim::click. Nothing reads it
    // while the records are written, so the page is finished with 8 + 399 texts before the job
    // stops, and the message is the one for errors.
    sim::onPrintLine([&](const sim::PrintedLine&) {
        if (++lines == 8)
            platform::input::buttonClicked(cancelButton());
    });
    sim::answerPrintDialog(true);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_EQ(lastMessage(), "Print job canceled by error.");
    EXPECT_EQ(sim::printJobs().back().pages.size(), 1u);
    EXPECT_EQ(sim::printJobs().back().pages[0].size(), 8u + 7 * 57) << "the whole first page";

    // A page the printer refuses.
    sim::onPrintLine(nullptr);
    sim::failEndPage(1);
    sim::answerPrintDialog(true);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(scorelog::printScoreLog(), 0);
    EXPECT_EQ(lastMessage(), "Print job canceled by error.");
    EXPECT_TRUE(sim::printJobs().back().aborted);
    EXPECT_FALSE(sim::printerHeld());
    EXPECT_NE(shell::scoreLogWindow, 0u) << "the log stays open";
}

}  // namespace
