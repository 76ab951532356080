// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice choices of the drills, made in their settings dialogs and kept in the defaults
// file: the intervals asked and their direction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/answer_sound.h"
#include "exercise/intervals.h"
#include "exercise/keyboard.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using platform::Hwnd;
using namespace resources;

bool checked(Hwnd dialog, int id) {
    return platform::isDlgButtonChecked(dialog, id) != 0;
}
bool shown(Hwnd dialog, int id) {
    return platform::isWindowVisible(platform::getDlgItem(dialog, id));
}
void click(Hwnd dialog, int id) {
    sim::click(platform::getDlgItem(dialog, id));
}
std::string iniValue(const std::string& section, const std::string& key) {
    return platform::getPrivateProfileString(section, key, "(none)", 200, "ZULTRA.INI");
}

class PracticeOptionsTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
    }
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
    }
    void end() {
        if (exercise::host.currentModule != nullptr) {
            sim::click(child(1031));
            sim::pump();
        }
    }
};

TEST(IntervalSizesText, RoundTripsAndIgnoresWhatIsNoSize) {
    EXPECT_EQ(settings::intervalSizesText(0), "");
    EXPECT_EQ(settings::intervalSizesText(settings::intervalBit(0) | settings::intervalBit(8) |
                                          settings::intervalBit(24)),
              "0,8,24");
    EXPECT_EQ(settings::intervalSizesFromText(
                  settings::intervalSizesText(settings::kDefaultIntervalSizes)),
              settings::kDefaultIntervalSizes);
    EXPECT_EQ(settings::intervalSizesFromText(" 8, 9 ,x,25,-1,100,,3a"),
              settings::intervalBit(8) | settings::intervalBit(9));
    EXPECT_EQ(settings::intervalSizesFromText(""), 0u);
}

TEST_F(PracticeOptionsTest, AFreshStartAsksWhatTheDrillsAlwaysAsked) {
    EXPECT_EQ(settings::practiceOptions.intervalSizes[0], settings::kDefaultIntervalSizes);
    EXPECT_EQ(settings::practiceOptions.intervalSizes[1], settings::kDefaultIntervalSizes);
    EXPECT_EQ(settings::practiceOptions.melodicDirection, settings::kBothDirections);
    for (int topic = 0; topic < 5; ++topic)
        EXPECT_EQ(settings::practiceOptions.playAnswer[topic], 0);
    EXPECT_EQ(settings::practiceOptions.weakItems[0], 0);
    EXPECT_EQ(settings::practiceOptions.weakItems[1], 0);
}

// Descending minor and major sixths only, chosen as a user does; the choice is kept in the
// drill's section of the defaults file, and the drill asks nothing else.
TEST_F(PracticeOptionsTest, ChosenIntervalsAndDirectionAreKeptAndAsked) {
    settings::record.melodicRange = 0;  // ½ octave in the record: the dialog's radio decides
    settings::record.melodicQuick = 1;
    settings::record.melodicTimedTest = 0;
    int dialogsRun = 0;
    sim::onDialog([&](Hwnd settingsDialog) {
        click(settingsDialog, IDC_MEL_RANGE_FIRST + 1);  // 1 octave, not yet stored
        sim::onDialog([&](Hwnd choice) {
            ++dialogsRun;
            EXPECT_EQ(platform::getDlgItem(choice, IDC_CHOICE_SIZE_FIRST + 12) != 0, true);
            // The range allows up to the octave: the larger sizes are not offered.
            EXPECT_TRUE(shown(choice, IDC_CHOICE_SIZE_FIRST + 12));
            EXPECT_FALSE(shown(choice, IDC_CHOICE_SIZE_FIRST + 13));
            EXPECT_FALSE(checked(choice, IDC_CHOICE_SIZE_FIRST));     // unison
            EXPECT_TRUE(checked(choice, IDC_CHOICE_SIZE_FIRST + 1));  // minor second
            EXPECT_TRUE(checked(choice, IDC_CHOICE_BOTH));
            for (int size = 1; size <= 11; ++size)
                if (size != 8 && size != 9)
                    click(choice, IDC_CHOICE_SIZE_FIRST + size);
            click(choice, IDC_CHOICE_DESCENDING);
            EXPECT_FALSE(checked(choice, IDC_CHOICE_WEAK));
            click(choice, IDC_CHOICE_WEAK);
            click(choice, IDC_CHOICE_OK);
        });
        click(settingsDialog, IDC_MEL_INTERVALS);
        ++dialogsRun;
        click(settingsDialog, IDC_MEL_OK);
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, IDM_MELODIC_SETTINGS));
    sim::pump();
    EXPECT_EQ(dialogsRun, 2);
    EXPECT_TRUE(sim::errors().empty());
    EXPECT_EQ(iniValue("Melodic Intervals", "Intervals"), "8,9,13,14,15,16,17,18,19,20,21,22,23");
    EXPECT_EQ(iniValue("Melodic Intervals", "Direction"), "2");
    EXPECT_EQ(iniValue("Melodic Intervals", "Weak Items"), "1");
    EXPECT_EQ(iniValue("Harmonic Intervals", "Intervals"), "(none)");

    // The choice comes back at the next start, from the file.
    settings::practiceOptions = settings::PracticeOptions{};
    settings::readPracticeOptions();
    EXPECT_EQ(settings::practiceOptions.melodicDirection, settings::kDescending);
    EXPECT_EQ(settings::practiceOptions.weakItems[0], 1);

    start(0);
    ASSERT_NE(exercise::host.currentModule, nullptr);
    // Only the sixths can be the quick answer.
    for (int id = IDC_QUICK_INTERVAL_FIRST; id <= IDC_QUICK_INTERVAL_LAST; ++id)
        EXPECT_EQ(platform::isWindowEnabled(platform::getDlgItem(shell::quickBox, id)),
                  id == 2108 || id == 2109)
            << id;
    for (int i = 0; i < 40; ++i) {
        const int n0 = exercise::question.questionNotes[0];
        const int n1 = exercise::question.questionNotes[1];
        ASSERT_TRUE(n0 - n1 == 8 || n0 - n1 == 9) << n0 << " " << n1;
        exercise::callModule(exercise::EXM_KEY, static_cast<std::int16_t>(n1), 1);
        sim::advance(4000);
    }
    end();
}

