// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers sung or played into a simulated microphone, through the real start-up: a heard note
// answers as a click would, a wrong one says how far off it was, the listening waits for the
// program's own notes, and an input that goes away is told once and taken back.
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "drills/key_spelling.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/listening.h"
#include "exercise/melody.h"
#include "exercise/piano.h"
#include "exercise/read_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/daily_goal.h"
#include "platform/profile.h"
#include "platform/sim/sim_audio_input.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

constexpr const char* kMicrophone = "Test Microphone";

std::vector<sim::SimAudioDevice> microphone() {
    sim::SimAudioDevice d;
    d.name = kMicrophone;
    d.isDefault = true;
    return {d};
}

// Degrees in C, the key engine's kind of drill that a sung note answers in any octave.
drills::DrillFile degreesInC() {
    drills::DrillFile f;
    f.id = "sung-degrees";
    f.name.en = "Sung degrees";
    f.group.en = "In a key";
    f.engine = drills::Engine::Key;
    f.keyChoice = drills::KeyChoice::C;
    f.cadenceTempo = 120;
    f.cadencePause = 40;
    f.chordLength = 100;
    for (const char* d : {"1", "3", "5"}) {
        drills::DrillItem item;
        item.key = d;
        item.label.en = d;
        item.notes = {drills::semitonesOfDegree(d)};
        f.items.push_back(item);
    }
    return f;
}

// Reading on the treble staff: single notes, which a voice can sing, or intervals, which it cannot.
drills::DrillFile readOnTreble(const char* id, const std::vector<int>& notes) {
    drills::DrillFile f;
    f.id = id;
    f.name.en = id;
    f.group.en = "Reading";
    f.engine = drills::Engine::Read;
    f.readClef = drills::ReadClef::Treble;
    f.readLowest = 60;
    f.readHighest = 77;
    f.chordLength = 100;
    drills::DrillItem item;
    item.key = "item";
    item.label.en = "Item";
    item.notes = notes;
    f.items.push_back(item);
    return f;
}

bool write(const std::string& section, const std::string& key, const std::string& value) {
    return platform::writePrivateProfileString(section, key, value, "ZULTRA.INI");
}
std::string read(const std::string& section, const std::string& key) {
    return platform::getPrivateProfileString(section, key, "?", 64, "ZULTRA.INI");
}

class SingingTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        sim::setAudioInputDevices(microphone());
        // Set up before, as the Audio Input dialog leaves it: Sing the Note is in the menu.
        exercise::AudioInputSettings s;
        s.device = kMicrophone;
        ASSERT_TRUE(exercise::writeAudioInputSettings(s));
        ASSERT_TRUE(drills::addDrill(degreesInC()));
        ASSERT_TRUE(drills::addDrill(readOnTreble("sung-reading", {0})));
        ASSERT_TRUE(drills::addDrill(readOnTreble("read-thirds", {0, 4})));
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
        settings::SettingsRecord& s = settings::record;
        s.melodicReference = 0;
        s.melodicDuration = 50;
        s.melodyReference = 1;
        s.melodyDuration = 50;
        s.melodyNotes = 4;
        s.melodyTimedTest = 0;
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
        ASSERT_TRUE(write("Melodic Intervals", "Answer By Voice", "1"));
        ASSERT_TRUE(write("Melody", "Answer By Voice", "1"));
    }
    void TearDown() override {
        if (exercise::host.currentModule) {
            sim::click(child(1031));
            sim::pump();
        }
        ProgramTest::TearDown();
    }
    void start(int button) {
        sim::click(child(1024 + button));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    // A note held for the stable frames, then the silence after it.
    static void sing(double midiNote) {
        for (int frame = 0; frame < 4; ++frame)
            sim::hearPitch(midiNote);
        sim::hearSilence();
    }
    // Until the program listens (its notes sounded and died away), at most ten seconds.
    static bool waitForListening() {
        for (int step = 0; step < 200 && !exercise::listening(); ++step)
            sim::advance(50);
        return exercise::listening();
    }
    static std::string title() { return platform::getWindowText(shell::mainWindow); }
    static int expectedMidi(int index) { return question.questionNotes[index] + 52; }
};

