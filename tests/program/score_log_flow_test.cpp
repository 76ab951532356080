// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A week of practice in one score log, as a user keeps it: opened from the command line,
// updated from the menu and at close, reopened, copied.
#include <filesystem>
#include <string>

#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/local_time.h"

namespace {

namespace sim = platform::sim;

std::tm monday() {
    return testsupport::localTime(2026, 12, 21, 18, 5);
}

class ScoreLogFlow : public testsupport::ProgramTest {
  protected:
    std::string commandLine() const override { return "/s " + configHome.path() + "/week.txt"; }
    void beforeStart() override { scorelog::localNow = monday; }

    // One melodic question answered right: a note and a hit, then the session ends.
    void practiseOneQuestion() {
        settings::record.melodicRange = 1;
        settings::record.melodicReference = 0;
        settings::record.melodicDuration = 100;
        settings::record.melodicTimedTest = 0;
        settings::record.melodicQuick = 0;
        sim::click(child(1024));
        ASSERT_NE(exercise::host.currentModule, nullptr);
        sim::advance(2500);
        sessiondriver::clickKey(exercise::question.questionNotes[0]);
        sessiondriver::clickKey(exercise::question.questionNotes[1]);
        sim::click(child(1031));
        ASSERT_EQ(exercise::host.currentModule, nullptr);
    }
    std::string log() const { return configHome.path() + "/week.ZUS"; }
};

TEST_F(ScoreLogFlow, PractiseUpdateReopenCopyAndLogAtClose) {
    ASSERT_EQ(started, 1);
    ASSERT_NE(shell::scoreLogWindow, 0u) << "/s opens the log named after it";
    EXPECT_EQ(std::filesystem::file_size(log()), 10u);

    practiseOneQuestion();
    EXPECT_EQ(score::counters[0].notes, 2);
    EXPECT_EQ(scorelog::scoresUnlogged, 1);
    sim::onDialog([](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_OK)); });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_UPDATE_SCORE_LOG));
    EXPECT_EQ(std::filesystem::file_size(log()), 48u);
    EXPECT_EQ(score::counters[0].notes, 0);
    EXPECT_EQ(scorelog::scoresUnlogged, 0);

    // Closed and opened again through the dialog: the record is read back from the file.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_CLOSE_SCORE_LOG));
    EXPECT_EQ(shell::scoreLogWindow, 0u);
    sim::answerFileDialog(configHome.path() + "/week");  // typed without its extension
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_OPEN_SCORE_LOG));
    ASSERT_NE(shell::scoreLogWindow, 0u);
    EXPECT_EQ(scorelog::scoreLogPath, log());
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COPY_SCORE_LOG));
    EXPECT_EQ(sim::clipboard(),
              "\tMelodic\tHarmonic\tMelody\tChords(3)\tChords(4)\tTime\r\n"
              "12-21-26 18:05\t100\tN/A\tN/A\tN/A\tN/A\t00:00:02\r\n");

    // More practice, then the program closes: it offers the update, and Yes logs it.
    practiseOneQuestion();
    sim::onDialog(
        [](platform::Hwnd d) { sim::click(sim::findChildById(d, resources::IDC_LOG_YES)); });
    platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
    sim::pump();
    EXPECT_FALSE(platform::isWindow(shell::mainWindow));
    EXPECT_EQ(std::filesystem::file_size(log()), 86u);
}

}  // namespace
