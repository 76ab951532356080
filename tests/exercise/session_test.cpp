// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <string>
#include <vector>

#include "exercise/intervals.h"
#include "exercise_fixture.h"
#include "platform/window_backend.h"
#include "resources/dialog_ids.h"

namespace exercisetest {
namespace {

using namespace exercise;

struct Call {
    std::int16_t message, param, refresh;
    bool operator==(const Call& o) const {
        return message == o.message && param == o.param && refresh == o.refresh;
    }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "(" << c.message << ", " << c.param << ", " << c.refresh << ")";
}

// A module of the tests' own: records every call, and reacts as a test scripts it.
std::vector<Call> calls;
std::vector<std::string> trace;
std::function<void(const Call&)> reaction;

// The call is stored before the reaction runs, so a call nested inside the reaction lands after
// its outer one in calls. The trace brackets the reaction with enter and leave, which shows the
// nesting that calls alone cannot.
void recordingModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    const Call call{message, param, refresh};
    calls.push_back(call);
    trace.push_back("enter " + std::to_string(message));
    // Tests that script nothing leave this empty, and invoking an empty std::function would throw.
    if (reaction)
        reaction(call);
    trace.push_back("leave " + std::to_string(message));
}

// Sending runs the window procedure before it returns, so a test can check the outcome on the next
// line. Messages the host posts to itself still need a pump.
void send(unsigned message, platform::WParam wParam = 0) {
    platform::sendMessage(shell::pianoWindow, message, wParam);
}

class HostTest : public ExerciseTest {
  protected:
    void SetUp() override {
        ExerciseTest::SetUp();
        calls.clear();
        trace.clear();
        reaction = nullptr;
    }
    void TearDown() override {
        // Reactions may capture locals of the test body by reference. Those are gone by now, so
        // the reaction is dropped before the base teardown can cause another module call.
        reaction = nullptr;
        ExerciseTest::TearDown();
    }
    void start() {
        // The module is bound at once, but its EXM_START and EXM_NEXT are queued and reach it
        // during the pump.
        beginSession(recordingModule);
        sim::pump();
    }
    platform::Hmenu menu() const { return platform::getMenu(shell::mainWindow); }
    int menuState(int position) const {
        return platform::getMenuState(menu(), static_cast<unsigned>(position),
                                      platform::MF_BYPOSITION);
    }
    platform::Hwnd button(int index) const { return shell::exerciseButtons[index]; }
    std::vector<platform::Hwnd> panes() const {
        return {shell::outPortPane, shell::channelPane, shell::patchPane, shell::thruPane};
    }
    // Describes the state outside a session, and serves both as the baseline before a start and as
    // the check that an end gave everything back. Its expectations are non-fatal, so one run
    // reports each control that differs.
    void expectIdle() {
        // The count is read from the menu bar rather than fixed, because a test may have inserted
        // an item.
        for (int position = 0; position < platform::getMenuItemCount(menu()); ++position)
            EXPECT_EQ(menuState(position), platform::MF_ENABLED) << "menu " << position;
        const char* labels[5] = {"Melodic Intervals", "Harmonic Intervals", "Melody",
                                 "Three-Note Chords", "Four-Note Chords"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(platform::getWindowText(button(i)), labels[i]);
            EXPECT_EQ(platform::getDlgCtrlId(button(i)), 1024 + i);
            EXPECT_TRUE(platform::isWindowEnabled(button(i)));
        }
        for (platform::Hwnd pane : panes())
            EXPECT_TRUE(platform::isWindowEnabled(pane));
        EXPECT_FALSE(sim::timerActive(shell::pianoWindow, QUESTION_TIMER));
        EXPECT_FALSE(sim::timerActive(shell::pianoWindow, CLOCK_TIMER));
        EXPECT_EQ(host.currentModule, nullptr);
    }
    // Filters by window and timer id alone, so records of killed or refused timers are included. A
    // test that counts settings has to look before the timer is stopped.
    std::vector<sim::TimerEvent> timerEvents(unsigned id) const {
        std::vector<sim::TimerEvent> found;
        for (const auto& e : sim::timerEvents())
            if (e.hwnd == shell::pianoWindow && e.id == id)
                found.push_back(e);
        return found;
    }
};

TEST_F(HostTest, StartAppliesTheSessionControlsAndEndRestoresThem) {
    expectIdle();
    start();
    // The two queued messages arrive with refresh 0, whereas the EXM_END sent below arrives with
    // 1.
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_START, 0, 0}, {EXM_NEXT, 0, 0}}));
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ(menuState(position), platform::MF_GRAYED) << "menu " << position;
    // Two topic buttons are reused during a session. Their control ids change with their labels,
    // so a press no longer issues the topic's start command; expectIdle checks that both are put
    // back.
    EXPECT_EQ(platform::getWindowText(button(0)), "Repeat");
    EXPECT_EQ(platform::getDlgCtrlId(button(0)), 1030);
    EXPECT_EQ(platform::getWindowText(button(2)), "End");
    EXPECT_EQ(platform::getDlgCtrlId(button(2)), 1031);
    EXPECT_TRUE(platform::isWindowEnabled(button(0)));
    EXPECT_TRUE(platform::isWindowEnabled(button(2)));
    for (int i : {1, 3, 4})
        EXPECT_FALSE(platform::isWindowEnabled(button(i))) << i;
    EXPECT_TRUE(platform::isWindowEnabled(button(5)));  // Score stays usable
    for (platform::Hwnd pane : panes())
        EXPECT_FALSE(platform::isWindowEnabled(pane));
    EXPECT_EQ(platform::getFocus(), button(0));
    EXPECT_TRUE(sim::timerActive(shell::pianoWindow, CLOCK_TIMER));

    calls.clear();
    send(EXM_END);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_END, 0, 1}}));
    expectIdle();
    EXPECT_EQ(platform::getFocus(), shell::mainWindow);
}

