// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mistakes that come back, today's review across drills, and the daily goal in the session's
// line and in Progress, on the simulated machine with the real history store.
#include <algorithm>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/item_drill.h"
#include "exercise/missed_queue.h"
#include "exercise/review_session.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

constexpr int kLineId = 7;  // the session's line, a child of the main window
constexpr int kItems = 8;   // the test drill's items: the intervals of 1 to 8 semitones
const char* const kId = "steps";

class ReviewTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        drills::DrillFile f;
        f.id = kId;
        f.name.en = "Steps";
        f.group.en = "Tests";
        f.playing = drills::Playing::Harmonic;
        f.chordLength = 100;
        f.lowestRoot = 53;
        f.highestRoot = 60;
        for (int k = 1; k <= kItems; ++k) {
            drills::DrillItem i;
            i.key = "s" + std::to_string(k);
            i.label.en = "Step " + std::to_string(k);
            i.notes = {0, k};
            f.items.push_back(i);
        }
        drills::addDrill(f);
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
        drill = drills::drillIndex(kId);
        ASSERT_GE(drill, drills::kClassicDrillCount);
    }
    void startFileDrill() {
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
        sim::pump();
        ASSERT_NE(shell::quickBox, 0u);
    }
    // A quick answer of the file drill; the next question comes after the pause.
    void quick(int place) {
        sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + place));
        sim::pump();
        sim::advance(2500);
        sim::pump();
    }
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    std::string lineText() const {
        return child(kLineId) != 0 ? platform::getWindowText(child(kLineId)) : "-";
    }
    static platform::AnswerRow row(std::int64_t time, int classic, const std::string& id,
                                   const std::string& asked, bool right) {
        platform::AnswerRow r;
        r.time = time;
        r.drill = classic;
        r.drillId = id;
        r.asked = asked;
        r.answered = right ? asked : "?";
        r.firstTryRight = right;
        r.session = time;
        return r;
    }
    std::vector<platform::AnswerRow> rowsSince(std::int64_t since) {
        std::vector<platform::AnswerRow> all;
        EXPECT_TRUE(platform::historyRead(all, since));
        return all;
    }
    int drill = -1;
};

// The option is offered in the drill's dialog and kept in its section; on, a missed item is
// asked as soon as the queue has it due (after 2, then 5, then 12 questions).
TEST_F(ReviewTest, WhenChosenAMissedItemIsAskedAsSoonAsItsGapHasPassed) {
    EXPECT_FALSE(exercise::mistakesBackFor(drill)) << "off for drill files unless they say so";
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_DRILL_MISTAKES), 0);
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_MISTAKES));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    EXPECT_EQ(platform::getPrivateProfileString(std::string("Drill ") + kId, "Mistakes Back", "", 8,
                                                "ZULTRA.INI"),
              "1");

    // The queue of the drill is followed beside it: whenever an item is due, the drill asks it.
    startFileDrill();
    exercise::MissedQueue expected;
    int broughtBack = 0;
    for (int q = 0; q < 16; ++q) {
        SCOPED_TRACE(q);
        const int item = exercise::itemDrill.asked;
        const std::string key = "s" + std::to_string(item + 1);
        const std::string due = expected.due();
        if (!due.empty()) {
            EXPECT_EQ(key, due);
            ++broughtBack;
        }
        const bool miss = q < 3;
        if (miss) {
            quick((item + 1) % kItems);  // wrong, told in the line
            quick(item);                 // goes on: missed
        } else {
            quick(item);
        }
        expected.answered(key, !miss);
    }
    end();
    EXPECT_GE(broughtBack, 3);
}

