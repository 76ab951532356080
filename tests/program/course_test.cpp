// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The course in the whole program: the Course window shows a course's lessons open, passed or
// locked; "Continue" starts the lesson to do next, a new lesson first plays each of its items
// named three times, and a lesson answered until it passes opens the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "course/course_window.h"
#include "drills/course_loader.h"
#include "drills/drill_table.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/listen_first.h"
#include "exercise/missed_queue.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "history/recorder.h"
#include "platform/accessible_parts.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using drills::LessonState;

const char* const kThirds = R"(engine = "name"
name.en = "Thirds"
[play]
style = "melodic"
tempo = 100
roots = ["F3", "C4"]
[[item]]
key = "minor"
label.en = "Minor third"
notes = [0, 3]
[[item]]
key = "major"
label.en = "Major third"
notes = [0, 4]
[[item]]
key = "fifth"
label.en = "Fifth"
notes = [0, 7]
)";

const char* const kDegrees = R"(engine = "key"
name.en = "Degrees"
[key]
mode = "major"
tonic = "any-per-question"
[[item]]
key = "1"
label.en = "Tonic"
degree = "1"
[[item]]
key = "5"
label.en = "Dominant"
degree = "5"
)";

const char* const kCourse = R"(name.en = "Fixture"
pass = { answers = 5, percent = 100 }
[[track]]
key = "thirds"
name.en = "Thirds"
[[track.lesson]]
key = "first"
name.en = "Minor or major third"
drill = "thirds"
items = ["minor", "major"]
direction = "up"
listen_first = true
[[track.lesson]]
key = "second"
name.en = "Thirds and the fifth"
drill = "thirds"
[[track]]
key = "degrees"
name.en = "Degrees"
[[track.lesson]]
key = "degrees"
name.en = "Tonic or dominant"
drill = "degrees"
listen_first = true
)";

