// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The module side of a session that the program tests cannot see yet: the score window refreshes
// and the end-of-session bookkeeping, with a recording window standing in for the score window.
#include <vector>

#include "exercise/intervals.h"
#include "exercise/session_driver.h"
#include "exercise_fixture.h"

namespace exercisetest {
namespace {

// Holds the wParam of the score refresh messages in arrival order. It lives at namespace scope
// because a window procedure is a plain function that cannot reach the fixture, so SetUp has to
// clear it between tests.
std::vector<platform::WParam> refreshes;

platform::LResult recordingScoreWindow(platform::Hwnd hwnd, unsigned message,
                                       platform::WParam wParam, platform::LParam lParam) {
    // Refresh messages are recorded and answered here. Other messages go to the default procedure,
    // so that creating and destroying the window work as usual.
    if (message == exercise::EXM_SCORE_REFRESH) {
        refreshes.push_back(wParam);
        return 1;
    }
    return platform::defWindowProc(hwnd, message, wParam, lParam);
}

class ScoreRefreshTest : public ExerciseTest {
  protected:
    void SetUp() override {
        ExerciseTest::SetUp();
        refreshes.clear();
        settings::SettingsRecord& s = settings::record;
        // Both interval drills get the same settings, so a test can switch between them without
        // the range, note length or reference note changing. The length of 100 hundredths is one
        // second.
        s.melodicRange = s.harmonicRange = 1;
        s.melodicDuration = s.harmonicDuration = 100;
        s.melodicReference = s.harmonicReference = 0;
        platform::WindowClass scoreClass;
        scoreClass.name = "RecordingScore";
        scoreClass.proc = recordingScoreWindow;
        ASSERT_TRUE(platform::registerClass(scoreClass));
        // The session code finds the score window through this global, so pointing it at the
        // recorder is what diverts the refreshes.
        shell::scoreWindow =
            platform::createWindow("RecordingScore", "", platform::WS_POPUP, 0, 0, 100, 100, 0, 0);
    }
    void TearDown() override {
        platform::destroyWindow(shell::scoreWindow);
        // The handle is cleared before the base teardown runs, so nothing done there can address
        // the destroyed window.
        shell::scoreWindow = 0;
        ExerciseTest::TearDown();
    }
    void start(exercise::ModuleHandler module) {
        // Beginning a session only queues its start messages. Without the pump the module would
        // not have run yet and q() would hold no question of this session.
        exercise::beginSession(module);
        sim::pump();
    }
    void end() { platform::sendMessage(shell::pianoWindow, exercise::EXM_END); }
    const exercise::Question& q() const { return exercise::question; }
};

TEST_F(ScoreRefreshTest, EveryKeyRepeatAndEndRefreshesTheTopicsRow) {
    start(exercise::melodicIntervalModule);
    sessiondriver::clickKey(q().questionNotes[0]);
    platform::sendMessage(shell::pianoWindow, exercise::EXM_REPEAT);
    // The two entries are one refresh for the key and one for the repeat. Each carries 1024 plus
    // the topic number, here topic 0.
    EXPECT_EQ(refreshes, (std::vector<platform::WParam>{1024, 1024}));
    end();
    EXPECT_EQ(refreshes, (std::vector<platform::WParam>{1024, 1024, 1024}));
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
}

struct QuickRefreshCase {
    bool melodic;
    std::size_t refreshes;
};

class QuickRefreshTest : public ScoreRefreshTest,
                         public ::testing::WithParamInterface<QuickRefreshCase> {};

TEST_P(QuickRefreshTest, QuickAnswerWithoutAMarkRefreshesOnceMoreOnlyForMelodicIntervals) {
    settings::record.melodicQuick = settings::record.harmonicQuick = 1;
    start(GetParam().melodic ? exercise::melodicIntervalModule : exercise::harmonicIntervalModule);
    ASSERT_NE(shell::quickBox, 0u);
    // Keys are numbered by semitone, so the difference is the interval's size. The answer buttons
    // start at 2100 and sizes above 11 drop an octave: 7 gives button 2107, while 12 gives 2100.
    const int d = std::abs(q().questionNotes[0] - q().questionNotes[1]);
    sim::click(platform::getDlgItem(shell::quickBox, 2100 + (d > 11 ? d - 12 : d)));
    const int topic = GetParam().melodic ? 0 : 1;
    // A single quick answer settles both notes of the interval, hence two hits from one click.
    EXPECT_EQ(score::counters[topic].hits, 2);
    // Parentheses select the count-and-value constructor: the melodic case expects {1024, 1024}
    // and the harmonic one {1025}.
    EXPECT_EQ(refreshes, std::vector<platform::WParam>(
                             GetParam().refreshes, static_cast<platform::WParam>(1024 + topic)));
    end();
    EXPECT_EQ(shell::quickBox, 0u);
}

INSTANTIATE_TEST_SUITE_P(Topics, QuickRefreshTest,
                         ::testing::Values(QuickRefreshCase{true, 2}, QuickRefreshCase{false, 1}));

TEST_F(ScoreRefreshTest, AClosedQuickBoxLeavesTheSessionRunning) {
    settings::record.harmonicQuick = 1;
    start(exercise::harmonicIntervalModule);
    platform::sendMessage(shell::quickBox, platform::WM_CLOSE);
    EXPECT_EQ(shell::quickBox, 0u);
    // With the box gone, the piano still takes the answer, and its key scores one hit where a
    // quick answer scores two.
    sessiondriver::clickKey(q().questionNotes[0]);
    EXPECT_EQ(score::counters[1].hits, 1);
    end();
}

class NoteDurationTest : public ExerciseTest, public ::testing::WithParamInterface<int> {};

// Durations typed as 0 or less would run the notes on zero-length timers (or, wrapped, wait for
// a minute), and ones above 6553 hundredths would wrap to a few milliseconds: every drill holds
// them between a tenth of a second and the timer's reach where they become its question timer.
TEST_P(NoteDurationTest, DurationsAreHeldBetweenATenthOfASecondAndTheTimersReach) {
    const int topic = GetParam();
    settings::SettingsRecord& s = settings::record;
    s.chords3Types[0] = s.chords4Types[0] = 1;
    s.melodyNotes = 4;
    // The order must match the topic numbers, since the same index picks both the setting to
    // change and the module to run.
    std::int16_t* durations[] = {&s.melodicDuration, &s.harmonicDuration, &s.melodyDuration,
                                 &s.chords3Duration, &s.chords4Duration};
    const struct {
        int hundredths;
        unsigned milliseconds;
    } cases[] = {{-32768, 100},
                 {-1, 100},
                 {0, 100},
                 {1, 100},
                 {9, 100},
                 {10, 100},
                 {37, 370},
                 {900, 9000},
                 // Beyond the 16-bit millisecond count: held there, never wrapped.
                 {6553, 65530},
                 {6554, 65530},
                 {9999, 65530},
                 {32767, 65530}};
    for (const auto& c : cases) {
        *durations[topic] = static_cast<std::int16_t>(c.hundredths);
        // Taken before the session begins, because the timer search keeps events at or after this
        // time.
        const std::uint32_t t0 = sim::now();
        exercise::beginSession(exercise::topicModule(topic));
        sim::pump();
        const auto timers = sessiondriver::questionTimersSince(t0);
        ASSERT_FALSE(timers.empty()) << c.hundredths;
        EXPECT_EQ(timers.front().second, c.milliseconds)
            << "topic " << topic << ", duration " << c.hundredths;
        platform::sendMessage(shell::pianoWindow, exercise::EXM_END);
        // Moves the clock past this case's timers. On the same tick the next search would still
        // find them, and front() would return the old duration.
        sim::advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Topics, NoteDurationTest, ::testing::Range(0, 5));

}  // namespace
}  // namespace exercisetest
