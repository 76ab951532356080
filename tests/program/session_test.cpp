// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sessions through the real start-up: timed tests, the end of a session and what it gives
// back.
#include <string>
#include <vector>

#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

class SessionTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(true);
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
        scorelog::scoresUnlogged = 0;
        sim::clearSentMidi();
    }
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
    }
    // A one-minute timed harmonic test whose result dialogs are counted and closed.
    const int& timeHarmonicsForAMinute() {
        settings::record.harmonicTimedTest = 1;
        settings::record.harmonicTestDuration = 1;
        sim::onDialog([this](platform::Hwnd dialog) {
            ++resultDialogs;
            platform::endDialog(dialog, 1);
        });
        return resultDialogs;
    }
    int resultDialogs = 0;
};

TEST_F(SessionTest, TimedTestOfZeroMinutesEndsAtTheFirstQuestionWithTheResult) {
    settings::record.melodicTimedTest = 1;
    settings::record.melodicTestDuration = 0;
    const auto before = sessiondriver::controlsSnapshot();
    bool sessionOverAtDialog = false;
    platform::Hwnd shown = 0;
    sim::onDialog([&](platform::Hwnd dialog) {
        sessionOverAtDialog = exercise::host.currentModule == nullptr && shell::quickBox == 0;
        shown = dialog;
        EXPECT_EQ(sim::findDialog(resources::DLG_TIMED_RESULT), dialog);
        platform::endDialog(dialog, 1);
    });
    start(0);
    EXPECT_NE(shown, 0u);
    EXPECT_TRUE(sessionOverAtDialog);
    EXPECT_TRUE(sim::sentMidi().empty());  // nothing sounded
    EXPECT_EQ(sessiondriver::controlsSnapshot(), before);
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
}

TEST_F(SessionTest, TimedTestFinishesTheQuestionInProgress) {
    const int& dialogs = timeHarmonicsForAMinute();
    start(1);
    const std::uint32_t t0 = sim::now();
    sim::advance(59000);  // unanswered: the question waits
    EXPECT_EQ(dialogs, 0);
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    sim::advance(2000);
    EXPECT_EQ(dialogs, 0);  // a minute has passed, but the question is not over
    sessiondriver::clickKey(n0);
    sessiondriver::clickKey(n1);
    sim::advance(1000);  // the pause ends: the next question is due and the test is over
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    EXPECT_EQ(score::counters[1].minutes, 1);
    EXPECT_EQ(score::counters[1].seconds, 2);
    EXPECT_GE(sim::now() - t0, 62000u);
}

TEST_F(SessionTest, ARepeatAfterTheTestTimeNeverEndsTheTest) {
    const int& dialogs = timeHarmonicsForAMinute();
    start(1);
    sim::advance(61000);
    sim::clearSentMidi();
    sim::click(child(1030));  // the replay plays the question again instead of ending the test
    EXPECT_EQ(dialogs, 0);
    EXPECT_NE(exercise::host.currentModule, nullptr);
    EXPECT_EQ(sim::sentMidi().size(), 2u);
    EXPECT_EQ(score::counters[1].repeat, 1);
    sessiondriver::clickKey(question.questionNotes[0]);
    sessiondriver::clickKey(question.questionNotes[1]);
    sim::advance(1000);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
}

TEST_F(SessionTest, EndAddsTheTimeToTheTopicAndComputesTheScore) {
    score::counters[0].seconds = 50;  // time counters are added to without carrying
    score::lastScore = -1;
    start(0);
    sim::advance(1500);
    sessiondriver::clickKey(question.questionNotes[1]);
    sim::advance(63500);
    sim::click(child(1031));
    const score::ScoreCounters& c = score::counters[0];
    EXPECT_EQ(c.hours, 0);
    EXPECT_EQ(c.minutes, 1);
    EXPECT_EQ(c.seconds, 55);
    EXPECT_EQ(c.notes, 1);
    EXPECT_EQ(c.hits, 1);
    EXPECT_NE(score::lastScore, -1);
    EXPECT_EQ(score::lastScore, score::topicScore(1024));
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
    EXPECT_EQ(score::counters[1].minutes, 0);  // other topics untouched
    // Every note stopped and every mark went.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(question.sounding[i], 0);
        EXPECT_EQ(question.answered[i], 0);
    }
    const auto& sent = sim::sentMidi();
    int on = 0, off = 0;
    for (const auto& m : sent)
        ((m.message & 0xF0u) == 0x90u ? on : off) += 1;
    EXPECT_EQ(on, off);
}

class RestoreTest : public SessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreTest, AfterEndEveryMenuButtonAndPaneIsAsBefore) {
    const auto before = sessiondriver::controlsSnapshot();
    start(GetParam());
    const auto during = sessiondriver::controlsSnapshot();
    EXPECT_NE(during, before);
    EXPECT_EQ(platform::getWindowText(child(1030)), "Repeat");
    EXPECT_EQ(platform::getWindowText(child(1031)), "End");
    sim::advance(2500);
    sim::click(child(1031));
    EXPECT_EQ(sessiondriver::controlsSnapshot(), before);
    EXPECT_EQ(shell::quickBox, 0u);
    EXPECT_EQ(platform::getWindowText(child(1024)), "Melodic Intervals");
    EXPECT_EQ(platform::getWindowText(child(1026)), "Melody");
    // The piano plays freely again.
    sim::clearSentMidi();
    sessiondriver::clickKey(8);
    EXPECT_EQ(sim::sentMidi().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Topics, RestoreTest, ::testing::Values(0, 1));

}  // namespace

namespace {

// The Out port goes away in the middle of a drill (a synthesiser switched off, the JACK server
// stopped): the drill goes on without sound and nothing is asked; once the port is back,
// choosing it again in the MIDI Ports dialog restores the sound without a restart.
TEST_F(SessionTest, AnOutPortThatWentAwayIsRestoredByChoosingItAgain) {
    settings::setPortName(settings::record.midiOutPortName, "Test Synth");
    midi::closeMidiPorts();
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    start(0);
    sim::advance(300);
    ASSERT_FALSE(sim::sentMidi().empty());

    sim::MidiConfig gone = midiDevices();
    gone.outs.erase(gone.outs.begin());
    sim::answerMessageBox(platform::IDOK);  // "The MIDI Out port Test Synth went away. ..."
    sim::setMidiDevices(gone);
    sim::clearSentMidi();
    // Time goes on with the question waiting for its answer; nothing is asked meanwhile.
    for (int i = 0; i < 5; ++i) {
        sim::advance(2500);
        ASSERT_NE(exercise::host.currentModule, nullptr) << "the drill stopped";
    }
    EXPECT_TRUE(sim::sentMidi().empty());
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    ASSERT_EQ(exercise::host.currentModule, nullptr);

    sim::setMidiDevices(midiDevices());
    sim::onDialog([](platform::Hwnd dialog) {
        const platform::Hwnd list = platform::getDlgItem(dialog, resources::IDC_MIDI_OUT_LIST);
        for (int i = 0; i < platform::comboGetCount(list); ++i)
            if (platform::comboGetItemText(list, i) == "Test Synth")
                sim::selectItem(list, i);
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    sim::click(child(shell::kOutPortPaneId));
    sim::pump();
    sim::clearSentMidi();
    start(0);
    sim::advance(300);
    EXPECT_FALSE(sim::sentMidi().empty()) << "no sound after choosing the port again";
    sim::click(child(shell::kEndButtonId));
    sim::pump();
}

}  // namespace
