// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled course's reading track in the whole program: its first lesson starts from the
// Course window on the treble staff within its range, keeps its answers under its own id, counts
// a wrong key as a miss, passes under its own rule and opens the bass clef's lesson.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_window.h"
#include "drills/course_loader.h"
#include "drills/drill_table.h"
#include "exercise/item_drill.h"
#include "exercise/listen_first.h"
#include "exercise/piano.h"
#include "exercise/read_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using drills::LessonState;

class CourseReadingTest : public testsupport::ProgramTest {
  protected:
    sim::Config simConfig() const override {
        sim::Config config;
        config.desktop.drillFolder = std::string(ZULTRA_SOURCE_DIR) + "/data/drills";
        return config;
    }
    void beforeStart() override {
        history::wallClock = [] { return std::int64_t{1'800'000'000} + sim::now() / 1000; };
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        ASSERT_EQ(sim::messageBoxes().size(), 0u) << "the bundled course loads without a fault";
    }
    void TearDown() override {
        ProgramTest::TearDown();
        history::wallClock = history::systemWallClock;
    }
    // The row of the bundled course's lesson with this drill id.
    static course::LessonRow rowOf(const std::string& drillId) {
        const drills::Course& c = drills::courses().at(0);
        for (const course::LessonRow& r : course::readCourseRows(0).rows)
            if (r.lesson >= 0 && c.tracks.at(static_cast<std::size_t>(r.track))
                                         .lessons.at(static_cast<std::size_t>(r.lesson))
                                         .drillId == drillId)
                return r;
        ADD_FAILURE() << "no lesson " << drillId;
        return {};
    }
    static int askedKey() { return exercise::question.questionNotes[0]; }
    void end() const {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    // Each note on the staff read right, a few seconds apart as a learner reads them.
    static void readRight(int count) {
        for (int answer = 0; answer < count; ++answer) {
            ASSERT_EQ(exercise::itemDrill.state, exercise::STATE_WAITING) << answer;
            const int midi = askedKey() + exercise::kMidiNoteOffset;
            EXPECT_GE(midi, 60) << "C4 to G4";
            EXPECT_LE(midi, 67) << "C4 to G4";
            sessiondriver::clickKey(askedKey());
            sim::advance(3000);
        }
    }
};

TEST_F(CourseReadingTest, TheFirstReadingLessonPassesUnderItsRuleAndOpensTheBassClef) {
    const std::string first = "ear-training.treble-c-to-g";
    const std::string bass = "ear-training.bass-notes";
    course::showCourse();
    ASSERT_NE(course::view.window, 0u);
    EXPECT_EQ(rowOf(first).state, LessonState::Open) << "the first of its track";
    EXPECT_EQ(rowOf(bass).state, LessonState::Locked);

    // A wrong key is a miss; the note read again is right, and 28 more follow: 29 answers, one
    // short of the 30 the lesson asks.
    ASSERT_TRUE(course::startLesson(0, rowOf(first)));
    sim::pump();
    ASSERT_TRUE(exercise::readDrillRunning());
    EXPECT_EQ(exercise::host.drill, drills::drillIndex(first));
    EXPECT_EQ(exercise::readQuestion().clef, platform::Clef::Treble);
    const int key = askedKey();
    sessiondriver::clickKey(key + 1 <= exercise::kKeyCount ? key + 1 : key - 1);
    sim::key(shell::mainWindow, platform::VK_SPACE);
    sim::pump();
    sessiondriver::clickKey(key);
    sim::advance(3000);
    readRight(28);
    end();
    course::LessonRow row = rowOf(first);
    EXPECT_EQ(row.standing.answered, 29);
    EXPECT_EQ(row.state, LessonState::Open);
    EXPECT_EQ(rowOf(bass).state, LessonState::Locked);

    // One more: 29 of 30 at the first try, above the 90 % it asks.
    ASSERT_TRUE(course::startLesson(0, rowOf(first)));
    sim::pump();
    readRight(1);
    end();
    row = rowOf(first);
    EXPECT_EQ(row.state, LessonState::Passed);
    EXPECT_GE(row.standing.figure, 96);
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 30u);
    for (const platform::AnswerRow& r : rows)
        EXPECT_EQ(r.drillId, first);

    // The bass clef's lesson is open now and writes on its own staff.
    ASSERT_EQ(rowOf(bass).state, LessonState::Open);
    ASSERT_TRUE(course::startLesson(0, rowOf(bass)));
    sim::pump();
    ASSERT_TRUE(exercise::readDrillRunning());
    EXPECT_EQ(exercise::readQuestion().clef, platform::Clef::Bass);
    const int midi = askedKey() + exercise::kMidiNoteOffset;
    EXPECT_GE(midi, 53);
    EXPECT_LE(midi, 64);
    end();
}

// Every lesson of the track asks at once on its own staff: none has a range that its items
// do not fit.
TEST_F(CourseReadingTest, EachReadingLessonAsksOnItsStaffWithoutAWord) {
    const std::vector<std::pair<std::string, platform::Clef>> lessons = {
        {"treble-c-to-g", platform::Clef::Treble},  {"bass-notes", platform::Clef::Bass},
        {"both-clefs", platform::Clef::Grand},      {"sharps-flats", platform::Clef::Treble},
        {"key-signatures", platform::Clef::Treble}, {"staff-intervals", platform::Clef::Treble},
        {"staff-chords", platform::Clef::Treble},
    };
    for (const auto& [key, clef] : lessons) {
        const int drill = drills::drillIndex("ear-training." + key);
        ASSERT_GE(drill, 0) << key;
        exercise::startDrill(drill);
        sim::pump();
        ASSERT_TRUE(exercise::readDrillRunning()) << key;
        EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WAITING) << key;
        EXPECT_EQ(exercise::readQuestion().clef, clef) << key;
        EXPECT_FALSE(exercise::readQuestion().notes.empty()) << key;
        end();
    }
    EXPECT_EQ(sim::messageBoxes().size(), 0u);
}

// A reading drill has nothing to play before its questions: a lesson that asks to listen first
// (a teacher's course may) goes straight to the staff.
TEST_F(CourseReadingTest, AListeningBlockIsLeftOutOfAReadingLesson) {
    const int drill = drills::drillIndex("ear-training.treble-c-to-g");
    ASSERT_GE(drill, 0);
    exercise::startListeningFirst(drill);
    sim::pump();
    EXPECT_FALSE(exercise::inListeningBlock());
    ASSERT_TRUE(exercise::readDrillRunning());
    EXPECT_FALSE(exercise::readQuestion().notes.empty());
    end();
}

}  // namespace