TEST_F(HostTest, StartStampsTheSessionAndSeedsWithTheLow16BitsOfTheTick) {
    sim::setNow(0x12345678u);
    std::uint32_t stateAtModuleStart = 0;
    // The generator's state is captured inside EXM_START, the first call the module gets. Reading
    // it after start() could show a state already advanced by drawing a question.
    reaction = [&stateAtModuleStart](const Call& c) {
        if (c.message == EXM_START)
            stateAtModuleStart = randomState.state;
    };
    start();
    // The start time keeps the full 32-bit tick, while the seed is cut to its low half: 0x12345678
    // leaves 0x5678.
    EXPECT_EQ(host.sessionStart, 0x12345678u);
    EXPECT_EQ(stateAtModuleStart, 0x5678u);  // seeded before the module draws anything
    reaction = nullptr;
    send(EXM_END);
}

TEST_F(HostTest, WithAScoreLogOpenTheLogCommandIsGrayedToo) {
    platform::Hmenu bar = menu();
    // Inserting at position 4 moves the last item to position 5, so the loops below cover six
    // positions instead of five.
    ASSERT_TRUE(
        platform::insertMenu(bar, 4, platform::MF_BYPOSITION | platform::MF_STRING, 35, "&Log!"));
    shell::scoreLogWindow = shell::exerciseButtons[5];  // any window: only its existence counts
    start();
    for (int position = 0; position < 6; ++position)
        EXPECT_EQ(menuState(position), platform::MF_GRAYED) << "menu " << position;
    send(EXM_END);
    for (int position = 0; position < 6; ++position)
        EXPECT_EQ(menuState(position), platform::MF_ENABLED) << "menu " << position;
    // The handle is a borrowed button in a global, so it is cleared before later code can take it
    // for a real log window.
    shell::scoreLogWindow = 0;
}

TEST_F(HostTest, StartCommandsBindTheTopicsModules) {
    EXPECT_EQ(topicModule(0), &melodicIntervalModule);
    EXPECT_EQ(topicModule(1), &harmonicIntervalModule);
    // This is the command id of the second topic button, 1024 + 1. Sending it binds the module
    // immediately, while the start messages wait in the queue.
    send(1025);
    EXPECT_EQ(host.currentModule, &harmonicIntervalModule);
    host.currentModule = nullptr;  // before its EXM_START arrives: nothing runs
    sim::pump();
    send(EXM_END);
}

TEST_F(HostTest, QuestionTimerIsOneShotAndFeedsTheModule) {
    reaction = [](const Call& c) {
        // The wParam is in hundredths of a second, so 150 becomes a timer of 1500 milliseconds.
        if (c.message == EXM_NEXT)
            send(EXM_SET_TIMER, 150);
    };
    start();
    ASSERT_EQ(timerEvents(QUESTION_TIMER).size(), 1u);
    EXPECT_EQ(timerEvents(QUESTION_TIMER)[0].milliseconds, 1500u);
    EXPECT_EQ(host.questionTimerActive, 1);
    reaction = nullptr;
    calls.clear();
    // Stopping one millisecond short and then adding the last one pins the exact moment of the
    // call. The later 3000 milliseconds would hold two more periods if the timer repeated.
    sim::advance(1499);
    EXPECT_TRUE(calls.empty());
    sim::advance(1);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_TIMER, 0, 0}}));
    EXPECT_FALSE(sim::timerActive(shell::pianoWindow, QUESTION_TIMER));
    EXPECT_EQ(host.questionTimerActive, 0);
    sim::advance(3000);
    EXPECT_EQ(calls.size(), 1u);
    send(EXM_END);
}

