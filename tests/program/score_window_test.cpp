// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score window, the Reset dialog, the score log warning and the Score Formula dialog in the
// whole program on the simulated desktop.
#include <string>
#include <vector>

#include "platform/window.h"
#include "platform/window_backend.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace {

namespace sim = platform::sim;
using platform::Hwnd;

constexpr int kScoreButton = 1029;
constexpr int kFormulaCommand = 25;
// The command is grayed while no topic has practice time, so a test that opens the Reset dialog
// needs some seconds or minutes in the counters first.
constexpr int kResetCommand = 26;

// What the simulated window manager draws around captioned windows: a title bar and borders.
constexpr platform::Rect kWindowManagerFrame{3, 22, 3, 3};

// Reads one topic's line as it is shown, in the order score, right, retried, repeated, notes,
// time. The texts come from the window itself, so a row stays stale until the window is refreshed.
std::vector<std::string> row(Hwnd window, int topic) {
    std::vector<std::string> texts;
    for (int column = 0; column < 6; ++column) {
        texts.push_back(platform::getWindowText(
            platform::getDlgItem(window, resources::kScoreFieldIds[topic][column])));
    }
    return texts;
}

// What a topic with zeroed counters shows. With 0 notes the percentages are still plain 0%, not
// the result of a division.
const std::vector<std::string> kEmptyRow{"0", "0%", "0%", "0%", "0", "00:00:00"};

class ScoreWindowTest : public testsupport::ProgramTest {
  protected:
    // The simulated desktop takes its height from the member, so a derived fixture has to set
    // screenHeight before SetUp starts the program, which means in its constructor.
    platform::sim::Config simConfig() const override {
        platform::sim::Config config;
        config.screenHeight = screenHeight;
        config.windowManagerFrame = kWindowManagerFrame;
        return config;
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
    }
    // The hook and the quick box are globals that outlive a test. Both are reset while the
    // simulated desktop still exists, because the box is a real window there and has to be
    // destroyed before its handle is forgotten.
    void TearDown() override {
        score::beforeResetAll = nullptr;
        if (shell::quickBox != 0)
            platform::destroyWindow(shell::quickBox);
        shell::quickBox = 0;
        ProgramTest::TearDown();
    }
    // One button both opens and closes the window; its caption turns from "Score >>" to "<< Score"
    // while the window is open.
    void pressScoreButton() { sim::click(child(kScoreButton)); }
    std::string scoreButtonText() const { return platform::getWindowText(child(kScoreButton)); }

    // High enough for the score window to fit under the main window without moving it.
    int screenHeight = 900;
};

TEST_F(ScoreWindowTest, ScoreButtonOpensTheWindowWithEveryTopicsCountersAndClosesIt) {
    // The fields run notes, right, retried, repeated, hours, minutes, seconds. The 75 seconds are
    // deliberately more than a minute, so the display has to carry them over.
    score::counters[2] = score::ScoreCounters{20, 15, 4, 2, 0, 59, 75};
    pressScoreButton();
    // The handle is copied because closing sets shell::scoreWindow to 0, and the old window must
    // still be asked about afterwards.
    const Hwnd window = shell::scoreWindow;
    ASSERT_NE(window, 0u);
    EXPECT_EQ(sim::findDialog(resources::DLG_SCORE), window);
    EXPECT_TRUE(platform::isWindowVisible(window));
    EXPECT_EQ(scoreButtonText(), "<< Score");
    // 15 of 20 is 75%, 4 of 20 is 20%, 2 of 20 is 10%. With the divisors 4 and 8 the score is 75 -
    // 20/4 - 10/8 = 75 - 5 - 1 = 69, each quotient cut to a whole number. 59 minutes and 75
    // seconds make 01:00:15.
    EXPECT_EQ(row(window, 2),
              (std::vector<std::string>{"69", "75%", "20%", "10%", "20", "01:00:15"}));
    for (int topic : {0, 1, 3, 4})
        EXPECT_EQ(row(window, topic), kEmptyRow) << topic;
    // Refreshing the rows computed the scores: the last one is the last topic's.
    EXPECT_EQ(score::lastScore, 0);

    pressScoreButton();
    EXPECT_EQ(shell::scoreWindow, 0u);
    EXPECT_FALSE(platform::isWindow(window));
    EXPECT_EQ(scoreButtonText(), "Score >>");

    // The close box closes it the same way; Enter and Escape do not.
    pressScoreButton();
    ASSERT_NE(shell::scoreWindow, 0u);
    sim::key(shell::scoreWindow, platform::VK_ESCAPE);
    sim::key(shell::scoreWindow, platform::VK_RETURN);
    ASSERT_NE(shell::scoreWindow, 0u);
    sim::close(shell::scoreWindow);
    EXPECT_EQ(shell::scoreWindow, 0u);
    EXPECT_EQ(scoreButtonText(), "Score >>");
}