class CourseTest : public testsupport::ProgramTest {
  protected:
    CourseTest() {
        fs::create_directories(fs::path(shipped.path()) / "drills");
        const fs::path course = fs::path(shipped.path()) / "course";
        fs::create_directories(course);
        std::ofstream(course / "thirds.drill") << kThirds;
        std::ofstream(course / "degrees.drill") << kDegrees;
        std::ofstream(course / "fixture.course") << kCourse;
    }
    sim::Config simConfig() const override {
        sim::Config config;
        config.desktop.drillFolder = (fs::path(shipped.path()) / "drills").string();
        return config;
    }
    void beforeStart() override {
        // A question a few seconds of the simulated clock after the last: one answer a second
        // at most, as a learner gives them.
        history::wallClock = [] { return std::int64_t{1'800'000'000} + sim::now() / 1000; };
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        ASSERT_EQ(sim::messageBoxes().size(), 0u) << "the fixture course loads without a fault";
    }
    void TearDown() override {
        ProgramTest::TearDown();
        history::wallClock = history::systemWallClock;
    }

    platform::Hwnd control(int id) const { return platform::getDlgItem(course::view.window, id); }
    const course::LessonRow& row(int r) const {
        return course::view.shown.rows.at(static_cast<std::size_t>(r));
    }
    // The quick answer button of the item asked.
    platform::Hwnd askedButton() const {
        const auto& items = exercise::itemDrill.items;
        for (std::size_t place = 0; place < items.size(); ++place)
            if (items[place] == exercise::itemDrill.asked)
                return platform::getDlgItem(
                    shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + static_cast<int>(place));
        return 0;
    }
    std::vector<std::string> paintedTexts() const {
        std::vector<std::string> out;
        for (const sim::TextRecord& t : sim::texts())
            if (t.hwnd == course::view.window)
                out.push_back(t.text);
        return out;
    }

    testsupport::TempDir shipped{"course-shipped"};
};

TEST_F(CourseTest, AnsweringALessonUntilItPassesOpensTheNextAndContinueStartsIt) {
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_COURSE));
    sim::pump();
    ASSERT_NE(course::view.window, 0u);
    // The heading of the track, then its two lessons: the first open, the second locked; then
    // the second track, whose first lesson is open.
    ASSERT_EQ(course::view.shown.rows.size(), 5u);
    EXPECT_EQ(row(4).state, LessonState::Open);
    EXPECT_EQ(row(1).state, LessonState::Open);
    EXPECT_EQ(row(2).state, LessonState::Locked);
    EXPECT_EQ(course::view.shown.next, 1);
    std::vector<std::string> painted = paintedTexts();
    EXPECT_NE(std::find(painted.begin(), painted.end(), "Next: Minor or major third"),
              painted.end());
    EXPECT_NE(std::find(painted.begin(), painted.end(), "locked"), painted.end());
    // A screen reader reads each lesson shown with its state.
    const auto& parts = platform::accessibleParts(course::view.window);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "1. Minor or major third: open");
    EXPECT_EQ(parts[1].name, "2. Thirds and the fifth: locked");

    // A locked lesson chosen and started is refused with a word.
    const platform::Rect client = platform::getClientRect(course::view.window);
    int lockedY = -1;
    for (const sim::TextRecord& t : sim::texts())
        if (t.hwnd == course::view.window && t.text == "2. Thirds and the fifth")
            lockedY = t.y;
    ASSERT_GE(lockedY, 0);
    sim::leftDown(course::view.window, client.width() / 2, lockedY + 2);
    EXPECT_EQ(course::view.selected, 2);
    sim::answerMessageBox(platform::IDOK);
    sim::click(control(course::IDC_COURSE_START));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "This lesson is locked: pass the lesson before it first.");
    EXPECT_EQ(exercise::host.currentModule, nullptr);

    // Continue starts the first lesson, which listens first: each item three times, named.
    sim::clearSentMidi();
    sim::click(control(course::IDC_COURSE_CONTINUE));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    EXPECT_EQ(exercise::host.drill, drills::drillIndex("fixture.first"));
    EXPECT_TRUE(exercise::inListeningBlock());
    std::vector<std::string> told;
    for (int step = 0; step < 200 && exercise::itemDrill.asked < 0; ++step) {
        const std::string line = exercise::feedbackText();
        if (!line.empty() && (told.empty() || told.back() != line))
            told.push_back(line);
        sim::advance(100);
    }
    ASSERT_GE(exercise::itemDrill.asked, 0) << "the questions follow the block";
    // A lesson brings its mistakes back, though its drill file does not ask for it.
    EXPECT_TRUE(exercise::missedQueueOn());
    EXPECT_FALSE(exercise::inListeningBlock());
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Listen: Minor third (1 of 3)", "Listen: Minor third (2 of 3)",
                        "Listen: Minor third (3 of 3)", "Listen: Major third (1 of 3)",
                        "Listen: Major third (2 of 3)", "Listen: Major third (3 of 3)"}));
    // What sounded before the first question: six examples of two notes, upwards, each the
    // interval it was named.
    std::vector<int> onKeys;
    for (const sessiondriver::Sent& s : sessiondriver::sentSince(0))
        if ((s.message & 0xF0u) == 0x90u && ((s.message >> 16) & 0x7Fu) != 0)
            onKeys.push_back(static_cast<int>((s.message >> 8) & 0x7Fu));
    // The first question's notes are on too by now.
    ASSERT_GE(onKeys.size(), 12u);
    std::vector<int> intervals;
    for (std::size_t i = 0; i + 1 < 12; i += 2)
        intervals.push_back(onKeys[i + 1] - onKeys[i]);
    EXPECT_EQ(intervals, (std::vector<int>{3, 3, 3, 4, 4, 4}));

    // Five right first answers pass it under this course's rule.
    for (int answer = 0; answer < 5; ++answer) {
        ASSERT_NE(askedButton(), 0u);
        sim::click(askedButton());
        sim::advance(3000);
    }
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    EXPECT_EQ(row(1).state, LessonState::Passed) << "read again after the session";
    EXPECT_EQ(row(1).standing.figure, 100);
    EXPECT_EQ(row(2).state, LessonState::Open);
    EXPECT_EQ(course::view.shown.next, 2);
    painted = paintedTexts();
    EXPECT_NE(std::find(painted.begin(), painted.end(), "passed (100 %)"), painted.end());

    // Continue now starts the second lesson, which asks at once.
    sim::click(control(course::IDC_COURSE_CONTINUE));
    sim::pump();
    EXPECT_EQ(exercise::host.drill, drills::drillIndex("fixture.second"));
    EXPECT_FALSE(exercise::inListeningBlock());
    EXPECT_GE(exercise::itemDrill.asked, 0);
    EXPECT_EQ(exercise::itemDrill.items.size(), 3u);
    sim::click(child(shell::kEndButtonId));
    sim::pump();
}

