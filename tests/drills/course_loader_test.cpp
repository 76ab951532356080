// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The courses loaded: the bundled one from the source tree with the shipped drills, a teacher's
// course in $XDG_DATA_HOME with a drill file of its own, and files set as work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/course_loader.h"
#include "drills/drill_loader.h"
#include "drills/drill_table.h"
#include "platform/sim/sim.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the drill and course loaders on real files and checks the lessons, courses and faults they
// leave behind. The loaders fill tables shared by the whole process, so the fixture clears them
// around each test. The tests of the bundled and the teacher's courses load drill files first and
// courses second, because a lesson is built from a drill that it names. Files for the other
// courses are written to temporary folders by this helper, which also creates the folders needed.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // loader opens it.
    std::ofstream(path) << text;
}

// Three items, so that a lesson can choose two of them and a wrong item name can be answered with
// the full list, in this order.
const char* const kOwnDrill = R"(engine = "name"
name.en = "Thirds"
[play]
style = "melodic"
[[item]]
key = "minor"
label.en = "Minor third"
notes = [0, 3]
[[item]]
key = "major"
label.en = "Major third"
notes = [0, 4]
[[item]]
key = "fourth"
label.en = "Fourth"
notes = [0, 5]
)";

std::string teacherCourse(const std::string& lesson) {
    return "name.en = \"Our class\"\n[[track]]\nkey = \"t\"\nname.en = \"Week 1\"\n" + lesson;
}

// A new fixture is built for each test, so the data folder is ready before SetUp and outlives
// TearDown. The simulated platform must be reset with the drill folder before a test loads
// anything.
class CourseLoader : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::sim::Config config;
        config.desktop.drillFolder = std::string(ZULTRA_SOURCE_DIR) + "/data/drills";
        platform::sim::reset(config);
        // Clears what an earlier test in the same process may have loaded, so counts and indexes
        // start afresh.
        drills::resetDrills();
    }
    void TearDown() override { drills::resetDrills(); }
    fs::path teacher() const { return fs::path(data.path()) / "zultra" / "courses"; }

    testsupport::XdgHome data{"XDG_DATA_HOME", "data"};
};

TEST_F(CourseLoader, TheBundledCourseLoadsWholeWithTheShippedDrills) {
    ASSERT_TRUE(drills::loadDrillFiles().faults.empty());
    // Taken between the two loads, this count is the index where the first lesson must appear.
    const int menuDrills = drills::drillCount();
    const drills::LoadReport report = drills::loadCourseFiles();
    ASSERT_EQ(report.faults, std::vector<std::string>{});
    ASSERT_EQ(drills::courses().size(), 1u);
    const drills::Course& c = drills::courses()[0];
    EXPECT_TRUE(c.bundled);
    int lessons = 0;
    for (const drills::Track& t : c.tracks) {
        EXPECT_FALSE(t.name.fr.empty());
        for (const drills::Lesson& l : t.lessons) {
            ++lessons;
            EXPECT_FALSE(l.name.fr.empty()) << l.drillId;
            const int index = drills::drillIndex(l.drillId);
            // Also catches an unknown id, whose index is negative, before drillAt is called with
            // it.
            ASSERT_GE(index, menuDrills) << l.drillId << ": lessons come after the menu's drills";
            EXPECT_TRUE(drills::drillAt(index).lesson);
        }
    }
    // A lower bound, so the bundled course can gain lessons without a change here.
    EXPECT_GE(lessons, 38);
    EXPECT_EQ(drills::firstLessonIndex(), menuDrills);
    // The first lesson: two intervals, upwards, under its own id.
    const drills::Lesson& first = c.tracks[0].lessons[0];
    EXPECT_EQ(first.name.en, "Major second or major third, ascending");
    EXPECT_TRUE(first.listenFirst);
    EXPECT_EQ(first.pass.answers, 20);
    EXPECT_EQ(first.pass.percent, 85);
    // The lesson has a drill under its own id, holding just the items it asks: {0, 2} is a major
    // second and {0, 4} a major third.
    const drills::DrillFile& drill = *drills::drillAt(drills::drillIndex(first.drillId)).file;
    EXPECT_EQ(drill.id, "ear-training.seconds-thirds-up");
    ASSERT_EQ(drill.items.size(), 2u);
    EXPECT_EQ(drill.items[0].notes, (std::vector<int>{0, 2}));
    EXPECT_EQ(drill.items[1].notes, (std::vector<int>{0, 4}));
    EXPECT_EQ(drill.direction, drills::Direction::Up);
    // The last lesson of the progressions: a drill of the course's own, seventh chords.
    const drills::Track& keys = c.tracks[3];
    EXPECT_EQ(keys.lessons.back().name.en, "Seventh chords in a progression");
}

