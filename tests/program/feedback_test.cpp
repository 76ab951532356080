// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Feedback in the window": right and wrong answers told in a line under the piano, no box, a
// wrong answer retried by Space; the classic boxes while the option is off; the option kept in
// each drill's fixed section.
#include <string>
#include <vector>

#include <cstdlib>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/chords.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

constexpr int kLineId = 7;  // the line's child id in the main window

drills::DrillItem item(const std::string& key, const std::string& label, std::vector<int> notes) {
    drills::DrillItem i;
    i.key = key;
    i.label.en = label;
    i.notes = std::move(notes);
    return i;
}

class FeedbackTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        drills::DrillFile f;
        f.id = "triads";
        f.name.en = "Triads";
        f.group.en = "Tests";
        f.playing = drills::Playing::Harmonic;
        f.chordLength = 100;
        f.lowestRoot = 53;
        f.highestRoot = 60;
        f.items = {item("maj", "Major triad", {0, 4, 7}), item("min", "Minor triad", {0, 3, 7})};
        drills::addDrill(f);
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        settings::SettingsRecord& s = settings::record;
        s.chords3Reference = 0;
        s.chords3Duration = 100;
        s.chords3TimedTest = 0;
        s.chords3Quick = 0;
        for (auto& f : s.chords3Types)
            f = 0;
        s.chords3Augmented = 0;
        s.chords3Types[0] = 1;  // major, root position
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
    }
    platform::Hwnd line() const { return child(kLineId); }
    std::string lineText() const { return line() != 0 ? platform::getWindowText(line()) : "-"; }
    void space() {
        const platform::Hwnd focus = platform::getFocus();
        platform::input::key(focus != 0 ? focus : shell::mainWindow, platform::VK_SPACE);
        sim::pump();
    }
    int wrongKey() const {
        for (int key = 1; key <= exercise::kKeyCount; ++key)
            if (exercise::findUnanswered(3, key) < 0 && question.questionNotes[0] != key &&
                question.questionNotes[1] != key && question.questionNotes[2] != key)
                return key;
        return 0;
    }
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
};

// Three-Note Chords with the option chosen: a wrong key is told in the line, Space tries again,
// and the chord played is told right; no box at any time.
TEST_F(FeedbackTest, AClassicDrillTellsInTheLineAndSpaceRetries) {
    settings::practiceOptions.feedbackInWindow[exercise::kThreeNoteChordsTopic] = 1;
    sim::click(child(shell::kFirstExerciseButton + exercise::kThreeNoteChordsTopic));
    sim::pump();
    ASSERT_NE(line(), 0u);
    EXPECT_EQ(platform::getClassName(line()), resources::loadString(resources::IDS_STATIC_CLASS))
        << "a static text, which a screen reader reads by its text";
    EXPECT_FALSE(platform::isWindowVisible(shell::patchPane)) << "the line takes the panes' row";
    sim::advance(1000);
    const int wrong = wrongKey();
    sessiondriver::clickKey(wrong);
    sim::pump();
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(lineText(), "Wrong: you answered " + exercise::spokenNoteName(wrong) +
                              ", it was a major chord. Space to try again.");
    EXPECT_TRUE(exercise::wrongWaiting());

    space();
    EXPECT_EQ(score::counters[3].retry, 1);
    EXPECT_EQ(score::counters[3].notes, 0);
    EXPECT_EQ(lineText(), "");
    for (int i = 0; i < 3; ++i) {
        sessiondriver::clickKey(question.questionNotes[i]);
        sim::pump();
    }
    EXPECT_EQ(lineText(), "Right: a major chord.");
    EXPECT_EQ(score::counters[3].hits, 3);
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
    EXPECT_EQ(line(), 0u);
    EXPECT_TRUE(platform::isWindowVisible(shell::patchPane));
}

// Off, as the classic drills start: the classic box, and no line.
TEST_F(FeedbackTest, AClassicDrillKeepsItsBoxByDefault) {
    sim::click(child(shell::kFirstExerciseButton + exercise::kThreeNoteChordsTopic));
    sim::pump();
    EXPECT_EQ(line(), 0u);
    sim::advance(1000);
    sim::answerMessageBox(platform::IDYES);
    sessiondriver::clickKey(wrongKey());
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    EXPECT_EQ(score::counters[3].retry, 1);
    end();
}