// In a key, each example is the key's cadence and then the degree.
TEST_F(CourseTest, ALessonInAKeyListensToEachDegreeAfterItsCadence) {
    course::showCourse();
    ASSERT_NE(course::view.window, 0u);
    sim::clearSentMidi();
    ASSERT_TRUE(course::startLesson(0, row(4)));
    sim::pump();
    std::vector<std::string> told;
    for (int step = 0; step < 600 && exercise::itemDrill.asked < 0; ++step) {
        const std::string line = exercise::feedbackText();
        if (!line.empty() && (told.empty() || told.back() != line))
            told.push_back(line);
        sim::advance(100);
    }
    ASSERT_GE(exercise::itemDrill.asked, 0);
    EXPECT_EQ(told,
              (std::vector<std::string>{"Listen: Tonic (1 of 3)", "Listen: Tonic (2 of 3)",
                                        "Listen: Tonic (3 of 3)", "Listen: Dominant (1 of 3)",
                                        "Listen: Dominant (2 of 3)", "Listen: Dominant (3 of 3)"}));
    // Six cadences of four chords in four voices, each then its note: 6 x 17 Note-Ons at least
    // before the first question's own.
    int on = 0;
    for (const sessiondriver::Sent& s : sessiondriver::sentSince(0))
        on += (s.message & 0xF0u) == 0x90u && ((s.message >> 16) & 0x7Fu) != 0 ? 1 : 0;
    EXPECT_GE(on, 6 * 17);
    sim::click(child(shell::kEndButtonId));
    sim::pump();
}

TEST_F(CourseTest, WorkSetWhileTheWindowIsOpenJoinsItsListMarkedWithItsDate) {
    course::showCourse();
    ASSERT_NE(course::view.window, 0u);
    const fs::path assignments = fs::path(shipped.path()) / "assignments";
    fs::create_directories(assignments);
    std::ofstream(assignments / "thirds.drill") << kThirds;
    ASSERT_EQ(drills::addAssignedFile((assignments / "thirds.drill").string(), "2027-03-01").loaded,
              1);
    course::refreshCourse();
    sim::pump();
    const platform::Hwnd list = control(course::IDC_COURSE_LIST);
    ASSERT_EQ(platform::comboGetCount(list), 2);
    sim::selectItem(list, 1);
    EXPECT_EQ(course::view.course, 1);
    sim::pump();
    const std::vector<std::string> painted = paintedTexts();
    EXPECT_NE(std::find(painted.begin(), painted.end(), "Thirds - assigned, due 2027-03-01"),
              painted.end());
    // A course of one lesson: open, and next.
    ASSERT_EQ(course::view.shown.rows.size(), 2u);
    EXPECT_EQ(row(1).state, LessonState::Open);
    EXPECT_EQ(course::view.shown.next, 1);
}

TEST_F(CourseTest, TheDrillsMenuEndsWithTheCourseAndListsNoLesson) {
    const platform::Hmenu drillsMenu =
        platform::getSubMenu(platform::getMenu(shell::mainWindow), 4);
    const int count = platform::getMenuItemCount(drillsMenu);
    EXPECT_EQ(platform::getMenuString(drillsMenu, static_cast<unsigned>(count - 1),
                                      platform::MF_BYPOSITION),
              "Today's &Review");
    EXPECT_EQ(platform::getMenuString(drillsMenu, static_cast<unsigned>(count - 2),
                                      platform::MF_BYPOSITION),
              "&Course...");
    // The classic five, a separator, the Course item and Today's Review: the lessons are in
    // the window only.
    EXPECT_EQ(count, 8);
}

}  // namespace