TEST_F(HostTest, QuestionTimerDurationsAreA16BitMillisecondCount) {
    start();
    struct Case {
        unsigned hundredths, milliseconds;
    };
    // The host multiplies by ten and keeps 16 bits: 6554 gives 65540 - 65536 = 4, and 7000 gives
    // 70000 - 65536 = 4464. A drill must therefore limit its duration before sending it here.
    for (const Case c : {Case{6553, 65530}, Case{6554, 4}, Case{7000, 4464}}) {
        send(EXM_SET_TIMER, c.hundredths);
        EXPECT_EQ(timerEvents(QUESTION_TIMER).back().milliseconds, c.milliseconds);
    }
    // Each new one replaced the running one.
    EXPECT_TRUE(sim::timerActive(shell::pianoWindow, QUESTION_TIMER));
    send(EXM_END);
    EXPECT_FALSE(sim::timerActive(shell::pianoWindow, QUESTION_TIMER));
}

TEST_F(HostTest, ClockShowsTheSessionTimeEveryTenthOfASecond) {
    start();
    const auto clock = timerEvents(CLOCK_TIMER);
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0].milliseconds, 100u);
    sim::advance(61000);
    ASSERT_FALSE(sim::texts().empty());
    const sim::TextRecord& last = sim::texts().back();
    EXPECT_EQ(last.hwnd, shell::mainWindow);
    EXPECT_EQ(last.x, 539);
    EXPECT_EQ(last.y, 200);
    EXPECT_EQ(last.text, "00:01:01");
    EXPECT_TRUE(last.opaque);
    int drawn = 0;
    for (const auto& t : sim::texts())
        drawn += t.hwnd == shell::mainWindow;
    // One drawing per tick over 61000 milliseconds makes 61000 / 100 = 610, so starting the
    // session draws no time of its own.
    EXPECT_EQ(drawn, 610);
    send(EXM_END);
}

TEST_F(HostTest, EndErasesTheClockWithWhite) {
    start();
    const platform::Hdc dc = platform::getDc(shell::mainWindow);
    // The black area is larger than the clock on every side, so the pixels below can show where
    // the erasing stops: columns 539 to 594 (8 * 7 = 56 wide) and rows 200 to 215.
    platform::fillRect(dc, {500, 190, 620, 230}, platform::kBlack);
    platform::releaseDc(shell::mainWindow, dc);
    send(EXM_END);
    // 8 average characters wide (7 pixels each), text height 16 + leading 0 high.
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 539, 200), platform::kWhite);
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 539 + 55, 215), platform::kWhite);
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 539 + 56, 215), platform::kBlack);
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 538, 200), platform::kBlack);
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 539, 216), platform::kBlack);
}

TEST_F(HostTest, EndWithoutASessionOnlyErasesTheClock) {
    const platform::Hdc dc = platform::getDc(shell::mainWindow);
    platform::fillRect(dc, {539, 200, 560, 210}, platform::kBlack);
    platform::releaseDc(shell::mainWindow, dc);
    send(EXM_END);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(platform::getPixel(shell::mainWindow, 545, 205), platform::kWhite);
    expectIdle();
    // Without a session the host must not even try to stop its timers, since a kill would be
    // recorded here as well.
    EXPECT_TRUE(sim::timerEvents().empty());
    // Other session messages without a session are ignored.
    for (unsigned m : {EXM_NEXT, EXM_REPEAT})
        send(m);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostTest, ClicksAndPaintsGoToTheRunningModule) {
    start();
    calls.clear();
    sim::leftDown(shell::pianoWindow, 30, 50);
    sim::leftUp(shell::pianoWindow, 30, 50);
    platform::invalidateWindow(shell::pianoWindow);
    sim::pump();
    // The point (30, 50) lies on key 2. Pressing reports that key and releasing reports nothing;
    // the paint comes last because it waits for the pump.
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_KEY, 2, 1}, {EXM_PAINT, 0, 1}}));
    // No capture and no MIDI show that free play stays out of the way while a module is bound.
    EXPECT_EQ(platform::getCapture(), 0u);
    EXPECT_TRUE(sim::sentMidi().empty());
    calls.clear();
    send(EXM_REPEAT);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_REPEAT, 0, 1}}));
    send(EXM_END);
}