TEST_F(SingingTest, AMelodicIntervalIsAnsweredBySingingItsSecondNote) {
    start(0);
    ASSERT_TRUE(sim::audioInListening());
    ASSERT_TRUE(waitForListening());
    EXPECT_NE(title().find(" - Listening"), std::string::npos) << title();
    // Sung a little flat and an octave down, as a bass would: right.
    sing(expectedMidi(1) - 12 - 0.3);
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(question.answered[1], 1);
    EXPECT_EQ(score::counters[0].hits, score::counters[0].notes);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(title().find(" - Listening"), std::string::npos) << "no mark once answered";
}

TEST_F(SingingTest, ANoteASemitoneOffIsWrongAndSaysSo) {
    start(0);
    ASSERT_TRUE(waitForListening());
    std::string told;
    sim::answerMessageBox([&](const sim::MessageBoxRecord& r) {
        told = r.text;
        return platform::IDYES;
    });
    sing(expectedMidi(1) + 1.05);
    EXPECT_EQ(told, "You were a semitone sharp.\nWrong note, retry?");
    EXPECT_EQ(question.answered[1], 0);
    EXPECT_EQ(score::counters[0].retry, 1);
    // The retry plays the question again and listens again after it.
    ASSERT_TRUE(waitForListening());
    sing(expectedMidi(1));
    EXPECT_EQ(question.answered[1], 1);
}

TEST_F(SingingTest, TheListeningWaitsForTheProgramsNotesUnlessHeadphones) {
    start(0);
    sim::advance(100);  // the first note sounds: the microphone hears it too
    sing(expectedMidi(0));
    sing(expectedMidi(1));
    EXPECT_EQ(question.answered[1], 0);
    EXPECT_FALSE(exercise::listening());
    sim::click(child(1031));
    sim::pump();

    ASSERT_TRUE(write("Audio Input", "Headphones", "1"));
    start(0);
    sim::advance(100);
    EXPECT_TRUE(exercise::listening());
    sing(expectedMidi(1));
    EXPECT_EQ(question.answered[1], 1);
}

TEST_F(SingingTest, AMelodyIsSungBackNoteByNote) {
    start(2);
    const int count = exercise::melodyState.noteCount;
    ASSERT_EQ(count, 4);
    ASSERT_TRUE(waitForListening());
    for (int i = 1; i < count; ++i)
        sing(expectedMidi(i) + 0.2);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(question.answered[i], 1) << i;
    EXPECT_EQ(score::counters[2].hits, 3);
    EXPECT_EQ(score::counters[2].notes, 3);
}

TEST_F(SingingTest, TheClassicDrillsTakeNoSungAnswersUnlessChosen) {
    ASSERT_TRUE(write("Melodic Intervals", "Answer By Voice", "0"));
    start(0);
    EXPECT_FALSE(sim::audioInListening());
    sim::advance(3000);
    EXPECT_FALSE(exercise::listening());
    EXPECT_EQ(title().find(" - Listening"), std::string::npos);
}

TEST_F(SingingTest, SingTheNoteAsksOneNoteWithoutShowingIt) {
    const int drill = drills::drillIndex("sing-the-note");
    ASSERT_GE(drill, drills::kClassicDrillCount);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    ASSERT_EQ(exercise::itemDrill.noteCount, 1);
    EXPECT_EQ(question.answered[0], 0);
    ASSERT_TRUE(waitForListening());
    // Told in the window, as the drills of files tell: how far off, after the wrong answer.
    sing(expectedMidi(0) - 2);
    EXPECT_EQ(question.answered[0], 0);
    const std::string line = exercise::feedbackText();
    EXPECT_NE(line.find("Wrong"), std::string::npos) << line;
    EXPECT_NE(line.find("You were a whole tone flat."), std::string::npos) << line;
    sim::click(child(1030));  // Repeat: try again
    sim::pump();
    ASSERT_TRUE(waitForListening());
    sing(expectedMidi(0) + 12);
    EXPECT_EQ(question.answered[0], 1);
}

