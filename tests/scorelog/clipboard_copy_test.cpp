// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two clipboard texts, byte for byte, and the Copy to Clipboard dialog.
#include "scorelog/clipboard_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"
#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

// The Score column depends on the settings record, so the divisors are fixed here: 10 notes with 7
// hits, 2 retries and 1 repeat give 70 - 20 / 4 - 10 / 8 = 64.
class ClipboardTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        settings::record.retryValue = 4;
        settings::record.repeatValue = 8;
        settings::record.retryZero = 0;
        settings::record.repeatZero = 0;
        counters[0] = {10, 7, 2, 1, 0, 5, 30};
    }
    // Handed to scoreTableText as an argument; the dialog test fills score::counters instead.
    score::ScoreCounters counters[drills::kClassicDrillCount] = {};
};

TEST_F(ClipboardTexts, TheScoreTableHasTheChosenItemsInTheirOrder) {
    scorelog::CopyChoice choice;
    choice.topics[0] = true;
    choice.score = true;
    choice.time = true;
    EXPECT_EQ(scorelog::scoreTableText(choice, counters),
              "\tScore\tTime\r\nMelodic\t64\t00:05:30\r\n");

    // percent has not been touched, yet these counts come out as percentages, so it starts on.
    // Columns keep their own order, whatever the order of these assignments.
    choice.hits = choice.retry = choice.repeat = true;
    choice.notes = true;
    EXPECT_EQ(scorelog::scoreTableText(choice, counters),
              "\tScore\tNotes\tHits\tRetry\tRepeat\tTime\r\n"
              "Melodic\t64\t10\t70%\t20%\t10%\t00:05:30\r\n");
    choice.percent = false;
    EXPECT_EQ(scorelog::scoreTableText(choice, counters),
              "\tScore\tNotes\tHits\tRetry\tRepeat\tTime\r\n"
              "Melodic\t64\t10\t7\t2\t1\t00:05:30\r\n");

    scorelog::CopyChoice two;
    two.topics[1] = two.topics[4] = true;
    two.hits = two.time = true;
    // 80 minutes and 75 seconds carry to 01:21:15, and 2 hits of 3 truncate to 66%. Topics 2 and 3
    // are not chosen, so they get no row.
    counters[1] = {500, 400, 0, 0, 0, 80, 75};
    counters[4] = {3, 2, 0, 0, 2, 0, 0};
    EXPECT_EQ(scorelog::scoreTableText(two, counters),
              "\tHits\tTime\r\nHarmonic\t80%\t01:21:15\r\nChords(4)\t66%\t02:00:00\r\n");

    // Without a topic, or without an item, the text is empty and lacks even the header. percent
    // alone does not count as an item.
    scorelog::CopyChoice none = choice;
    for (bool& t : none.topics)
        t = false;
    EXPECT_EQ(scorelog::scoreTableText(none, counters), "");
    scorelog::CopyChoice noItem;
    noItem.topics[0] = true;
    EXPECT_EQ(scorelog::scoreTableText(noItem, counters), "");
}

TEST_F(ClipboardTexts, TheScoreLogTextHasTheHeaderAndOneLinePerRecord) {
    const std::string header = "\tMelodic\tHarmonic\tMelody\tChords(3)\tChords(4)\tTime\r\n";
    // Unlike the score table, an empty log still yields its header line.
    EXPECT_EQ(scorelog::scoreLogText({}), header);

    scorelog::ScoreLogRecord chords;
    chords.dateTime = {'0', '3', '-', '0', '7', '-', '0', '5', ' ', '1', '4', ':', '3', '0'};
    // The first value marks the topic as present, the second is its score. The flag alone decides
    // between score and N/A, so -125 below still prints.
    chords.topics[3] = {1, 87};
    chords.topics[0] = {0, 12};  // not present: its score is never shown
    chords.totalSeconds = 3725;
    scorelog::ScoreLogRecord held = chords;
    held.topics[3] = {1, -125};
    held.topics[1] = {1, 100};
    // 9 hours are 32400 seconds; the remaining 367 are 6 minutes and 7 seconds.
    held.totalSeconds = 32767;
    EXPECT_EQ(scorelog::scoreLogText({chords, held}),
              header + "03-07-05 14:30\tN/A\tN/A\tN/A\t87\tN/A\t01:02:05\r\n" +
                  "03-07-05 14:30\tN/A\t100\tN/A\t-125\tN/A\t09:06:07\r\n");
}

class CopyScoreDialog : public testsupport::ProgramTest {};

TEST_F(CopyScoreDialog, OffersThePractisedTopicsAndCopiesWhatIsChosen) {
    score::counters[0] = {10, 7, 2, 1, 0, 5, 30};
    platform::setClipboardText(0, "before");
    // Registered before the menu command, which opens the dialog this handler drives. Score and
    // Time are copied without being clicked, so they start checked, while Hits needs its click.
    sim::onDialog([](platform::Hwnd d) {
        EXPECT_EQ(platform::isDlgButtonChecked(d, resources::IDC_COPY_TOPIC_FIRST), 1);
        EXPECT_FALSE(
            platform::isWindowEnabled(sim::findChildById(d, resources::IDC_COPY_TOPIC_FIRST + 1)));
        EXPECT_EQ(platform::isDlgButtonChecked(d, resources::IDC_COPY_PERCENT), 1);
        sim::click(sim::findChildById(d, resources::IDC_COPY_HITS));
        sim::click(sim::findChildById(d, resources::IDC_OK));
    });
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COPY_SCORE));
    EXPECT_EQ(sim::clipboard(), "\tScore\tHits\tTime\r\nMelodic\t64\t70%\t00:05:30\r\n");

    // Nothing chosen: the clipboard keeps what it had.
    platform::setClipboardText(0, "kept");
    sim::onDialog([](platform::Hwnd d) {
        // The topic's box starts checked because it has counts, so this click clears it and leaves
        // no topic to copy.
        sim::click(sim::findChildById(d, resources::IDC_COPY_TOPIC_FIRST));
        sim::click(sim::findChildById(d, resources::IDC_OK));
    });
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COPY_SCORE));
    EXPECT_EQ(sim::clipboard(), "kept");
}

}  // namespace