TEST_F(HostTest, RefusedClockTimerRetriedThenGranted) {
    sim::failNextTimers(1);
    // The answer is queued in advance because the box opens inside start(), which does not return
    // until it is answered.
    sim::answerMessageBox(platform::IDRETRY);
    start();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    const auto& box = sim::messageBoxes()[0];
    EXPECT_EQ(box.text, "Zultra needs a timer, close one or more aplications and retry.");
    EXPECT_EQ(box.style & platform::MB_TYPEMASK, platform::MB_RETRYCANCEL);
    EXPECT_TRUE(sim::timerActive(shell::pianoWindow, CLOCK_TIMER));
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_START, 0, 0}, {EXM_NEXT, 0, 0}}));
    send(EXM_END);
}

TEST_F(HostTest, RefusedClockTimerCancelledEndsTheSessionBeforeItStarts) {
    sim::failNextTimers(1);
    sim::answerMessageBox(platform::IDCANCEL);
    start();
    // The module ends before it ever started; the EXM_START and EXM_NEXT that follow find none.
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_END, 0, 1}}));
    expectIdle();
}

TEST_F(HostTest, RefusedQuestionTimerCancelledEndsTheSession) {
    reaction = [](const Call& c) {
        if (c.message == EXM_NEXT) {
            // Two refusals are needed: the first is answered with a retry, which fails again, and
            // the second is cancelled. The session then ends from inside the EXM_NEXT call, so
            // EXM_END is nested in it.
            sim::failNextTimers(2);
            sim::answerMessageBox(platform::IDRETRY);
            sim::answerMessageBox(platform::IDCANCEL);
            send(EXM_SET_TIMER, 100);
        }
    };
    start();
    EXPECT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_START, 0, 0}, {EXM_NEXT, 0, 0}, {EXM_END, 0, 1}}));
    EXPECT_EQ(host.questionTimerActive, 0);
    expectIdle();
}

struct PromptCase {
    int answer;
    std::int16_t moduleMessage;
};

class RetryPromptTest : public HostTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RetryPromptTest, AsksWithTheModelessWindowsDisabled) {
    const platform::Hwnd box = shell::exerciseButtons[5];  // stands in for the quick answer box
    shell::quickBox = box;
    start();
    calls.clear();
    // Starts as true, so the test also fails if the prompt's callback is not run.
    bool boxEnabledDuringPrompt = true;
    sim::answerMessageBox([&](const sim::MessageBoxRecord&) {
        boxEnabledDuringPrompt = platform::isWindowEnabled(box);
        return GetParam().answer;
    });
    send(EXM_WRONG);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    const auto& prompt = sim::messageBoxes()[0];
    EXPECT_EQ(prompt.text, "Wrong note, retry?");
    EXPECT_EQ(prompt.caption, "Zultra");
    EXPECT_EQ(prompt.owner, shell::mainWindow);
    EXPECT_EQ(prompt.style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_FALSE(boxEnabledDuringPrompt);
    EXPECT_TRUE(platform::isWindowEnabled(box));
    EXPECT_EQ(calls, (std::vector<Call>{{GetParam().moduleMessage, 0, 1}}));
    // Ending a session closes the quick answer box. The borrowed Score button is taken out of the
    // global first, so that it is not treated as one.
    shell::quickBox = 0;
    send(EXM_END);
}

INSTANTIATE_TEST_SUITE_P(Answers, RetryPromptTest,
                         ::testing::Values(PromptCase{platform::IDYES, EXM_RETRY},
                                           PromptCase{platform::IDNO, EXM_NO_RETRY}));

// One click sets off the whole chain: the key sends EXM_WRONG, the prompt answers yes, EXM_RETRY
// sends EXM_NEXT, and that sets the timer. In the trace 1036 is the key, 1034 the retry and 1032
// the next question; EXM_WRONG is missing because the host handles it itself. The leave entries
// come in reverse order, which proves that the sends nest and are not queued.
TEST_F(HostTest, ReentrantSendsNestInsideTheWrongAnswer) {
    start();
    calls.clear();
    trace.clear();
    reaction = [](const Call& c) {
        switch (c.message) {
            case EXM_KEY:
                send(EXM_WRONG);
                break;
            case EXM_RETRY:
                send(EXM_NEXT);
                break;
            case EXM_NEXT:
                send(EXM_SET_TIMER, 100);
                // Checked inside the innermost call, to show that the timer is already running
                // when the send returns.
                trace.push_back(sim::timerActive(shell::pianoWindow, QUESTION_TIMER) ? "timer set"
                                                                                     : "no timer");
                break;
            default:
                break;
        }
    };
    sim::answerMessageBox(platform::IDYES);
    sim::leftDown(shell::pianoWindow, 300, 120);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"enter 1036", "enter 1034", "enter 1032", "timer set",
                                        "leave 1032", "leave 1034", "leave 1036"}));
    reaction = nullptr;
    send(EXM_END);
}

