// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed over between two starts of the program, on the simulated channel: what a later
// start hands over and says, and how the running copy opens what it is handed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exercise/session.h"
#include "platform/running_copy.h"
#include "platform/sim/sim_running_copy.h"
#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
namespace fs = std::filesystem;
using platform::HandedFile;

void writeSetup(const std::string& path, int velocity) {
    settings::SettingsRecord r = settings::freshStartRecord();
    r.firstRunCount = 1;
    r.velocity = static_cast<std::int16_t>(velocity);
    std::memcpy(r.midiOutPortName, settings::record.midiOutPortName, sizeof r.midiOutPortName);
    std::memcpy(r.midiInPortName, settings::record.midiInPortName, sizeof r.midiInPortName);
    const settings::RecordBytes bytes = settings::toBytes(r);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A start of the program with the simulated channel installed for its run.
class WithChannel : public testsupport::ProgramTest {
  protected:
    WithChannel() : original_(fs::current_path()) {}
    ~WithChannel() override {
        platform::installRunningCopyBackend(nullptr);
        fs::current_path(original_);
    }
    void beforeStart() override {
        platform::installRunningCopyBackend(&channel_);
        fs::current_path(configHome.path());
    }
    std::string file(const std::string& name) const { return configHome.path() + "/" + name; }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : sim::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    sim::RunningCopy channel_;
    fs::path original_;
};

// ---- a later start ----

struct LaterStart {
    const char* what;
    const char* commandLine;
    bool otherAnswers;
    std::vector<std::string> said;
};

void PrintTo(const LaterStart& c, std::ostream* out) {
    *out << c.what;
}

class ALaterStart : public WithChannel, public ::testing::WithParamInterface<LaterStart> {
  protected:
    sim::Config simConfig() const override {
        sim::Config c;
        c.anotherInstance = true;
        return c;
    }
    std::string commandLine() const override { return GetParam().commandLine; }
    void beforeStart() override {
        WithChannel::beforeStart();
        channel_.otherCopyAnswers = GetParam().otherAnswers;
        for (std::size_t i = 0; i < GetParam().said.size(); ++i)
            sim::answerMessageBox(platform::IDOK);
    }
};

// Names by their full paths (the running copy's current folder is another), sorted by the
// command-line rule; a start with files says nothing, one without says that Zultra runs, and
// one that no copy answers says so. Every one ends without a window.
TEST_P(ALaterStart, HandsItsFilesOverAndEnds) {
    EXPECT_EQ(started, 0);
    EXPECT_EQ(shell::mainWindow, 0u);
    EXPECT_EQ(shownTexts(), GetParam().said);
    ASSERT_EQ(channel_.handedToOther().size(), 1u);
    const std::vector<HandedFile>& handed = channel_.handedToOther()[0];
    const std::string line = GetParam().commandLine;
    if (line.empty()) {
        EXPECT_TRUE(handed.empty());
        return;
    }
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].path, file("lesson.txt"));
    EXPECT_FALSE(handed[0].scoreLog);
    EXPECT_EQ(handed[1].path, file("week.txt"));
    EXPECT_TRUE(handed[1].scoreLog);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ALaterStart,
    ::testing::Values(LaterStart{"with files", "lesson.txt /s logs/../week.txt", true, {}},
                      LaterStart{"without files", "", true, {"Zultra is already running!"}},
                      LaterStart{"not answered",
                                 "lesson.txt /s logs/../week.txt",
                                 false,
                                 {"Zultra is already running but does not answer."}}));

// ---- the running copy ----

class RunningCopy : public WithChannel {
  protected:
    // Another window takes the activation, as another program would.
    void activateAnother() {
        platform::WindowClass plain;
        plain.name = "Elsewhere";
        plain.proc = platform::defWindowProc;
        ASSERT_TRUE(platform::registerClass(plain));
        other_ = platform::createWindow(
            "Elsewhere", "", platform::WS_CAPTION | platform::WS_VISIBLE, 0, 0, 50, 50, 0, 0);
        platform::setActiveWindow(other_);
        ASSERT_EQ(platform::getActiveWindow(), other_);
    }
    platform::Hwnd other_ = 0;
};

