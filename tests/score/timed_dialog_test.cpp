// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sim/sim.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "shell/main_layout.h"
#include "support/program_state.h"

namespace {

namespace sim = platform::sim;

// Runs the timed result dialog on the simulated platform and checks its text, its position and the
// ways it closes. Each test sets lastScore, then hands run a script that inspects the open dialog
// and closes it by click or key. The dialog is owned by a main window that SetUp creates afresh
// and TearDown destroys.
class TimedDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::reset();
        platform::WindowClass windowClass;
        windowClass.name = "TimedTestMain";
        windowClass.proc = platform::defWindowProc;
        EXPECT_TRUE(platform::registerClass(windowClass));
        shell::mainWindow = platform::createWindow("TimedTestMain", "Zultra",
                                                   platform::WS_POPUP | platform::WS_CAPTION, 100,
                                                   60, 300, 200, 0, 0);
        // A fatal failure here skips the test body, which needs this window, but TearDown still
        // runs.
        ASSERT_NE(shell::mainWindow, 0u);
    }
    void TearDown() override {
        platform::destroyWindow(shell::mainWindow);
        testsupport::resetProgramState();
        // Checked last so that errors raised while destroying the window count too. The message is
        // only built on failure, so front() is not called on an empty list.
        EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    }
    static int run(const sim::DialogScript& script) {
        // The script must be registered first, because dialogBox returns only once the dialog has
        // ended.
        sim::onDialog(script);
        return platform::dialogBox(resources::dialogTemplate(resources::DLG_TIMED_RESULT),
                                   shell::mainWindow, score::TIMEDDLGPROC);
    }
};

TEST_F(TimedDialog, ShowsLastScoreWithItsSignOverTheMainWindow) {
    score::lastScore = -125;
    const int result = run([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::getWindowText(platform::getDlgItem(dialog, resources::IDC_TIMED_SCORE)),
                  "-125");
        const platform::Rect main = platform::getWindowRect(shell::mainWindow);
        const platform::Rect box = platform::getWindowRect(dialog);
        // Halving integer coordinates can lose half a pixel, so the centres may differ by one.
        EXPECT_NEAR((box.left + box.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (main.top + main.bottom) / 2, 1);
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    EXPECT_EQ(result, 0);
}

TEST_F(TimedDialog, EscapeEndsItToo) {
    score::lastScore = 87;
    const int result = run([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::getWindowText(platform::getDlgItem(dialog, resources::IDC_TIMED_SCORE)),
                  "87");
        sim::key(dialog, platform::VK_ESCAPE);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sim::findDialog(resources::DLG_TIMED_RESULT), 0u);
}

}  // namespace
