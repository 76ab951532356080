// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interval drills' quick answer box for the intervals the learner chose, and the interval each
// of its buttons names.
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/answer_sound.h"
#include "exercise/intervals.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/practice_history.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

constexpr int kMelodic = 0;
constexpr int kHarmonic = 1;
constexpr int kButtonBase = 2100;  // a button's id less this is its interval in semitones

class QuickIntervalsTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(true);
        settings::record.melodicRange = settings::record.harmonicRange = 3;  // two octaves
    }
    void start(int topic) {
        sim::click(child(shell::kFirstExerciseButton + topic));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    // The sizes of the buttons the box offers, enabled.
    static std::vector<int> offered() {
        std::vector<int> sizes;
        for (int size = 0; size <= settings::kLargestIntervalSize; ++size) {
            const platform::Hwnd b = platform::getDlgItem(shell::quickBox, kButtonBase + size);
            if (b != 0 && platform::isWindowEnabled(b) && platform::isWindowVisible(b))
                sizes.push_back(size);
        }
        return sizes;
    }
    std::vector<platform::AnswerRow> rows() {
        std::vector<platform::AnswerRow> all;
        EXPECT_TRUE(platform::historyRead(all, 0));
        return all;
    }
};

class OctaveSetTest : public QuickIntervalsTest,
                      public ::testing::WithParamInterface<const char*> {};

// Every button the box offers, pressed on an octave (F3 to F4, harmonic) with the answer played:
// the one that names the octave is right, every other names its own interval from the bass.
TEST_P(OctaveSetTest, EveryButtonNamesItsOwnIntervalOnAnOctave) {
    settings::practiceOptions.intervalSizes[kHarmonic] =
        settings::intervalSizesFromText(GetParam());
    settings::practiceOptions.playAnswer[kHarmonic] = 1;
    start(kHarmonic);
    ASSERT_NE(shell::quickBox, 0u);
    // A button for each interval chosen, the octave's too, in a box of their own.
    const std::vector<int> sizes = offered();
    std::vector<int> chosen;
    for (int size = 0; size <= settings::kLargestIntervalSize; ++size)
        if ((settings::practiceOptions.intervalSizes[kHarmonic] & settings::intervalBit(size)) != 0)
            chosen.push_back(size);
    EXPECT_EQ(sizes, chosen);
    EXPECT_EQ(sim::findDialog(resources::DLG_QUICK_INTERVALS), 0u);
    EXPECT_EQ(platform::getWindowText(platform::getDlgItem(shell::quickBox, kButtonBase + 12)),
              "octave");
    for (int size : sizes) {
        SCOPED_TRACE(size);
        // The question's notes have stopped and nothing is marked: it can be set.
        for (int i = 0; i < 80 && (exercise::harmonicModule.state != exercise::STATE_WAITING ||
                                   exercise::firstUnanswered(2) != 0);
             ++i)
            sim::advance(100);
        ASSERT_EQ(exercise::harmonicModule.state, exercise::STATE_WAITING);
        question.questionNotes[0] = 1;
        question.questionNotes[1] = 13;
        const std::size_t boxes = sim::messageBoxes().size();
        if (size != 12) {
            sim::answerMessageBox(platform::IDNO);  // "Wrong note, retry?"
            sim::answerMessageBox(platform::IDOK);
        }
        sim::click(platform::getDlgItem(shell::quickBox, kButtonBase + size));
        sim::pump();
        if (size == 12) {
            EXPECT_EQ(sim::messageBoxes().size(), boxes) << "the right answer";
            continue;
        }
        ASSERT_EQ(sim::messageBoxes().size(), boxes + 2);
        EXPECT_EQ(sim::messageBoxes().back().text,
                  "You answered " + exercise::intervalName(size) + "; it was an octave.");
    }
    end();
}