TEST_F(RunningCopy, OpensAHandedLogAndComesToTheFront) {
    activateAnother();
    ASSERT_TRUE(channel_.arrive({{file("week.ZUS"), true}}));
    sim::pump();
    EXPECT_TRUE(shownTexts().empty());
    ASSERT_NE(shell::scoreLogWindow, 0u);
    EXPECT_EQ(platform::getWindowText(shell::scoreLogWindow),
              "Zultra Score Log - " + file("week.ZUS"));
    EXPECT_TRUE(fs::exists(file("week.ZUS"))) << "created as from the command line";
    EXPECT_EQ(platform::getActiveWindow(), shell::mainWindow);
    EXPECT_EQ(platform::getFocus(), shell::mainWindow);
}

TEST_F(RunningCopy, AStartWithoutFilesOnlyBringsItToTheFront) {
    activateAnother();
    platform::showWindow(shell::mainWindow, platform::ShowCmd::Minimize);
    ASSERT_TRUE(channel_.arrive({}));
    sim::pump();
    EXPECT_FALSE(platform::isIconic(shell::mainWindow));
    EXPECT_EQ(platform::getActiveWindow(), shell::mainWindow);
    EXPECT_EQ(shell::scoreLogWindow, 0u);
    EXPECT_TRUE(shownTexts().empty());
}

// The rules and messages of the command line: a missing setup file is named by its full path,
// and a third file is not opened.
TEST_F(RunningCopy, HandedFilesKeepTheCommandLinesRulesAndMessages) {
    sim::answerMessageBox(platform::IDOK);
    ASSERT_TRUE(channel_.arrive(
        {{file("missing.txt"), false}, {file("week.ZUS"), true}, {file("third.ZUS"), true}}));
    sim::pump();
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{"Error opening " + file("missing.ZUL") + "."}));
    EXPECT_EQ(scorelog::scoreLogPath, file("week.ZUS"));
    EXPECT_FALSE(fs::exists(file("third.ZUS")));
}

TEST_F(RunningCopy, ChangedSettingsAreOfferedForSavingBeforeAHandedSetupOpens) {
    writeSetup(file("lesson.ZUL"), 70);
    sim::scroll(shell::volumeScrollBar, platform::SB_LINEDOWN);
    ASSERT_EQ(settings::settingsChanged, 1);
    std::string asked;
    sim::onDialog([&](platform::Hwnd dialog) {
        asked = platform::getDlgItemText(dialog, resources::IDC_SAVE_TEXT, 255);
        sim::click(sim::findChildById(dialog, resources::IDC_CANCEL));  // No
    });
    ASSERT_TRUE(channel_.arrive({{file("lesson.ZUL"), false}}));
    sim::pump();
    EXPECT_EQ(asked, "Save changes to UNTITLED setup file?");
    EXPECT_EQ(settings::record.velocity, 70);
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - " + file("lesson.ZUL"));
}

// Files that come while a dialog is open wait for its end; a running drill ends before they open.
TEST_F(RunningCopy, FilesWaitForAnOpenDialogAndEndARunningDrill) {
    bool openedUnderTheDialog = true;
    sim::onDialog([&](platform::Hwnd dialog) {
        ASSERT_TRUE(channel_.arrive({{file("week.ZUS"), true}}));
        sim::pump();
        openedUnderTheDialog = shell::scoreLogWindow != 0;
        sim::click(sim::findChildById(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_ABOUT));
    sim::pump();
    EXPECT_FALSE(openedUnderTheDialog);
    EXPECT_NE(shell::scoreLogWindow, 0u);

    settings::record.melodicQuick = 0;
    settings::record.melodicTimedTest = 0;
    sim::click(child(shell::kFirstExerciseButton));
    ASSERT_NE(exercise::host.currentModule, nullptr);
    ASSERT_TRUE(channel_.arrive({{file("other.ZUS"), true}}));
    sim::pump();
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    EXPECT_EQ(scorelog::scoreLogPath, file("other.ZUS"));
}

}  // namespace