// Each reading lesson takes its staff from its drill file: the course has no keys for them.
TEST_F(CourseLoader, TheBundledReadingTrackWritesEachLessonOnItsOwnStaff) {
    ASSERT_TRUE(drills::loadDrillFiles().faults.empty());
    ASSERT_EQ(drills::loadCourseFiles().faults, std::vector<std::string>{});
    const drills::Track& reading = drills::courses().at(0).tracks.back();
    EXPECT_EQ(reading.name.en, "Reading");
    EXPECT_EQ(reading.name.fr, "Lecture");
    // Lowest and highest are MIDI notes: 60 to 67 runs from middle C to the G above it, and 53 to
    // 77 from F3 to F5.
    struct Case {
        const char* id;
        drills::ReadClef clef;
        int lowest, highest;
        bool accidentals, keySignatures;
        std::size_t items;
        int answers;
    };
    // The rows follow the order of the lessons in the track, because they are compared index by
    // index.
    const std::vector<Case> cases = {
        {"ear-training.treble-c-to-g", drills::ReadClef::Treble, 60, 67, false, false, 1, 30},
        {"ear-training.bass-notes", drills::ReadClef::Bass, 53, 64, false, false, 1, 30},
        {"ear-training.both-clefs", drills::ReadClef::Both, 53, 77, false, false, 1, 30},
        {"ear-training.sharps-flats", drills::ReadClef::Treble, 60, 77, true, false, 1, 30},
        {"ear-training.key-signatures", drills::ReadClef::Treble, 60, 77, false, true, 1, 30},
        {"ear-training.staff-intervals", drills::ReadClef::Treble, 60, 77, false, false, 12, 20},
        {"ear-training.staff-chords", drills::ReadClef::Treble, 60, 77, true, false, 5, 20},
    };
    // The loop indexes both lists with one counter, so unequal lengths must end the test here.
    ASSERT_EQ(reading.lessons.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const drills::Lesson& lesson = reading.lessons[i];
        EXPECT_EQ(lesson.drillId, c.id);
        EXPECT_FALSE(lesson.listenFirst) << c.id << ": reading is silent";
        EXPECT_EQ(lesson.pass.answers, c.answers) << c.id;
        const drills::DrillFile& d = *drills::drillAt(drills::drillIndex(c.id)).file;
        EXPECT_EQ(d.engine, drills::Engine::Read) << c.id;
        EXPECT_EQ(d.readClef, c.clef) << c.id;
        EXPECT_EQ(d.readLowest, c.lowest) << c.id;
        EXPECT_EQ(d.readHighest, c.highest) << c.id;
        EXPECT_EQ(d.readAccidentals, c.accidentals) << c.id;
        EXPECT_EQ(d.readKeySignatures, c.keySignatures) << c.id;
        EXPECT_EQ(d.items.size(), c.items) << c.id;
    }
}