TEST_F(PracticeOptionsTest, CancelKeepsTheChoiceAsItWas) {
    sim::onDialog([&](Hwnd settingsDialog) {
        sim::onDialog([&](Hwnd choice) {
            // Harmonic intervals have no direction.
            EXPECT_EQ(platform::getDlgItem(choice, IDC_CHOICE_BOTH), 0u);
            click(choice, IDC_CHOICE_SIZE_FIRST + 3);
            click(choice, IDC_CHOICE_OK);
        });
        click(settingsDialog, IDC_HAR_INTERVALS);
        click(settingsDialog, IDC_HAR_CANCEL);
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, IDM_HARMONIC_SETTINGS));
    sim::pump();
    EXPECT_EQ(settings::practiceOptions.intervalSizes[1], settings::kDefaultIntervalSizes);
    EXPECT_EQ(iniValue("Harmonic Intervals", "Intervals"), "(none)");
}

TEST_F(PracticeOptionsTest, PlayMyAnswerIsChosenPerDrillAndKept) {
    sim::onDialog([](Hwnd dialog) {
        EXPECT_FALSE(checked(dialog, IDC_PLAY_ANSWER_FIRST + 2));
        click(dialog, IDC_PLAY_ANSWER_FIRST + 2);
        click(dialog, IDC_MLD_OK);
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, IDM_MELODY_SETTINGS));
    sim::pump();
    EXPECT_EQ(settings::practiceOptions.playAnswer[2], 1);
    EXPECT_EQ(settings::practiceOptions.playAnswer[3], 0);
    EXPECT_EQ(iniValue("Melody", "Play Answer"), "1");
    EXPECT_EQ(iniValue("Three-Note Chords", "Play Answer"), "(none)");
    sim::onDialog([](Hwnd dialog) {
        EXPECT_TRUE(checked(dialog, IDC_PLAY_ANSWER_FIRST + 2));
        click(dialog, IDC_MLD_OK);
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, IDM_MELODY_SETTINGS));
    sim::pump();
    EXPECT_TRUE(sim::errors().empty());
}