TEST_F(ScoreWindowTest, RefreshRewritesOnlyTheTopicItNames) {
    pressScoreButton();
    const Hwnd window = shell::scoreWindow;
    // Two topics change but the first message names just one of them, so topic 4 must go on
    // showing zeros until its own code arrives.
    score::counters[0] = score::ScoreCounters{3, 2, 0, 0, 0, 0, 5};
    score::counters[4] = score::ScoreCounters{1, 1, 0, 0, 0, 0, 0};
    // The message carries 1024 plus the topic: 1024 is topic 0 and 1028 is topic 4.
    platform::sendMessage(window, score::EXM_SCORE_REFRESH, 1024);
    // 2 of 3 is 66.67%, shown as 66: percentages are cut, not rounded.
    EXPECT_EQ(row(window, 0), (std::vector<std::string>{"66", "66%", "0%", "0%", "3", "00:00:05"}));
    EXPECT_EQ(row(window, 4), kEmptyRow);
    EXPECT_EQ(score::lastScore, 66);
    // Codes outside 1024..1028 change nothing.
    platform::sendMessage(window, score::EXM_SCORE_REFRESH, 1029);
    platform::sendMessage(window, score::EXM_SCORE_REFRESH, 1023);
    EXPECT_EQ(row(window, 4), kEmptyRow);
    platform::sendMessage(window, score::EXM_SCORE_REFRESH, 1028);
    EXPECT_EQ(row(window, 4),
              (std::vector<std::string>{"100", "100%", "0%", "0%", "1", "00:00:00"}));
}

TEST_F(ScoreWindowTest, OpensDirectlyUnderTheMainWindowsFrameAtItsOwnLeft) {
    const platform::Rect mainBefore = platform::getWindowRect(shell::mainWindow);
    pressScoreButton();
    const Hwnd window = shell::scoreWindow;
    // Frame rectangles include the title bar and borders that the window manager draws. Comparing
    // plain window rectangles here would let the score window's title bar cover the main window's
    // lower edge.
    const platform::Rect main = platform::getWindowFrameRect(shell::mainWindow);
    const platform::Rect frame = platform::getWindowFrameRect(window);
    EXPECT_EQ(frame.top, main.bottom);  // its title bar below the main window's bottom edge
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).top, mainBefore.top);  // not moved
    // The horizontal position is the template's, relative to the main window's client area.
    const platform::Point client = platform::clientToScreen(shell::mainWindow, {0, 0});
    // Horizontal dialog units are quarters of the font's average character width: 36 units at 7
    // pixels give 36 * 7 / 4 = 63 pixels.
    EXPECT_EQ(platform::getWindowRect(window).left, client.x + 36 * 7 / 4);
}

class ShortScreenTest : public ScoreWindowTest {
  public:
    // Set in the constructor because SetUp already starts the program on a screen of this height.
    ShortScreenTest() { screenHeight = 520; }
};