// One sound course and three faulty ones share a folder. The sound one draws on both sources of
// drills: "thirds" lies beside it, while "more-chords" comes from the drill files loaded before.
TEST_F(CourseLoader, ATeachersCourseShowsBesideTheBundledOneAndAFaultySkipsTheFileAlone) {
    ASSERT_TRUE(drills::loadDrillFiles().faults.empty());
    write(teacher() / "thirds.drill", kOwnDrill);
    write(teacher() / "class.course",
          teacherCourse("[[track.lesson]]\nkey = \"a\"\nname.en = \"Thirds\"\ndrill = "
                        "\"thirds\"\nitems = [\"minor\", \"major\"]\ndirection = \"down\"\n"
                        "[[track.lesson]]\nkey = \"b\"\nname.en = \"Sus\"\ndrill = "
                        "\"more-chords\"\nitems = [\"sus2\", \"sus4\"]\n"));
    write(teacher() / "broken.course",
          teacherCourse("[[track.lesson]]\nkey = \"a\"\nname.en = \"A\"\ndrill = \"thirds\"\n"
                        "items = [\"minor\", \"tenth\"]\n"));
    write(teacher() / "missing.course",
          teacherCourse("[[track.lesson]]\nkey = \"a\"\nname.en = \"A\"\ndrill = \"nothing\"\n"));
    write(teacher() / "classic.course",
          teacherCourse("[[track.lesson]]\nkey = \"a\"\nname.en = \"A\"\ndrill = "
                        "\"melodic-intervals\"\n"));
    const drills::LoadReport report = drills::loadCourseFiles();
    const std::string folder = teacher().string();
    // The faults come in order of file name, not in the order the files were written: broken,
    // classic, missing.
    EXPECT_EQ(report.faults,
              (std::vector<std::string>{
                  folder + "/broken.course: line 9: drill \"thirds\" has no item \"tenth\" (its "
                           "items: minor, major, fourth)",
                  folder + "/classic.course: line 8: \"melodic-intervals\" is a drill the "
                           "program has built in, without a drill file; a lesson takes a drill "
                           "file",
                  folder + "/missing.course: line 8: no drill \"nothing\": no file "
                           "\"nothing.drill\" beside the course and no drill file of that name "
                           "loaded",
              }));
    // The bundled course comes first, and none of the three faulty files leaves a course behind.
    ASSERT_EQ(drills::courses().size(), 2u);
    EXPECT_TRUE(drills::courses()[0].bundled);
    const drills::Course& mine = drills::courses()[1];
    EXPECT_FALSE(mine.bundled);
    EXPECT_EQ(mine.name.en, "Our class");
    const drills::DrillFile& a = *drills::drillAt(drills::drillIndex("class.a")).file;
    // The lesson's settings override the drill's: two of three items remain, and the direction is
    // down although the drill file sets none. The group shown is the track's name.
    EXPECT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.direction, drills::Direction::Down);
    EXPECT_EQ(a.group.en, "Week 1");
    EXPECT_EQ(drills::drillAt(drills::drillIndex("class.b")).file->items[1].key, "sus4");
    // The fault is in the lesson's items, yet the index shows that the lesson was not added even
    // in part.
    EXPECT_LT(drills::drillIndex("broken.a"), 0) << "a course with a fault adds no lesson";
}

// Nothing is loaded beforehand, so the course list holds only the assigned files. The drill beside
// the course is enough for its lesson.
TEST_F(CourseLoader, FilesSetAsWorkComeMarkedWithTheirDueDateOnce) {
    testsupport::TempDir folder{"assignments"};
    const fs::path course = fs::path(folder.path()) / "week-2.course";
    write(fs::path(folder.path()) / "thirds.drill", kOwnDrill);
    write(course,
          "name.en = \"Week 2\"\ndue = 2027-03-01\n[[track]]\nkey = \"t\"\nname.en = "
          "\"T\"\n[[track.lesson]]\nkey = \"a\"\nname.en = \"A\"\ndrill = \"thirds\"\n");
    const fs::path lesson = fs::path(folder.path()) / "thirds.drill";
    EXPECT_EQ(drills::addAssignedFile(course.string()).loaded, 1);
    // Remembered so that the next addition can be shown to append its lesson instead of shifting
    // this one.
    const int first = drills::drillIndex("week-2.a");
    // A single drill file becomes a course of one lesson. Its file name serves as both course and
    // lesson key, giving "thirds.thirds", and the due date comes from the argument.
    EXPECT_EQ(drills::addAssignedFile(lesson.string(), "2027-03-08").loaded, 1);
    EXPECT_EQ(drills::drillIndex("week-2.a"), first)
        << "work set during a session moves no running lesson";
    // The same path again loads nothing, and the list checked next still has two courses.
    EXPECT_EQ(drills::addAssignedFile(course.string()).loaded, 0) << "not twice";
    ASSERT_EQ(drills::courses().size(), 2u);
    EXPECT_TRUE(drills::courses()[0].assigned);
    EXPECT_EQ(drills::courses()[0].due, "2027-03-01");
    EXPECT_EQ(drills::courses()[1].due, "2027-03-08");
    EXPECT_EQ(drills::courses()[1].tracks[0].lessons[0].drillId, "thirds.thirds");
    EXPECT_GE(drills::drillIndex("week-2.a"), 0);
}

}  // namespace