// The weak descending minor sixth of the history comes more often than the strong major sixth
// once the option is on; without it the session has no weighted items and draws as always.
TEST_F(PracticeOptionsTest, WeakItemsComeFromThePracticeHistoryWhenChosen) {
    ASSERT_TRUE(history::recording()) << "the program test's history is not open";
    const std::int64_t now = history::wallClock();
    for (int i = 0; i < 6; ++i) {
        platform::AnswerRow minor;
        minor.time = now - 3600;
        minor.drill = 0;
        minor.asked = "-8";
        minor.firstTryRight = i == 0;
        platform::historyAppend(minor);
        platform::AnswerRow major = minor;
        major.asked = "-9";
        major.firstTryRight = true;
        platform::historyAppend(major);
    }
    platform::historyCommit();
    settings::record.melodicRange = 1;
    settings::record.melodicQuick = 0;
    settings::record.melodicTimedTest = 0;
    settings::practiceOptions.intervalSizes[0] =
        settings::intervalBit(8) | settings::intervalBit(9);
    settings::practiceOptions.melodicDirection = settings::kDescending;

    start(0);
    EXPECT_TRUE(exercise::melodicModule.weakItems.empty());
    end();

    settings::practiceOptions.weakItems[0] = 1;
    start(0);
    const std::vector<exercise::IntervalItem>& items = exercise::melodicModule.weakItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].size, 8);
    EXPECT_EQ(items[0].direction, -1);
    EXPECT_EQ(items[0].weight, 183);
    EXPECT_EQ(items[1].weight, 100);
    int minor = 0;
    const int questions = 60;
    for (int i = 0; i < questions; ++i) {
        const int drop = exercise::question.questionNotes[0] - exercise::question.questionNotes[1];
        ASSERT_TRUE(drop == 8 || drop == 9) << drop;
        minor += drop == 8 ? 1 : 0;
        exercise::callModule(exercise::EXM_KEY,
                             static_cast<std::int16_t>(exercise::question.questionNotes[1]), 1);
        sim::advance(4000);
    }
    EXPECT_GT(minor, questions / 2);
    end();
}

TEST_F(PracticeOptionsTest, ADrillWhoseChosenIntervalsLieBeyondItsRangeDoesNotStart) {
    settings::record.harmonicRange = 0;  // up to a fifth
    settings::practiceOptions.intervalSizes[1] = settings::intervalBit(9);
    sim::answerMessageBox(platform::IDOK);
    start(1);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "None of the intervals chosen for Harmonic Intervals fits its range: choose others "
              "in its settings.");
}

// Note-Ons and Note-Offs of the program's channel, from the record's entry `from` on.
std::vector<std::uint32_t> notesSentSince(std::size_t from) {
    std::vector<std::uint32_t> out;
    const auto& sent = sim::sentMidi();
    for (std::size_t i = from; i < sent.size(); ++i)
        out.push_back(sent[i].message);
    return out;
}

// A major sixth asked, a minor sixth answered and not retried: with "Play My Answer" the answer
// sounds, then what was chosen and what was asked, each named; without it nothing more is sent.
TEST_F(PracticeOptionsTest, AWrongIntervalNotRetriedSoundsChosenThenAskedAndNamesBoth) {
    using sessiondriver::noteOff;
    using sessiondriver::noteOn;
    settings::SettingsRecord& r = settings::record;
    r.melodicRange = 1;
    r.melodicReference = 1;
    r.melodicDuration = 50;
    r.melodicTimedTest = 0;
    r.melodicQuick = 0;
    settings::practiceOptions.intervalSizes[0] = settings::intervalBit(9);
    for (int play : {0, 1}) {
        SCOPED_TRACE(play ? "Play My Answer" : "as always");
        settings::practiceOptions.playAnswer[0] = play;
        const std::size_t boxes = sim::messageBoxes().size();
        start(0);
        sim::advance(500);  // the second note sounds and the answer is awaited
        const int n0 = exercise::question.questionNotes[0];
        const int n1 = exercise::question.questionNotes[1];
        const int chosen = n1 < n0 ? n0 - 8 : n0 + 8;
        const std::size_t from = sim::sentMidi().size();
        sim::answerMessageBox(platform::IDNO);
        if (play)
            sim::answerMessageBox([](const sim::MessageBoxRecord&) {
                sim::advance(2000);  // the four steps of half a second each
                return platform::IDOK;
            });
        platform::sendMessage(shell::pianoWindow, exercise::PIANO_KEY_DOWN,
                              static_cast<platform::WParam>(chosen), 0);
        sim::pump();
        const std::vector<std::uint32_t> sent = notesSentSince(from);
        if (play) {
            ASSERT_EQ(sim::messageBoxes().size(), boxes + 2);
            EXPECT_EQ(sim::messageBoxes()[boxes + 1].text,
                      "You answered a minor sixth; it was a major sixth.");
            EXPECT_EQ(sent, (std::vector<std::uint32_t>{
                                noteOn(chosen),   // the key given
                                noteOff(n1),      // the question stops
                                noteOff(chosen),  // chosen: the first note, then the key
                                noteOn(n0), noteOff(n0), noteOn(chosen), noteOff(chosen),
                                noteOn(n0),  // asked: the question's two notes
                                noteOff(n0), noteOn(n1), noteOff(n1),
                                noteOn(n0)}));  // the question again, the sixth now shown
        } else {
            ASSERT_EQ(sim::messageBoxes().size(), boxes + 1);
            EXPECT_EQ(sent, (std::vector<std::uint32_t>{noteOff(n1), noteOn(n0)}));
        }
        end();
    }
}