// The line is the daily goal's too, but a wrong answer waiting for Space stands alone: the words
// of a sung note follow the answer, the goal is not repeated in them, and it comes back after.
TEST_F(SingingTest, HowFarOffFollowsTheWrongAnswerAndTheGoalComesBackAfter) {
    ASSERT_TRUE(history::setDailyGoal({history::GoalKind::Answers, 20}));
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                resources::IDM_DRILL_FIRST + drills::drillIndex("sing-the-note")));
    sim::pump();
    ASSERT_TRUE(waitForListening());
    sing(expectedMidi(0) + 1);
    const std::string goal = history::goalLineText();
    ASSERT_FALSE(goal.empty());
    const std::string line = exercise::feedbackText();
    EXPECT_EQ(line.rfind("Wrong", 0), 0u) << line;
    const std::string end = " You were a semitone sharp.";
    ASSERT_GE(line.size(), end.size()) << line;
    EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
    EXPECT_EQ(line.find("Daily goal"), std::string::npos) << line;
    sim::click(child(1030));  // Repeat: try again
    sim::pump();
    const std::string next = exercise::feedbackText();
    EXPECT_NE(next.find(goal), std::string::npos) << next;
    EXPECT_EQ(next.find("Daily goal"), next.rfind("Daily goal")) << next;
}

TEST_F(SingingTest, ADegreeInAKeyIsAnsweredBySingingItsNoteInAnyOctave) {
    const int drill = drills::drillIndex("sung-degrees");
    ASSERT_GE(drill, 0);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    // On by default for a drill of a file: the cadence and the note sound, then it listens.
    ASSERT_TRUE(waitForListening());
    // Two octaves down, a little sharp: the degree's note all the same.
    sing(expectedMidi(0) - 24 + 0.2);
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(exercise::feedbackText().rfind("Right", 0), 0u) << exercise::feedbackText();
}

// Nothing sounds before a note to read: the listening starts with the question all the same.
TEST_F(SingingTest, ANoteReadIsSungInTheSingersOctaveAndAWrongOneSaysHowFarOff) {
    EXPECT_FALSE(exercise::answersByVoiceFit(drills::drillIndex("read-thirds")));
    const int drill = drills::drillIndex("sung-reading");
    ASSERT_TRUE(exercise::answersByVoiceFit(drill));
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    ASSERT_TRUE(exercise::readDrillRunning());
    ASSERT_EQ(exercise::itemDrill.noteCount, 1);
    ASSERT_TRUE(waitForListening());
    // A bass reads the treble note an octave down.
    sing(expectedMidi(0) - 12 + 0.2);
    EXPECT_EQ(question.answered[0], 1);
    const auto& counters = score::counters[static_cast<std::size_t>(drill)];
    EXPECT_EQ(counters.hits, 1);
    EXPECT_EQ(exercise::feedbackText().rfind("Right", 0), 0u) << exercise::feedbackText();

    // The next note, sung a semitone flat.
    ASSERT_TRUE(waitForListening());
    ASSERT_EQ(question.answered[0], 0);
    sing(expectedMidi(0) - 1);
    EXPECT_EQ(question.answered[0], 0);
    EXPECT_EQ(counters.hits, 1);
    EXPECT_EQ(counters.notes, 2);
    const std::string line = exercise::feedbackText();
    EXPECT_EQ(line.rfind("Wrong", 0), 0u) << line;
    EXPECT_NE(line.find("You were a semitone flat."), std::string::npos) << line;
}

