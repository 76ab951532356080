// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder as a learner and a teacher use it: set up, published after a session, read
// whole by Compare and the gradebook, and a folder that cannot be written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drills/course_loader.h"
#include "exercise/chords.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/class_folder.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An SQLite file's header says at bytes 18 and 19 whether it needs WAL (2) or not (1).
int journalFormat(const std::string& path) {
    const std::string header = bytesOf(path);
    return header.size() >= 100 && header[18] == header[19] ? header[18] : -1;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ClassFolderTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
        fs::create_directories(folder() + "/assignments");
    }
    std::string folder() const { return configHome.path() + "/class"; }
    // One session of the melodic intervals with one question answered right.
    void practise() {
        sim::click(child(1024));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        sessiondriver::clickKey(exercise::question.questionNotes[1]);
        sim::pump();
        sim::click(child(1031));
        sim::pump();
    }
    // The dialog, filled in as a learner does: the folder by the file dialog, then the name.
    void setUp(const std::string& name, bool afterSession) {
        sim::onDialog([&](platform::Hwnd dialog) {
            sim::answerFileDialog(folder() + "/any-name-there");
            sim::click(platform::getDlgItem(dialog, resources::IDC_CLASS_BROWSE));
            EXPECT_EQ(platform::getDlgItemText(dialog, resources::IDC_CLASS_FOLDER, 4096),
                      folder());
            platform::setDlgItemText(dialog, resources::IDC_CLASS_NAME, name);
            if (afterSession)
                sim::click(platform::getDlgItem(dialog, resources::IDC_CLASS_PUBLISH_AFTER));
            sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
        });
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_CLASS_FOLDER));
        sim::pump();
    }
    std::vector<std::string> told;
    void collectBoxes() {
        for (int i = 0; i < 4; ++i)
            sim::answerMessageBox([this](const sim::MessageBoxRecord& box) {
                told.push_back(box.text);
                return platform::IDOK;
            });
    }
};

TEST_F(ClassFolderTest, APublishedSessionIsReadBackByCompareAndTheGradebook) {
    setUp("ann@school.org", true);
    EXPECT_EQ(platform::getPrivateProfileString("ClassFolder", "Folder", "", 4096, "ZULTRA.INI"),
              folder());
    EXPECT_EQ(platform::getPrivateProfileString("ClassFolder", "Name", "", 4096, "ZULTRA.INI"),
              "ann@school.org");
    EXPECT_EQ(platform::getPrivateProfileInt("ClassFolder", "PublishAfterSession", 0, "ZULTRA.INI"),
              1);

    // Published at the session's end without a word; the live file stays the writer's WAL one.
    practise();
    const std::string ann = folder() + "/ann@school.org.sqlite";
    ASSERT_TRUE(fs::exists(ann));
    EXPECT_EQ(journalFormat(ann), 1);
    EXPECT_EQ(journalFormat(history::historyPath()), 2);
    EXPECT_TRUE(sim::messageBoxes().empty());

    // The rest of the class: another learner's snapshot, a damaged one and another program's.
    {
        platform::sqlite::SqliteHistory bobs;
        ASSERT_EQ(bobs.open(configHome.path() + "/bob/history.sqlite"),
                  platform::HistoryOpenResult::Opened);
        for (bool right : {true, false, true, true}) {
            platform::AnswerRow r;
            r.time = history::wallClock() - 60;
            r.drill = -1;
            r.drillId = "cadences.cadences";  // the lesson file's one lesson
            r.asked = "perfect";
            r.answered = right ? "perfect" : "plagal";
            r.firstTryRight = right;
            bobs.append(r);
        }
        bobs.commit();
        ASSERT_EQ(bobs.snapshot(folder() + "/bob.sqlite"), platform::SnapshotResult::Written);
    }
    std::string damaged = bytesOf(ann);
    damaged.resize(damaged.size() / 2);
    for (std::size_t i = 100; i < damaged.size(); i += 7)
        damaged[i] = static_cast<char>(0xA5);
    writeBytes(folder() + "/broken.sqlite", damaged);
    writeBytes(folder() + "/notes.sqlite", "not a history at all\n");
    writeBytes(folder() + "/assignments/seconds.drill", "# due = 2027-02-01\n");
    writeBytes(folder() + "/assignments/cadences.drill", "");

    // Compare asks for no file: the folder is the class. The two it cannot read are named.
    collectBoxes();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COMPARE));
    sim::pump();
    ASSERT_NE(history::progress.compareWindow, 0u);
    ASSERT_EQ(history::progress.learners.size(), 2u);
    EXPECT_EQ(history::progress.learners[0].name, "ann@school.org");
    EXPECT_EQ(history::progress.learners[1].name, "bob");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].find("Some files of the class folder were skipped:\n"), 0u);
    EXPECT_NE(told[0].find(folder() + "/broken.sqlite"), std::string::npos);
    EXPECT_NE(told[0].find(folder() + "/notes.sqlite is not a practice history file."),
              std::string::npos);
    // Looked at again: the class as it is, not twice.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COMPARE));
    sim::pump();
    EXPECT_EQ(history::progress.learners.size(), 2u);

    const std::string csv = configHome.path() + "/gradebook.csv";
    sim::answerFileDialog(csv);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_EXPORT_GRADEBOOK));
    sim::pump();
    EXPECT_EQ(bytesOf(csv),
              "Email address,cadences,seconds\r\n"
              "ann@school.org,,\r\n"
              "bob,75,\r\n");
    EXPECT_TRUE(sim::errors().empty());
}

