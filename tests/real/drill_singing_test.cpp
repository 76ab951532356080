// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A melodic interval answered by singing, on the real program: a JACK client of the test's own
// plays a rendered note into the program's input port, as a singer into a microphone. The
// second note sung is right; a semitone sharp is wrong and says so.
#include <fstream>
#include <memory>

#include "exercise/feedback.h"
#include "exercise/listening.h"
#include "platform/audio/audio_input_backend.h"
#include "real/audio_peers.h"
#include "real/drill_fixture.h"
#include "settings/practice_options.h"

namespace drilltest {
namespace {

using namespace std::chrono_literals;

constexpr int kFlute = 73;  // the steadiest of the rendered timbres

class SingingDrill : public DrillTest {
  protected:
    void startPeers() override {
        ASSERT_TRUE(voice_.open("voice"));
        ASSERT_TRUE(server_.waitForPort("voice:out", 5s)) << "the voice did not come up";
        input_ = std::make_unique<platform::audio::AudioInputBackendRt>("zultra-sing");
        platform::installAudioInputBackend(input_.get());
        // Headphones: the listening need not wait for the question to die away.
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI", std::ios::app);
        ini << "[Audio Input]\nDevice=JACK: voice\nHeadphones=1\n"
            << "[Melodic Intervals]\nAnswer By Voice=1\n";
    }
    void TearDown() override {
        // The program's input goes with the session; then the input's client, the voice, and the
        // server with the rest.
        if (started_ && exercise::host.currentModule) {
            QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
            if (end)
                QTest::mouseClick(end, Qt::LeftButton);
            runUntil([] { return exercise::host.currentModule == nullptr; });
        }
        platform::installAudioInputBackend(nullptr);
        input_.reset();
        voice_.close();
        DrillTest::TearDown();
    }
    void sing(int midiNote, int cents) {
        voice_.play(realtest::renderNote(kFlute, midiNote, cents, 0.8, voice_.rate(), -18.0));
    }

    realtest::AudioPlayer voice_;
    std::unique_ptr<platform::audio::AudioInputBackendRt> input_;
};

TEST_F(SingingDrill, TheSecondNoteSungIsRightAndASemitoneSharpIsWrong) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    // Told in the window, so that the wrong answer waits in a line rather than a box.
    settings::practiceOptions.feedbackInWindow[0] = 1;
    startMelodicQuestion();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(runUntil([] { return exercise::listening(); }, 5000)) << "never listened";
    sing(exercise::question.questionNotes[1] + exercise::kMidiNoteOffset, 0);
    ASSERT_TRUE(runUntil([] { return exercise::question.answered[1] == 1; }, 5000))
        << "the note sung was not taken";
    EXPECT_EQ(score::counters[0].hits, score::counters[0].notes);

    ASSERT_TRUE(runUntil(
        [] {
            return exercise::melodicModule.state == exercise::STATE_WAITING &&
                   exercise::question.answered[1] == 0 && exercise::listening();
        },
        10000))
        << "no next question";
    sing(exercise::question.questionNotes[1] + exercise::kMidiNoteOffset, 100);
    ASSERT_TRUE(runUntil([] { return exercise::wrongWaiting(); }, 5000))
        << "the note a semitone sharp was not taken as wrong";
    EXPECT_EQ(exercise::question.answered[1], 0);
    // How far off, as it was heard when it counted: sharp (the attack of a rendered flute may
    // still be settling then, so the words can say a quarter-tone more or less).
    const std::string line = exercise::feedbackText();
    EXPECT_NE(line.find("You were "), std::string::npos) << line;
    EXPECT_NE(line.find(" sharp."), std::string::npos) << line;
}

}  // namespace
}  // namespace drilltest