TEST_F(ShortScreenTest, MovesTheMainWindowUpSoThatTheScoreWindowEndsAtTheBottom) {
    // A stand-in quick answer box, as a drill leaves it open under the out-port pane.
    shell::quickBox = platform::createWindow(
        "static", "", platform::WS_POPUP | platform::WS_VISIBLE, 5, 5, 120, 30, 0, 0);
    // The user has moved the main window down, so that the score window no longer fits below.
    const platform::Rect start = platform::getWindowRect(shell::mainWindow);
    platform::moveWindow(shell::mainWindow, start.left, 100, start.width(), start.height(), true);
    // Taken after the move to 100, so the comparisons below measure what opening the score window
    // does and not the move made by the test.
    const platform::Rect mainBefore = platform::getWindowFrameRect(shell::mainWindow);
    pressScoreButton();
    const platform::Rect main = platform::getWindowFrameRect(shell::mainWindow);
    const platform::Rect frame = platform::getWindowFrameRect(shell::scoreWindow);
    // Guards the premise: if the windows ever became small enough to fit, the checks below would
    // no longer exercise the shift.
    ASSERT_GT(mainBefore.bottom + frame.height(), 520);  // the case this test is about
    EXPECT_EQ(frame.bottom, 520);
    EXPECT_EQ(frame.top, main.bottom);
    EXPECT_EQ(main.left, mainBefore.left);
    EXPECT_EQ(main.height(), mainBefore.height());
    // The quick box has to travel with the main window. It began at 5, 5 and now lines up with the
    // main window's left edge, keeping its width of 120.
    const platform::Rect box = platform::getWindowRect(shell::quickBox);
    // Over the piano, under the names of its black keys.
    EXPECT_EQ(box.top,
              shell::quickAnswerBoxTop(platform::clientToScreen(shell::pianoWindow, {0, 0}).y,
                                       platform::getTextMetrics(shell::pianoWindow).height));
    EXPECT_EQ(box.left, platform::getWindowRect(shell::mainWindow).left);
    EXPECT_EQ(box.width(), 120);
}

// ---- Reset ----------------------------------------------------------------------------------

class ResetTest : public ScoreWindowTest {
  protected:
    // Every topic gets 4 notes, so a count of 0 later can come only from a reset. Topics 0 and 2
    // alone have time, which decides whose boxes are enabled.
    void SetUp() override {
        ScoreWindowTest::SetUp();
        // Practice time in Melodic Intervals and Melody only; answers everywhere.
        for (score::ScoreCounters& c : score::counters)
            c = score::ScoreCounters{4, 3, 1, 1, 0, 0, 0};
        score::counters[0].seconds = 30;
        score::counters[2].minutes = 2;
        calls = 0;
        // -1 means the hook has not run; 0 would mean it ran after the notes were already cleared.
        notesAtCall = -1;
        // The hook captures nothing and therefore reports through static members, which SetUp has
        // to reset for each test. It reads topic 1's notes to tell whether it ran before or after
        // the clearing.
        score::beforeResetAll = [] {
            ++calls;
            notesAtCall = score::counters[1].notes;
        };
    }
    // Runs the Reset command with a script acting on the dialog.
    void reset(const sim::DialogScript& script) {
        // The script is registered before the command is chosen, because the dialog runs inside
        // chooseMenu and is finished when that returns. The results can be checked right after
        // reset().
        sim::onDialog(script);
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kResetCommand));
    }
    static Hwnd item(Hwnd dialog, int id) { return platform::getDlgItem(dialog, id); }
    // Notes stand for the whole set of counters, which works because SetUp leaves none of them at
    // 0.
    static bool cleared(int topic) { return score::counters[topic].notes == 0; }

    static int calls;
    static int notesAtCall;
};
int ResetTest::calls = 0;
int ResetTest::notesAtCall = -1;

TEST_F(ResetTest, ChosenTopicsOnlyAndOnlyThoseWithPracticeTimeCanBeChosen) {
    pressScoreButton();
    reset([](Hwnd dialog) {
        // The boxes 94 to 98 belong to topics 0 to 4. Answers without practice time, as in topics
        // 1, 3 and 4, do not enable a box.
        for (int topic = 0; topic < 5; ++topic) {
            EXPECT_EQ(platform::isWindowEnabled(item(dialog, 94 + topic)), topic == 0 || topic == 2)
                << topic;
            EXPECT_EQ(platform::isDlgButtonChecked(dialog, 94 + topic), 0);
        }
        // 96 is the box of topic 2, and 99 is OK.
        sim::click(item(dialog, 96));
        sim::click(item(dialog, 99));
    });
    EXPECT_TRUE(cleared(2));
    EXPECT_FALSE(cleared(0));
    EXPECT_FALSE(cleared(1));
    // A partial reset does not call the hook that offers the score log.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(row(shell::scoreWindow, 2), kEmptyRow);
    // Column 4 is the note count, still the 4 from SetUp.
    EXPECT_EQ(row(shell::scoreWindow, 0)[4], "4");
}