// The classic drills offer it in their dialogs, off by default, and keep it in their sections.
TEST_F(ReviewTest, TheClassicDrillsOfferItOffByDefault) {
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic)
        EXPECT_EQ(settings::practiceOptions.mistakesBack[topic], 0);
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_MISTAKES_FIRST + 3), 0);
        sim::click(platform::getDlgItem(dialog, resources::IDC_MISTAKES_FIRST + 3));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CH3_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_CHORDS3_SETTINGS));
    sim::pump();
    sim::onDialog([](platform::Hwnd settingsDialog) {
        sim::onDialog([](platform::Hwnd choice) {
            sim::click(platform::getDlgItem(choice, resources::IDC_MISTAKES_FIRST));
            sim::click(platform::getDlgItem(choice, resources::IDC_CHOICE_OK));
        });
        sim::click(platform::getDlgItem(settingsDialog, resources::IDC_HAR_INTERVALS));
        sim::click(platform::getDlgItem(settingsDialog, resources::IDC_HAR_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_HARMONIC_SETTINGS));
    sim::pump();
    auto ini = [](const char* section) {
        return platform::getPrivateProfileString(section, "Mistakes Back", "(none)", 8,
                                                 "ZULTRA.INI");
    };
    EXPECT_EQ(ini("Three-Note Chords"), "1");
    EXPECT_EQ(ini("Harmonic Intervals"), "1");
    settings::readPracticeOptions();
    EXPECT_EQ(settings::practiceOptions.mistakesBack[1], 1);
    EXPECT_EQ(settings::practiceOptions.mistakesBack[0], 0);
    EXPECT_TRUE(exercise::mistakesBackFor(3));
    // A course lesson turns it on for one session, whatever the option says.
    exercise::setMistakesBackOverride(drill, 1);
    EXPECT_TRUE(exercise::mistakesBackFor(drill));
}

// The weak items of two drills, asked in turn, each twice; each answer counts in its own drill.
TEST_F(ReviewTest, TodaysReviewAsksTheWeakItemsOfSeveralDrillsInTurn) {
    const std::int64_t now = history::wallClock();
    // Nothing in the history yet: nothing to review.
    sim::answerMessageBox(platform::IDOK);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_REVIEW));
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text.rfind("Nothing needs review today", 0), 0u);
    EXPECT_EQ(exercise::host.currentModule, nullptr);

    platform::historyAppend(row(now - 3600, 0, "melodic-intervals", "+7", false));
    platform::historyAppend(row(now - 3590, -1, kId, "s3", false));
    platform::historyAppend(row(now - 3580, -1, kId, "s5", true));  // right and recent: left out
    platform::historyCommit();

    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_REVIEW));
    sim::pump();
    ASSERT_EQ(exercise::host.currentModule, exercise::reviewModule);
    const std::vector<history::ReviewItem> plan = {
        {0, "+7"}, {drill, "s3"}, {0, "+7"}, {drill, "s3"}};
    ASSERT_EQ(exercise::reviewPlan(), plan);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        if (q % 2 == 0) {
            EXPECT_EQ(exercise::host.drill, 0);
            EXPECT_EQ(question.questionNotes[1] - question.questionNotes[0], 7);
            EXPECT_EQ(shell::quickBox, 0u);
            if (q == 2)
                sim::answerMessageBox(platform::IDOK);  // not reached before the last answer
            sessiondriver::clickKey(question.questionNotes[1]);
            sim::pump();
            sim::advance(3000);
            sim::pump();
        } else {
            EXPECT_EQ(exercise::host.drill, drill);
            ASSERT_NE(shell::quickBox, 0u);
            EXPECT_EQ(exercise::itemDrill.asked, 2);
            quick(2);
        }
    }
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes()[1].text, "Today's review is done: 4 questions.");
    const std::vector<platform::AnswerRow> kept = rowsSince(now - 60);
    ASSERT_EQ(kept.size(), 4u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].drillId, i % 2 == 0 ? "melodic-intervals" : kId) << i;
        EXPECT_EQ(kept[i].asked, i % 2 == 0 ? "+7" : "s3") << i;
        EXPECT_TRUE(kept[i].firstTryRight) << i;
    }
}

// A chord drill's item is asked in the chord's shape; one no longer enabled is left out.
TEST_F(ReviewTest, TodaysReviewAsksAChordInItsShapeAndLeavesOutWhatTheDrillNoLongerAsks) {
    settings::SettingsRecord& r = settings::record;
    // Every chord but the diminished one in root position, so that chance seldom asks the one due.
    for (auto& f : r.chords3Types)
        f = 1;
    r.chords3Types[6] = 0;
    r.chords3Augmented = 0;
    r.chords3Quick = 0;
    r.chords3Reference = 0;
    r.chords3TimedTest = 1;  // a review has a length of its own
    r.chords3TestDuration = 0;
    r.chords3Duration = 100;
    const std::int64_t now = history::wallClock();
    platform::historyAppend(row(now - 600, 3, "", "minor/1", false));
    platform::historyAppend(row(now - 590, 3, "", "dim/0", false));  // not enabled
    platform::historyCommit();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_REVIEW));
    sim::pump();
    const std::vector<history::ReviewItem> plan = {{3, "minor/1"}, {3, "minor/1"}};
    ASSERT_EQ(exercise::reviewPlan(), plan);
    sim::answerMessageBox(platform::IDOK);
    for (int q = 0; q < 2; ++q) {
        SCOPED_TRACE(q);
        ASSERT_EQ(exercise::host.currentModule, exercise::reviewModule);
        EXPECT_EQ(question.questionNotes[1] - question.questionNotes[0], 4);
        EXPECT_EQ(question.questionNotes[2] - question.questionNotes[1], 5);
        for (int n = 0; n < 3; ++n)
            sessiondriver::clickKey(question.questionNotes[n]);
        sim::pump();
        sim::advance(2500);
        sim::pump();
    }
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Today's review is done: 2 questions.");
}