// A wrong key in the melody and chord drills names the key beside the note or chord asked.
TEST_F(PracticeOptionsTest, AWrongKeyNotRetriedIsNamedBesideWhatWasAsked) {
    settings::SettingsRecord& r = settings::record;
    r.melodyRange = 0;
    r.melodyScale = 1;  // chromatic, keys 8 to 20
    r.melodyReference = 1;
    r.melodyDuration = 50;
    r.melodyNotes = 4;
    r.melodyTimedTest = 0;
    for (auto& f : r.chords3Types)
        f = 0;
    r.chords3Types[0] = 1;
    r.chords3Augmented = 0;
    r.chords3Quick = 0;
    r.chords3Reference = 0;
    r.chords3Duration = 200;
    r.chords3TimedTest = 0;
    for (int topic : {2, 3}) {
        settings::practiceOptions.playAnswer[topic] = 1;
        start(topic);
        const int due = exercise::question.questionNotes[topic == 2 ? 1 : 0];
        const int wrong = due > 12 ? due - 5 : due + 5;  // never a note of a major triad on `due`
        const std::string asked =
            topic == 2 ? exercise::noteName(due, false) : std::string("a major chord");
        sim::answerMessageBox(platform::IDNO);
        sim::answerMessageBox(platform::IDOK);
        const std::size_t boxes = sim::messageBoxes().size();
        exercise::callModule(exercise::EXM_KEY, static_cast<std::int16_t>(wrong), 1);
        sim::pump();
        ASSERT_EQ(sim::messageBoxes().size(), boxes + 2) << topic;
        EXPECT_EQ(sim::messageBoxes()[boxes + 1].text,
                  "You answered " + exercise::noteName(wrong, false) + "; it was " + asked + ".");
        end();
    }
}

// A wrong quick answer for a chord, not retried: the chord the button names, on the question's
// bass, then the chord asked, and both named.
TEST_F(PracticeOptionsTest, AWrongQuickChordNotRetriedSoundsTheNamedChordThenTheAskedOne) {
    using sessiondriver::noteOn;
    settings::SettingsRecord& r = settings::record;
    for (auto& f : r.chords3Types)
        f = 0;
    r.chords3Types[0] = 1;  // major, fundamental
    r.chords3Augmented = 0;
    r.chords3Quick = 1;
    r.chords3Reference = 0;
    r.chords3Duration = 200;
    r.chords3TimedTest = 0;
    settings::practiceOptions.playAnswer[3] = 1;
    start(3);
    const int bass = exercise::question.questionNotes[0];
    const std::size_t from = sim::sentMidi().size();
    sim::answerMessageBox(platform::IDNO);
    sim::answerMessageBox([](const sim::MessageBoxRecord&) {
        sim::advance(2000);
        return platform::IDOK;
    });
    exercise::callModule(IDC_QUICK_MINOR, 0, 0);
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong chord, retry?");
    EXPECT_EQ(sim::messageBoxes()[1].text, "You answered a minor chord; it was a major chord.");
    std::vector<std::uint32_t> ons;
    for (std::uint32_t m : notesSentSince(from))
        if ((m & 0xF0u) == 0x90u)
            ons.push_back(m);
    const std::vector<std::uint32_t> minor = {noteOn(bass), noteOn(bass + 3), noteOn(bass + 7)};
    const std::vector<std::uint32_t> major = {noteOn(bass), noteOn(bass + 4), noteOn(bass + 7)};
    std::vector<std::uint32_t> expected = minor;                  // the button, as it was pressed
    expected.insert(expected.end(), minor.begin(), minor.end());  // chosen
    expected.insert(expected.end(), major.begin(), major.end());  // asked
    EXPECT_EQ(ons, expected);
    EXPECT_EQ(score::counters[3].notes, 1);
    EXPECT_EQ(score::counters[3].hits, 0);
    end();
}

}  // namespace
