// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A melodic-interval drill answered on a MIDI keyboard: a JACK client of the test's own is the
// program's MIDI In port, and the right note played on it moves the drill on exactly as a click
// on the piano does, so that the next question reaches the JACK peer.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "exercise/chords.h"
#include "midi/ports.h"
#include "real/drill_fixture.h"

namespace drilltest {
namespace {

class KeyboardDrill : public DrillTest {
  protected:
    // The program opens the only MIDI In port it finds: this keyboard.
    void startPeers() override {
        ASSERT_TRUE(keyboard_.open("keys"));
        ASSERT_TRUE(server_.waitForPort("keys:out", 5s)) << "the test's keyboard did not come up";
    }
    realtest::MidiSender keyboard_;
};

TEST_F(KeyboardDrill, TheRightNoteOnTheMidiKeyboardAnswersAndTheNextQuestionFollows) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    ASSERT_NE(midi::midiIn, 0u) << "the program did not open the keyboard as its In port";
    EXPECT_EQ(settings::record.midiThru, 0);  // the answers need no Thru
    chooseDumpAsOutPort();
    if (HasFatalFailure())
        return;
    ASSERT_NE(midi::midiIn, 0u);

    startMelodicQuestion();
    if (HasFatalFailure())
        return;
    const int second = exercise::question.questionNotes[1];
    const std::size_t questionMessages = dumped().size();

    // A press and release on the keyboard's own channel 2.
    const auto note = static_cast<std::uint8_t>(second + exercise::kMidiNoteOffset);
    keyboard_.send(0x91, note, 90);
    keyboard_.send(0x81, note, 0);
    ASSERT_TRUE(
        runUntil([] { return exercise::melodicModule.state == exercise::STATE_PAUSE; }, 10000))
        << "the keyboard's note was not taken; module state " << exercise::melodicModule.state;
    EXPECT_EQ(score::counters[0].notes, 1);
    EXPECT_EQ(score::counters[0].hits, 1);

    // The next question's first note arrives at the peer; the answer itself was never echoed.
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::melodicModule.state != exercise::STATE_PAUSE &&
                   exercise::question.sounding[0] == 1 && dumped().size() > questionMessages + 1;
        },
        10000))
        << "no next question; the peer saw: " << joined(dumped());
    const std::vector<std::string> messages = dumped();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.compare(0, 2, "91") == 0; }),
              0)
        << "the keyboard's own note was sent on: " << joined(messages);
    EXPECT_NE(std::find_if(messages.begin() + static_cast<std::ptrdiff_t>(questionMessages),
                           messages.end(),
                           [](const std::string& m) { return m.compare(0, 2, "9c") == 0; }),
              messages.end())
        << joined(messages);

    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

// A chord played whole, bass first, on the real In port while its bass is marked: the bass is
// no wrong note, and the chord is answered without a retry question.
TEST_F(KeyboardDrill, AWholeChordFromTheMidiKeyboardAnswersWithoutAQuestion) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    ASSERT_NE(midi::midiIn, 0u);
    settings::SettingsRecord& s = settings::record;
    for (auto& flag : s.chords3Types)
        flag = 0;
    s.chords3Types[3] = 1;  // minor, fundamental position
    s.chords3Augmented = 0;
    s.chords3Quick = 0;
    s.chords3Reference = 1;
    s.chords3Duration = 300;
    s.chords3TimedTest = 0;
    QPushButton* chords = visibleWidget<QPushButton>(QStringLiteral("Three-Note Chords"));
    ASSERT_NE(chords, nullptr);
    QTest::mouseClick(chords, Qt::LeftButton);
    ASSERT_TRUE(
        runUntil([] { return exercise::chords3Module.state == exercise::STATE_PLAYING; }, 10000));
    ASSERT_EQ(exercise::question.answered[0], 1) << "the bass is not marked";

    for (int i = 0; i < 3; ++i)
        keyboard_.send(0x90,
                       static_cast<std::uint8_t>(exercise::question.questionNotes[i] +
                                                 exercise::kMidiNoteOffset),
                       80);
    ASSERT_TRUE(
        runUntil([] { return exercise::chords3Module.state == exercise::STATE_PAUSE; }, 10000))
        << "the chord was not taken; module state " << exercise::chords3Module.state;
    EXPECT_EQ(score::counters[3].notes, 2);
    EXPECT_EQ(score::counters[3].hits, 2);
    EXPECT_EQ(score::counters[3].retry, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

// The computer keys, as the desktop delivers them to the focused widget of the real window.
Qt::Key qtKeyFor(int pianoKey) {
    const char* const names = "ZSXDCFVBHNJM";  // keys 1 to 12
    if (pianoKey >= 1 && pianoKey <= 12)
        return static_cast<Qt::Key>(names[pianoKey - 1]);
    const char* const upper = "Q2W3E4RT6Y7UI";  // keys 13 to 25
    return static_cast<Qt::Key>(upper[pianoKey - 13]);
}

TEST_F(KeyboardDrill, TheComputerKeyboardAnswersRepeatsAndEnds) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    startMelodicQuestion();
    if (HasFatalFailure())
        return;
    auto pressKey = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QTest::keyClick(focus, key);
    };
    pressKey(qtKeyFor(exercise::question.questionNotes[1]));
    ASSERT_TRUE(
        runUntil([] { return exercise::melodicModule.state == exercise::STATE_PAUSE; }, 10000))
        << "the key was not taken; module state " << exercise::melodicModule.state;
    EXPECT_EQ(score::counters[0].hits, 1);

    ASSERT_TRUE(
        runUntil([] { return exercise::melodicModule.state == exercise::STATE_WAITING; }, 10000));
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(runUntil([] { return score::counters[0].repeat == 1; }, 5000));
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }, 5000))
        << "Escape did not end the session";
}

}  // namespace
}  // namespace drilltest