TEST_F(SingingTest, AnInputThatGoesAwayIsToldOnceAndTakenBackWhenItReturns) {
    start(0);
    ASSERT_TRUE(waitForListening());
    const std::size_t opened = sim::audioInOpens().size();
    std::vector<std::string> told;
    sim::answerMessageBox([&](const sim::MessageBoxRecord& r) {
        told.push_back(r.text);
        return platform::IDOK;
    });
    sim::setAudioInputDevices({});
    sim::pump();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(kMicrophone), std::string::npos) << told[0];
    EXPECT_FALSE(exercise::listening());
    EXPECT_EQ(title().find(" - Listening"), std::string::npos);
    // Away for a while: told no more, and the drill goes on by clicks.
    sim::advance(6000);
    EXPECT_EQ(told.size(), 1u);
    sessiondriver::clickKey(question.questionNotes[0]);
    sessiondriver::clickKey(question.questionNotes[1]);
    EXPECT_EQ(question.answered[1], 1);
    // Back: opened again by its name at the next retry, and heard.
    sim::setAudioInputDevices(microphone());
    sim::advance(exercise::kAudioRetryMilliseconds + 100);
    ASSERT_EQ(sim::audioInOpens().size(), opened + 1);
    EXPECT_EQ(sim::audioInOpens().back().opened, kMicrophone);
    EXPECT_TRUE(sim::audioInListening());
    ASSERT_TRUE(waitForListening());
    sing(expectedMidi(1));
    EXPECT_EQ(question.answered[1], 1);
    EXPECT_TRUE(sim::errors().empty());
}

TEST_F(SingingTest, HandEditedSettingsAreHeldToTheirLimits) {
    struct Case {
        const char* key;
        const char* value;
        int exercise::VoiceRules::*field;
        int read;
    };
    const Case cases[] = {
        {"Confidence", "2147483647", &exercise::VoiceRules::confidence, 1000},
        {"Confidence", "-5", &exercise::VoiceRules::confidence, 0},
        {"Confidence", "65", &exercise::VoiceRules::confidence, 650},
        {"Gate", "12", &exercise::VoiceRules::gateDb, 0},
        {"Tolerance", "0", &exercise::VoiceRules::tolerance, 10},
        {"Stable Frames", "500", &exercise::VoiceRules::stableFrames, 20},
        {"Stable Frames", "soon", &exercise::VoiceRules::stableFrames, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write("Audio Input", c.key, c.value));
        EXPECT_EQ(exercise::readAudioInputSettings().rules.*c.field, c.read)
            << c.key << "=" << c.value;
    }
}