TEST_F(HostTest, TimersKeepRunningWhileThePromptIsOpen) {
    reaction = [](const Call& c) {
        if (c.message == EXM_NEXT)
            send(EXM_SET_TIMER, 50);
    };
    start();
    reaction = nullptr;
    calls.clear();
    sim::answerMessageBox([](const sim::MessageBoxRecord&) {
        // The question timer is set for 500 milliseconds, so 600 pass it while the prompt is still
        // open. Its EXM_TIMER therefore has to come before the answer's EXM_NO_RETRY.
        sim::advance(600);
        return platform::IDNO;
    });
    send(EXM_WRONG);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_TIMER, 0, 0}, {EXM_NO_RETRY, 0, 1}}));
    send(EXM_END);
}

TEST_F(HostTest, TimedOutEndsTheSessionThenShowsTheResult) {
    start();
    calls.clear();
    bool endedBeforeDialog = false;
    platform::Hwnd owner = 0;
    sim::onDialog([&](platform::Hwnd dialog) {
        // Evaluated while the dialog is open: the module must already be unbound and have received
        // its single EXM_END.
        endedBeforeDialog = host.currentModule == nullptr && calls.size() == 1;
        EXPECT_EQ(sim::findDialog(resources::DLG_TIMED_RESULT), dialog);
        owner = platform::windowState(dialog)->owner;
        // The dialog is modal, so the send of EXM_TIMED_OUT would not return unless the callback
        // closed it.
        platform::endDialog(dialog, 1);
    });
    send(EXM_TIMED_OUT);
    EXPECT_TRUE(endedBeforeDialog);
    // Asked for by the piano window; a dialog is owned by its owner's top-level window.
    EXPECT_EQ(owner, shell::mainWindow);
    EXPECT_EQ(calls, (std::vector<Call>{{EXM_END, 0, 1}}));
    expectIdle();
}

TEST_F(HostTest, SessionElapsedAddsWithoutCarrying) {
    struct Case {
        std::uint32_t start, now;
        std::int16_t hours, minutes, seconds;  // added to 1, 50, 50
        std::uint32_t elapsed;
    };
    // The last case has the clock behind the start, and the expected result is the largest 32-bit
    // value, not the difference. That is 4294967 whole seconds, or 71582 minutes and 47 seconds.
    // The low 16 bits of 71582 are 6046, which is 100 hours and 46 minutes, and these are added to
    // 1, 50 and 50.
    const Case cases[] = {
        {1000, 1000, 1, 50, 50, 0},
        {1000, 60999, 1, 50, 109, 59999},        // seconds pass 59 unnormalised
        {0, 3661000, 2, 51, 51, 3661000},        // 61 minutes: an hour and a minute
        {0, 3599999, 1, 109, 109, 3599999},      // 59 minutes 59 seconds
        {5000, 4000, 101, 96, 97, 0xFFFFFFFFu},  // the tick count wrapped
    };
    for (const Case& c : cases) {
        host.sessionStart = c.start;
        sim::setNow(c.now);
        // The function adds to what the variables already hold, so they are set afresh for each
        // case. The nonzero values expose both a plain assignment and a carry.
        std::int16_t h = 1, m = 50, s = 50;
        EXPECT_EQ(sessionElapsed(&h, &m, &s), c.elapsed);
        EXPECT_EQ(h, c.hours) << c.now;
        EXPECT_EQ(m, c.minutes) << c.now;
        EXPECT_EQ(s, c.seconds) << c.now;
        EXPECT_EQ(sessionElapsed(), c.elapsed);
    }
}

}  // namespace
}  // namespace exercisetest