TEST_F(ResetTest, ResetAllOffersTheScoreLogFirstAndResetsDisabledTopicsToo) {
    // 1001 is Reset All, which ignores the boxes: topics 1, 3 and 4 are cleared although theirs
    // are disabled.
    reset([](Hwnd dialog) { sim::click(item(dialog, 1001)); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(notesAtCall, 4);  // asked before anything was reset
    for (int topic = 0; topic < 5; ++topic)
        EXPECT_TRUE(cleared(topic)) << topic;
    // With no practice time left, the Reset command is grayed.
    EXPECT_FALSE(sim::chooseMenu(shell::mainWindow, kResetCommand));
}

TEST_F(ResetTest, OkWithAllFiveCheckedOffersTheScoreLogButFourDoNot) {
    // Without time in each topic some boxes would be disabled and could not be checked.
    for (int topic = 0; topic < 5; ++topic)
        score::counters[topic].seconds = 1;
    reset([](Hwnd dialog) {
        // Four boxes, topics 0 to 3; topic 4 stays unchecked and must keep its notes.
        for (int id = 94; id <= 97; ++id)
            sim::click(item(dialog, id));
        sim::click(item(dialog, 99));
    });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cleared(3));
    EXPECT_FALSE(cleared(4));

    score::counters[4].seconds = 1;
    // The first round cleared these four topics along with their time, so they are filled again to
    // enable their boxes for the second round.
    for (int topic = 0; topic < 4; ++topic)
        score::counters[topic] = score::ScoreCounters{1, 0, 0, 0, 0, 0, 1};
    reset([](Hwnd dialog) {
        for (int id = 94; id <= 98; ++id)
            sim::click(item(dialog, id));
        // A box unchecked again no longer counts.
        sim::click(item(dialog, 98));
        // Box 98 ends up checked after three clicks, so five boxes count. A tally of clicks would
        // have reached seven.
        sim::click(item(dialog, 98));
        sim::click(item(dialog, 99));
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cleared(4));
}

TEST_F(ResetTest, CancelAndEscapeKeepEverything) {
    for (const bool escape : {false, true}) {
        reset([escape](Hwnd dialog) {
            // A box is checked first, so that leaving the dialog has a choice to discard.
            sim::click(item(dialog, 94));
            if (escape)
                sim::key(dialog, platform::VK_ESCAPE);
            else
                sim::click(item(dialog, 100));
        });
        EXPECT_EQ(sim::findDialog(resources::DLG_RESET_SCORE), 0u) << escape;
        EXPECT_FALSE(cleared(0)) << escape;
        EXPECT_EQ(calls, 0) << escape;
    }
}

TEST_F(ResetTest, ScoreLogWarningAnswersOkAndCancel) {
    // Button 1 makes the dialog return 1 and button 2 makes it return 0.
    for (const auto& [button, expected] : {std::pair{1, 1}, std::pair{2, 0}}) {
        // The init-capture is needed because a structured binding cannot be captured by name
        // before C++20.
        sim::onDialog([button = button](Hwnd dialog) { sim::click(item(dialog, button)); });
        const int result =
            platform::dialogBox(resources::dialogTemplate(resources::DLG_RESET_WARNING),
                                shell::mainWindow, scorelog::RESETWARNINGDLGPROC);
        EXPECT_EQ(result, expected) << button;
    }
}

// ---- Score Formula --------------------------------------------------------------------------

class FormulaTest : public ScoreWindowTest {
  protected:
    void SetUp() override {
        ScoreWindowTest::SetUp();
        advised.clear();
        // Saved once the program is running, then replaced by a recorder. TearDown puts it back,
        // since the pointer is global and would otherwise stay with this fixture's lambda.
        savedTopicChanged = score::topicChanged;
        score::topicChanged = [](int topic) { advised.push_back(topic); };
    }
    void TearDown() override {
        score::topicChanged = savedTopicChanged;
        ScoreWindowTest::TearDown();
    }
    void formula(const sim::DialogScript& script) {
        sim::onDialog(script);
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kFormulaCommand));
    }
    static Hwnd item(Hwnd dialog, int id) { return platform::getDlgItem(dialog, id); }
    static bool enabled(Hwnd dialog, int id) { return platform::isWindowEnabled(item(dialog, id)); }
    static std::string text(Hwnd dialog, int id) {
        return platform::getWindowText(item(dialog, id));
    }

    // Divisors 4 and 8, both terms on and their fields open.
    static void expectDefaultFormula(Hwnd dialog) {
        EXPECT_EQ(text(dialog, 1403), "4");
        EXPECT_EQ(text(dialog, 1404), "8");
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, 1401), 1);
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, 1405), 1);
        EXPECT_TRUE(enabled(dialog, 1403));
        EXPECT_TRUE(enabled(dialog, 1404));
    }

    static std::vector<int> advised;
    void (*savedTopicChanged)(int) = nullptr;
};
std::vector<int> FormulaTest::advised;