TEST_F(SingingTest, TheDialogShowsWhatItHearsAndKeepsTheSettings) {
    bool scripted = false;
    sim::onDialog([&](platform::Hwnd d) {
        scripted = true;
        const auto item = [d](int id) { return sim::findChildById(d, id); };
        EXPECT_EQ(platform::getWindowText(item(resources::IDC_AUDIO_STATUS)),
                  "Zultra hears Test Microphone.");
        EXPECT_TRUE(platform::isWindowEnabled(item(resources::IDC_AUDIO_ANSWER)));
        const int before = platform::getClientRect(item(resources::IDC_AUDIO_METER)).right;
        sim::hearLevel(-12.0);
        EXPECT_GT(platform::getClientRect(item(resources::IDC_AUDIO_METER)).right, before);
        sim::hearPitch(69.12);
        EXPECT_EQ(platform::getWindowText(item(resources::IDC_AUDIO_TUNER)), "A4 +12");
        sim::hearSilence();
        EXPECT_EQ(platform::getWindowText(item(resources::IDC_AUDIO_TUNER)), "Nothing heard");
        sim::typeText(item(resources::IDC_AUDIO_TOLERANCE), "30");
        sim::typeText(item(resources::IDC_AUDIO_STABLE), "5");
        sim::typeText(item(resources::IDC_AUDIO_GATE), "45");
        sim::click(item(resources::IDC_AUDIO_HEADPHONES));
        sim::click(item(resources::IDC_AUDIO_FOLD));
        // The drills that fit, in the table's order: Melodic Intervals first, then Melody.
        const platform::Hwnd drillsList = item(resources::IDC_AUDIO_DRILL);
        ASSERT_EQ(platform::comboGetItemText(drillsList, 1), "Melody");
        EXPECT_EQ(platform::isDlgButtonChecked(d, resources::IDC_AUDIO_ANSWER), 1);
        sim::selectItem(drillsList, 1);
        sim::click(item(resources::IDC_AUDIO_ANSWER));
        sim::click(item(resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_AUDIO_INPUT));
    sim::pump();
    EXPECT_TRUE(scripted);
    EXPECT_FALSE(sim::audioInListening()) << "the dialog's input closes with it";
    EXPECT_EQ(read("Audio Input", "Device"), kMicrophone);
    EXPECT_EQ(read("Audio Input", "Tolerance"), "30");
    EXPECT_EQ(read("Audio Input", "Stable Frames"), "5");
    EXPECT_EQ(read("Audio Input", "Gate"), "-45");
    EXPECT_EQ(read("Audio Input", "Confidence"), "80");
    EXPECT_EQ(read("Audio Input", "Headphones"), "1");
    EXPECT_EQ(read("Audio Input", "Fold Octaves"), "0");
    EXPECT_EQ(read("Melodic Intervals", "Answer By Voice"), "1");
    EXPECT_EQ(read("Melody", "Answer By Voice"), "0");
}

// No input to use: the option is greyed with its reason, and a drill that would listen goes on by
// clicks with nothing in the way.
struct TroubleCase {
    const char* what;
    bool device;
    platform::AudioInResult failOpen;
    const char* reason;  // the system's words
    const char* status;  // what the dialog says
};

class NoInputTest : public testsupport::ProgramTest,
                    public ::testing::WithParamInterface<TroubleCase> {
  protected:
    void beforeStart() override {
        if (!GetParam().device)
            return;
        sim::SimAudioDevice d;
        d.name = kMicrophone;
        d.isDefault = true;
        d.failOpen = GetParam().failOpen;
        d.reason = GetParam().reason;
        sim::setAudioInputDevices({d});
    }
};

TEST_P(NoInputTest, TheOptionIsGreyedWithItsReasonAndTheDrillsGoOnByClicks) {
    ASSERT_EQ(started, 1);
    // No input set up yet: no singing drill in the menu.
    EXPECT_LT(drills::drillIndex("sing-the-note"), 0);
    sim::onDialog([](platform::Hwnd d) {
        EXPECT_EQ(platform::getWindowText(sim::findChildById(d, resources::IDC_AUDIO_STATUS)),
                  GetParam().status);
        EXPECT_FALSE(platform::isWindowEnabled(sim::findChildById(d, resources::IDC_AUDIO_ANSWER)));
        sim::click(sim::findChildById(d, resources::IDC_CANCEL));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_AUDIO_INPUT));
    sim::pump();
    ASSERT_TRUE(write("Melodic Intervals", "Answer By Voice", "1"));
    sessiondriver::useIntervalSettings(false);
    settings::record.melodicReference = 0;
    sim::click(child(1024));
    sim::pump();
    sim::advance(3000);
    EXPECT_FALSE(exercise::listening());
    sessiondriver::clickKey(question.questionNotes[0]);
    sessiondriver::clickKey(question.questionNotes[1]);
    EXPECT_EQ(question.answered[1], 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    sim::click(child(1031));
    sim::pump();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NoInputTest,
    ::testing::Values(TroubleCase{"none", false, platform::AudioInResult::Ok, "",
                                  "No microphone or other audio input was found."},
                      TroubleCase{"refused", true, platform::AudioInResult::Refused,
                                  "permission denied",
                                  "The system refused the audio input (permission denied)."},
                      TroubleCase{"failed", true, platform::AudioInResult::Failed, "no such format",
                                  "The audio input could not be opened (no such format)."}),
    [](const ::testing::TestParamInfo<TroubleCase>& info) { return std::string(info.param.what); });

}  // namespace