// A drill of a file tells in the window unless chosen off: a wrong name is told with the right
// one, and the next answer goes on as a No, counting the question missed.
TEST_F(FeedbackTest, ADrillOfAFileTellsInTheWindowAndTheNextAnswerGoesOn) {
    const int drill = drills::drillIndex("triads");
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    ASSERT_NE(shell::quickBox, 0u);
    ASSERT_NE(line(), 0u);
    const int asked = exercise::itemDrill.asked;
    auto quick = [](int place) {
        sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + place));
        sim::pump();
    };
    quick(1 - asked);
    const std::string named = asked == 0 ? "Minor triad" : "Major triad";
    const std::string right = asked == 0 ? "Major triad" : "Minor triad";
    EXPECT_EQ(lineText(),
              "Wrong: you answered " + named + ", it was " + right + ". Space to try again.");
    quick(asked);  // goes on, and is no answer of its own
    const score::ScoreCounters& c = score::counters[static_cast<std::size_t>(drill)];
    EXPECT_EQ(c.notes, 1);
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    EXPECT_FALSE(exercise::wrongWaiting());
    sim::advance(2000);  // the next question
    EXPECT_EQ(lineText(), "");
    quick(exercise::itemDrill.asked);
    EXPECT_EQ(
        lineText(),
        "Right: " + std::string(exercise::itemDrill.asked == 0 ? "Major triad" : "Minor triad") +
            ".");
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
}

// The choice is kept under the fixed key in the drill's fixed section: from the drills of files'
// dialog, the chords' dialog, and the interval choice of the interval drills.
TEST_F(FeedbackTest, TheChoiceIsKeptInEachDrillsSection) {
    auto ini = [](const std::string& section) {
        return platform::getPrivateProfileString(section, "Feedback In Window", "(none)", 20,
                                                 "ZULTRA.INI");
    };
    const int drill = drills::drillIndex("triads");
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_DRILL_FEEDBACK), 1);
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_FEEDBACK));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    EXPECT_EQ(ini("Drill triads"), "0");

    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_FEEDBACK_FIRST + 3), 0);
        sim::click(platform::getDlgItem(dialog, resources::IDC_FEEDBACK_FIRST + 3));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CH3_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_CHORDS3_SETTINGS));
    sim::pump();
    EXPECT_EQ(ini("Three-Note Chords"), "1");

    sim::onDialog([](platform::Hwnd settingsDialog) {
        sim::onDialog([](platform::Hwnd choice) {
            sim::click(platform::getDlgItem(choice, resources::IDC_CHOICE_FEEDBACK));
            sim::click(platform::getDlgItem(choice, resources::IDC_CHOICE_OK));
        });
        sim::click(platform::getDlgItem(settingsDialog, resources::IDC_MEL_INTERVALS));
        sim::click(platform::getDlgItem(settingsDialog, resources::IDC_MEL_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_MELODIC_SETTINGS));
    sim::pump();
    EXPECT_EQ(ini("Melodic Intervals"), "1");
    EXPECT_EQ(settings::practiceOptions.feedbackInWindow[0], 1);
    EXPECT_EQ(ini("Harmonic Intervals"), "(none)");

    // Read back at the next start.
    settings::readPracticeOptions();
    EXPECT_EQ(settings::practiceOptions.feedbackInWindow[3], 1);
    EXPECT_EQ(settings::practiceOptions.feedbackInWindow[4], 0);
}

// Melodic intervals in the window: the intervals named, and Space tries again.
TEST_F(FeedbackTest, AWrongIntervalIsNamedInTheLine) {
    sessiondriver::useIntervalSettings(false);
    settings::practiceOptions.feedbackInWindow[0] = 1;
    sim::click(child(shell::kFirstExerciseButton));
    sim::pump();
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    const int wrong = n1 < 25 && n1 + 1 != n0 ? n1 + 1 : n1 - 1;
    sessiondriver::clickKey(wrong);
    sim::pump();
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(lineText(), "Wrong: you answered " + exercise::intervalName(std::abs(wrong - n0)) +
                              ", it was " + exercise::intervalName(std::abs(n1 - n0)) +
                              ". Space to try again.");
    space();
    EXPECT_EQ(score::counters[0].retry, 1);
    sim::advance(2000);
    sessiondriver::clickKey(n1);
    sim::pump();
    EXPECT_EQ(lineText(), "Right: " + exercise::intervalName(std::abs(n1 - n0)) + ".");
    end();
}

}  // namespace