// Set in its dialog (a number out of range is refused), the goal stands in the session's line,
// whether or not the drill tells its answers there, with the streak from the history's days,
// and in Progress.
TEST_F(ReviewTest, TheDailyGoalIsToldInTheLineAndInProgressWithItsStreak) {
    const std::int64_t now = history::wallClock();
    platform::historyAppend(row(now - 86400, 0, "melodic-intervals", "+7", true));
    platform::historyAppend(row(now - 86395, 0, "melodic-intervals", "+5", false));
    platform::historyCommit();
    startFileDrill();
    EXPECT_EQ(lineText(), "") << "off until the learner sets it";
    end();

    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_GOAL_OFF), 1);
        sim::click(platform::getDlgItem(dialog, resources::IDC_GOAL_ANSWERS));
        const platform::Hwnd amount = platform::getDlgItem(dialog, resources::IDC_GOAL_AMOUNT);
        sim::typeText(amount, "0");
        sim::answerMessageBox(platform::IDOK);
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
        EXPECT_NE(sim::findDialog(resources::DLG_DAILY_GOAL), 0u);
        sim::typeText(amount, "2");
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DAILY_GOAL));
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "The daily goal is a number from 1 to 999.");
    EXPECT_EQ(platform::getPrivateProfileString("Daily Goal", "Kind", "", 16, "ZULTRA.INI"),
              "answers");
    EXPECT_EQ(platform::getPrivateProfileInt("Daily Goal", "Amount", 0, "ZULTRA.INI"), 2);

    startFileDrill();
    EXPECT_EQ(lineText(), "Daily goal: 0 of 2 answers today. Streak: 1 day.");
    // The answer's part first, then the goal's.
    auto answerRight = [&] {
        const int asked = exercise::itemDrill.asked;
        sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + asked));
        sim::pump();
        return "Right: Step " + std::to_string(asked + 1) + ".  ";
    };
    std::string told = answerRight();
    EXPECT_EQ(lineText(), told + "Daily goal: 1 of 2 answers today. Streak: 1 day.");
    sim::advance(2500);
    told = answerRight();
    EXPECT_EQ(lineText(), told + "Daily goal met: 2 of 2 answers today. Streak: 2 days.");
    end();

    // A classic drill told in boxes has the line for the goal alone.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST));
    sim::pump();
    EXPECT_EQ(lineText(), "Daily goal met: 2 of 2 answers today. Streak: 2 days.");
    end();

    const std::size_t from = sim::texts().size();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PROGRESS));
    sim::pump();
    ASSERT_NE(history::progress.window, 0u);
    platform::updateWindow(history::progress.window);
    bool shown = false;
    for (std::size_t i = from; i < sim::texts().size(); ++i)
        shown = shown ||
                sim::texts()[i].text == "Daily goal met: 2 of 2 answers today. Streak: 2 days.";
    EXPECT_TRUE(shown);
    sim::close(history::progress.window);
    sim::pump();

    // The history deleted: today's figures and the streak with it.
    sim::onDialog([](platform::Hwnd dialog) {
        sim::answerMessageBox(platform::IDYES);
        sim::click(platform::getDlgItem(dialog, resources::IDC_HISTORY_DELETE));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_HISTORY_SETTINGS));
    sim::pump();
    startFileDrill();
    EXPECT_EQ(lineText(), "Daily goal: 0 of 2 answers today.");
    end();
}

// The line has one row: beside a wrong answer's text the goal does not fit, and is left out so
// that "Space to try again" stays in sight; beside a short one it stands.
TEST_F(ReviewTest, AnAnswerWithNoRoomForTheGoalBesideItStandsAlone) {
    sim::onDialog([](platform::Hwnd dialog) {
        sim::click(platform::getDlgItem(dialog, resources::IDC_GOAL_ANSWERS));
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_GOAL_AMOUNT), "20");
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DAILY_GOAL));
    sim::pump();
    startFileDrill();
    const platform::Hwnd line = child(kLineId);
    ASSERT_NE(line, 0u);
    const int room = platform::getClientRect(line).width();
    const int asked = exercise::itemDrill.asked;
    sim::click(platform::getDlgItem(shell::quickBox,
                                    resources::IDC_QUICK_ITEM_FIRST + (asked + 1) % kItems));
    sim::pump();
    const std::string wrong = lineText();
    EXPECT_EQ(wrong, "Wrong: you answered Step " + std::to_string((asked + 1) % kItems + 1) +
                         ", it was Step " + std::to_string(asked + 1) + ". Space to try again.");
    EXPECT_LE(platform::getTextExtent(line, wrong).cx, room);
    const platform::Hwnd focus = platform::getFocus();
    platform::input::key(focus != 0 ? focus : shell::mainWindow, platform::VK_SPACE);
    sim::pump();
    sim::advance(1000);
    sim::click(platform::getDlgItem(shell::quickBox,
                                    resources::IDC_QUICK_ITEM_FIRST + exercise::itemDrill.asked));
    sim::pump();
    EXPECT_EQ(lineText().rfind("Right: Step ", 0), 0u);
    EXPECT_NE(lineText().find("Daily goal: 1 of 20 answers today."), std::string::npos);
    EXPECT_LE(platform::getTextExtent(line, lineText()).cx, room);
    end();
}

}  // namespace
