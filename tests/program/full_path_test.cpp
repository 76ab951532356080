// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files named by a relative path on the command line are taken from the current folder once, at
// the opening: the title bar, the log window's caption, the printed title and every message name
// them by their full paths, and a later save goes to the same file whatever the current folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/resources.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
namespace fs = std::filesystem;

// The current folder belongs to the whole test process, so the constructor remembers it and the
// destructor puts it back; otherwise later tests would run from the folder set here. The files and
// the change of folder are made in beforeStart, so they are in place when the program opens its
// command line.
class FullPaths : public testsupport::ProgramTest {
  protected:
    FullPaths() : original_(fs::current_path()) {}
    ~FullPaths() override { fs::current_path(original_); }

    std::string file(const std::string& name) const { return configHome.path() + "/" + name; }
    // Both names change on the way in: the tests expect lesson.ZUL for lesson.txt, and week.ZUS
    // without the detour through logs for the second.
    std::string commandLine() const override { return "lesson.txt /s logs/../week.zus"; }
    void beforeStart() override {
        // The ports of the running program, so that opening the setup changes nothing else.
        settings::SettingsRecord r = settings::freshStartRecord();
        r.firstRunCount = 1;
        // A marker value: reading 70 back from the live record shows that lesson.ZUL was really
        // loaded.
        r.velocity = 70;
        std::memcpy(r.midiOutPortName, settings::record.midiOutPortName, sizeof r.midiOutPortName);
        std::memcpy(r.midiInPortName, settings::record.midiInPortName, sizeof r.midiInPortName);
        const settings::RecordBytes bytes = settings::toBytes(r);
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the program opens it.
        std::ofstream(file("lesson.ZUL"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // A POSIX lookup of logs/../week.zus fails unless logs is a real folder.
        fs::create_directories(file("logs"));
        fs::current_path(configHome.path());
    }

    // A file that cannot be opened gives an empty string, so the comparison in the test fails and
    // not the read.
    std::string readBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path original_;
};

TEST_F(FullPaths, RelativeNamesAreShownByTheirFullPathsEverywhere) {
    ASSERT_EQ(started, 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(settings::record.velocity, 70);
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - " + file("lesson.ZUL"));

    EXPECT_EQ(scorelog::scoreLogPath, file("week.ZUS"));
    ASSERT_NE(shell::scoreLogWindow, 0u);
    EXPECT_EQ(platform::getWindowText(shell::scoreLogWindow),
              "Zultra Score Log - " + file("week.ZUS"));

    scorelog::ScoreLogRecord entry;  // an empty log prints an empty page
    entry.dateTime = {'1', '2', '-', '2', '4', '-', '2', '6', ' ', '0', '9', ':', '3', '0'};
    scorelog::scoreLogRecords.push_back(entry);
    sim::answerPrintDialog(true);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PRINT_SCORE_LOG));
    // These ASSERTs end the test before the indexing below can reach into an empty list.
    ASSERT_EQ(sim::printJobs().size(), 1u);
    ASSERT_FALSE(sim::printJobs()[0].pages.empty());
    ASSERT_FALSE(sim::printJobs()[0].pages[0].empty());
    EXPECT_EQ(sim::printJobs()[0].pages[0][0].text,
              "Zultra Score Log, " + file("week.ZUS") + ", page 1");
}

TEST_F(FullPaths, ASaveAfterTheCurrentFolderChangedGoesToTheFileThatWasOpened) {
    ASSERT_EQ(started, 1);
    testsupport::TempDir elsewhere;
    // Moved only after the start: a name still held as relative would now lead to lesson.ZUL in
    // this other folder.
    fs::current_path(elsewhere.path());
    // One line of scrolling gives the setup a change to save.
    sim::scroll(shell::volumeScrollBar, platform::SB_LINEDOWN);
    ASSERT_EQ(settings::settingsChanged, 1);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_SAVE_SETUP));
    EXPECT_TRUE(sim::messageBoxes().empty());
    const settings::RecordBytes saved = settings::toBytes(settings::record);
    EXPECT_EQ(readBytes(file("lesson.ZUL")), std::string(saved.begin(), saved.end()));
    EXPECT_FALSE(fs::exists(fs::path(elsewhere.path()) / "lesson.ZUL"));
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - " + file("lesson.ZUL"));
}

// Does not call the base beforeStart, so no setup file is written; the base destructor still
// restores the folder.
class FullPathsOfMissingFiles : public FullPaths {
  protected:
    std::string commandLine() const override { return "./missing.txt"; }
    void beforeStart() override {
        fs::current_path(configHome.path());
        // Queued before the start, because the error message comes up while the program is
        // starting.
        sim::answerMessageBox(platform::IDOK);
    }
};

TEST_F(FullPathsOfMissingFiles, TheMessageNamesTheFullPath) {
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error opening " + file("missing.ZUL") + ".");
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - UNTITLED");
}

}  // namespace