INSTANTIATE_TEST_SUITE_P(SetsWithTheOctave, OctaveSetTest,
                         ::testing::Values("12", "0,12", "12,24", "7,12",
                                           "1,2,3,4,5,6,7,8,9,10,11,12", "5,12,19", "7,12,19,24",
                                           "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                                           "21,22,23,24"));

// What the drills always asked keeps the classic box, its eleven buttons as they always were.
TEST_F(QuickIntervalsTest, TheDefaultChoiceKeepsTheClassicBox) {
    for (int topic : {kMelodic, kHarmonic}) {
        SCOPED_TRACE(topic);
        start(topic);
        ASSERT_NE(shell::quickBox, 0u);
        EXPECT_EQ(sim::findDialog(resources::DLG_QUICK_INTERVALS), shell::quickBox);
        std::vector<int> expected;
        for (int size = 1; size <= 11; ++size)
            expected.push_back(size);
        EXPECT_EQ(offered(), expected);
        end();
    }
}

// A box of compound intervals names each exactly: a twelfth is no fifth.
TEST_F(QuickIntervalsTest, ACompoundIntervalHasItsOwnButton) {
    settings::practiceOptions.intervalSizes[kHarmonic] = settings::intervalSizesFromText("7,19");
    settings::practiceOptions.playAnswer[kHarmonic] = 1;
    start(kHarmonic);
    ASSERT_EQ(offered(), (std::vector<int>{7, 19}));
    EXPECT_EQ(platform::getWindowText(platform::getDlgItem(shell::quickBox, kButtonBase + 19)),
              "perf 12th");
    sim::advance(1000);
    ASSERT_EQ(exercise::harmonicModule.state, exercise::STATE_WAITING);
    question.questionNotes[0] = 1;
    question.questionNotes[1] = 20;
    sim::answerMessageBox(platform::IDYES);  // "Wrong note, retry?"
    sim::click(platform::getDlgItem(shell::quickBox, kButtonBase + 7));
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    sim::advance(1000);  // the question again
    sim::click(platform::getDlgItem(shell::quickBox, kButtonBase + 19));
    sim::pump();
    EXPECT_EQ(sim::messageBoxes().size(), 1u) << "the twelfth is right";
    EXPECT_EQ(exercise::harmonicModule.state, exercise::STATE_PAUSE);
    end();
}

// The learner's report: ascending fifths and octaves, the answer played; an octave answered
// "perf 5th" plays and names a fifth.
TEST_F(QuickIntervalsTest, AnOctaveAnsweredPerfectFifthIsAFifth) {
    settings::record.melodicRange = 1;
    settings::practiceOptions.intervalSizes[kMelodic] = settings::intervalSizesFromText("7,12");
    settings::practiceOptions.melodicDirection = settings::kAscending;
    settings::practiceOptions.playAnswer[kMelodic] = 1;
    start(kMelodic);
    for (int i = 0; i < 40 && question.questionNotes[1] - question.questionNotes[0] != 12; ++i) {
        sessiondriver::clickKey(question.questionNotes[1]);
        sim::pump();
        sim::advance(4000);
    }
    const int bass = question.questionNotes[0];
    ASSERT_EQ(question.questionNotes[1] - bass, 12);
    sim::advance(1500);  // both notes of the question have sounded
    const std::size_t before = rows().size();
    const std::size_t sent = sim::sentMidi().size();
    // "Wrong note, retry?" waits for the learner while the answer sounds.
    sim::answerMessageBox([](const sim::MessageBoxRecord&) {
        sim::advance(1000);
        return platform::IDNO;
    });
    sim::answerMessageBox(platform::IDOK);
    sim::click(platform::getDlgItem(shell::quickBox, kButtonBase + 7));
    sim::pump();
    ASSERT_GE(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes().back().text, "You answered a perfect fifth; it was an octave.");
    std::vector<std::uint32_t> ons;
    for (std::size_t i = sent; i < sim::sentMidi().size(); ++i)
        if ((sim::sentMidi()[i].message & 0xF0u) == 0x90u)
            ons.push_back(sim::sentMidi()[i].message);
    ASSERT_GE(ons.size(), 2u);
    EXPECT_EQ(ons[0], sessiondriver::noteOn(bass));
    EXPECT_EQ(ons[1], sessiondriver::noteOn(bass + 7));  // never the twelfth
    end();
    const std::vector<platform::AnswerRow> kept = rows();
    ASSERT_EQ(kept.size(), before + 1);
    EXPECT_EQ(kept.back().asked, "+12");
    EXPECT_EQ(kept.back().answered, "+7");
}

}  // namespace