// 1401 and 1402 switch the retry term on and to zero, with its divisor in 1403; 1405 and 1406 do
// the same for the repeat term, with its divisor in 1404.
TEST_F(FormulaTest, ZeroForRetryDisablesItsFieldAndKeepsTheTypedDivisor) {
    score::counters[0] = score::ScoreCounters{20, 15, 4, 2, 0, 0, 0};
    pressScoreButton();
    // The score under the default formula, so that 73 below can come only from the new one.
    ASSERT_EQ(row(shell::scoreWindow, 0)[0], "69");
    formula([](Hwnd dialog) {
        expectDefaultFormula(dialog);
        // Typed before the field is disabled: the divisor 2 must still be stored on OK, although
        // the term is set to zero.
        sim::typeText(item(dialog, 1403), "2");
        sim::click(item(dialog, 1402));
        EXPECT_FALSE(enabled(dialog, 1403));
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, 1401), 0);
        EXPECT_TRUE(enabled(dialog, 1404));
        // Leading blanks and a plus sign are accepted and reading stops at the first character
        // that is no digit, so this gives 5.
        sim::typeText(item(dialog, 1404), " \t+5x");
        sim::click(item(dialog, 1));
    });
    const settings::SettingsRecord& r = settings::record;
    EXPECT_EQ(r.retryZero, 1);
    EXPECT_EQ(r.retryValue, 2);
    EXPECT_EQ(r.repeatZero, 0);
    EXPECT_EQ(r.repeatValue, 5);
    EXPECT_EQ(settings::settingsChanged, 1);
    // 75 - 0 - 10 / 5: the open window shows the new formula at once, and every topic is
    // advised.
    EXPECT_EQ(row(shell::scoreWindow, 0)[0], "73");
    EXPECT_EQ(advised, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(FormulaTest, StartsFromTheRecordAndDefaultsRestoreFourAndEight) {
    settings::record.retryZero = 1;
    settings::record.repeatZero = 1;
    // Values other than the defaults, one of them negative, show that the dialog fills its fields
    // from the record even while they are disabled.
    settings::record.retryValue = 9;
    settings::record.repeatValue = -3;
    formula([](Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, 1402), 1);
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, 1406), 1);
        EXPECT_FALSE(enabled(dialog, 1403));
        EXPECT_FALSE(enabled(dialog, 1404));
        EXPECT_EQ(text(dialog, 1404), "-3");
        sim::click(item(dialog, 1405));
        EXPECT_TRUE(enabled(dialog, 1404));
        sim::click(item(dialog, 1406));
        EXPECT_FALSE(enabled(dialog, 1404));
        // 1407 is Defaults. It changes the dialog alone: the record still holds 9 until OK.
        sim::click(item(dialog, 1407));
        expectDefaultFormula(dialog);
        // Nothing is stored before OK.
        EXPECT_EQ(settings::record.retryValue, 9);
        sim::typeText(item(dialog, 1404), "letters");
        sim::click(item(dialog, 1));
    });
    EXPECT_EQ(settings::record.retryZero, 0);
    EXPECT_EQ(settings::record.repeatZero, 0);
    // The 4 that Defaults put into the field, now stored by OK.
    EXPECT_EQ(settings::record.retryValue, 4);
    EXPECT_EQ(settings::record.repeatValue, 0);  // no digits: the term is dropped
}

TEST_F(FormulaTest, CancelChangesNothing) {
    // The whole record is compared as bytes, so a change to a field this dialog does not show
    // would be noticed too.
    const settings::RecordBytes before = settings::toBytes(settings::record);
    formula([](Hwnd dialog) {
        sim::click(item(dialog, 1402));
        sim::typeText(item(dialog, 1404), "77");
        // 2 is Cancel, chosen after both a term and a divisor were changed.
        sim::click(item(dialog, 2));
    });
    EXPECT_EQ(settings::toBytes(settings::record), before);
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_TRUE(advised.empty());
}

}  // namespace