TEST_F(ClassFolderTest, AFolderThatCannotBeWrittenIsToldAndTheHistoryKeepsEverything) {
    // Published by hand before anything is set: what to do first.
    collectBoxes();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PUBLISH_CLASS));
    sim::pump();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Set the class folder and your name first: Settings > Class Folder...");

    // A name that is made safe is told as the file it gives.
    told.clear();
    collectBoxes();
    setUp("../Zoë", false);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].find("Your history will be published as _Zoë.sqlite:"), 0u);

    // The share went away (here: the folder is a file now), during a session and by hand.
    fs::remove_all(folder());
    writeBytes(folder(), "");
    ASSERT_TRUE(platform::writePrivateProfileString("ClassFolder", "PublishAfterSession", "1",
                                                    "ZULTRA.INI"));
    told.clear();
    collectBoxes();
    practise();
    practise();  // told once a run, not at every session
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PUBLISH_CLASS));
    sim::pump();
    const std::string cannot = "Your practice history could not be published: the folder " +
                               folder() +
                               " cannot be written, or its disk is full. Your practice "
                               "history itself is kept as it was.";
    EXPECT_EQ(told, (std::vector<std::string>{cannot, cannot}));
    // Compare and the gradebook say so too, and ask for nothing.
    told.clear();
    collectBoxes();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COMPARE));
    sim::pump();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_EXPORT_GRADEBOOK));
    sim::pump();
    EXPECT_EQ(told, (std::vector<std::string>{"Error opening " + folder() + ".",
                                              "Error opening " + folder() + "."}));
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(journalFormat(history::historyPath()), 2);
    EXPECT_TRUE(sim::errors().empty());
}

}  // namespace

// The work a teacher put in the folder is in the learner's Course window at the next start,
// marked as assigned, with the due date its file gives.
class AssignedWorkTest : public ClassFolderTest {
  protected:
    void beforeStart() override {
        fs::create_directories(folder() + "/assignments");
        const std::string lesson =
            "engine = \"name\"\nname.en = \"Sus chords\"\ngroup.en = \"Homework\"\n"
            "[[item]]\nkey = \"sus2\"\nlabel.en = \"Suspended 2nd\"\nchord = \"sus2\"\n"
            "[[item]]\nkey = \"sus4\"\nlabel.en = \"Suspended 4th\"\nchord = \"sus4\"\n";
        writeBytes(folder() + "/assignments/cadence-homework.drill",
                   "# due = 2027-02-01\n" + lesson);
        writeBytes(folder() + "/assignments/no-date.drill", lesson);
        ASSERT_TRUE(
            platform::writePrivateProfileString("ClassFolder", "Folder", folder(), "ZULTRA.INI"));
    }
};

TEST_F(AssignedWorkTest, IsInTheCourseWindowMarkedAsAssigned) {
    std::vector<const drills::Course*> assigned;
    for (const drills::Course& c : drills::courses())
        if (c.assigned)
            assigned.push_back(&c);
    ASSERT_EQ(assigned.size(), 2u);
    EXPECT_EQ(assigned[0]->id, "cadence-homework");
    EXPECT_EQ(assigned[0]->due, "2027-02-01");
    EXPECT_EQ(assigned[1]->id, "no-date");
    EXPECT_EQ(assigned[1]->due, "");
    EXPECT_TRUE(sim::messageBoxes().empty());
}
