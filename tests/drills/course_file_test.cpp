// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The course-file reader: what a course says, and each fault with its line.
#include <gtest/gtest.h>

#include <string>

#include "drills/course_file.h"

namespace {

// Passes course texts to the reader and checks either the course it builds or the fault it
// reports. This text is the good one: the first test reads its tracks, lessons and pass rules, and
// the second reuses it to show that a bad course name is refused by itself. Faulty texts sit in a
// table with the expected line and reason, and no files are involved, since the reader takes the
// course's name and text as arguments.
const char* const kCourse = R"(name.en = "Class"
name.fr = "Classe"
due = 2027-02-01
pass = { answers = 10, percent = 90 }

[[track]]
key = "intervals"
name.en = "Intervals"

[[track.lesson]]
key = "up"
name.en = "Up"
drill = "intervals"
items = ["major-2nd", "major-3rd"]
direction = "up"
listen_first = true

[[track.lesson]]
key = "together"
name.en = "Together"
drill = "intervals"
style = "harmonic"
pass.answers = 30
)";

// Pass rules are inherited value by value. The course asks for 10 answers at 90 percent; the first
// lesson takes both, while the second replaces only the count and ends with 30 at 90.
TEST(CourseFile, ReadsTracksOfLessonsWithTheirSettingsAndPassRules) {
    const drills::CourseReadResult r = drills::readCourseText("class", kCourse);
    // Stops here on a fault and prints it, since the checks below index into tracks and lessons
    // that would not exist.
    ASSERT_TRUE(r.ok) << r.fault.line << ": " << r.fault.reason;
    EXPECT_EQ(r.course.name.fr, "Classe");
    EXPECT_EQ(r.course.due, "2027-02-01");
    ASSERT_EQ(r.course.tracks.size(), 1u);
    const auto& lessons = r.course.tracks[0].lessons;
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].items, (std::vector<std::string>{"major-2nd", "major-3rd"}));
    EXPECT_TRUE(lessons[0].setsDirection);
    EXPECT_TRUE(lessons[0].listenFirst);
    EXPECT_EQ(lessons[0].pass.answers, 10) << "the course's rule";
    EXPECT_EQ(lessons[0].pass.percent, 90);
    EXPECT_EQ(lessons[1].style, drills::Playing::Harmonic);
    EXPECT_FALSE(lessons[1].listenFirst);
    EXPECT_EQ(lessons[1].pass.answers, 30) << "its own count";
    EXPECT_EQ(lessons[1].pass.percent, 90) << "the course's share";
    EXPECT_EQ(drills::lessonDrillId("class", "up"), "class.up");
}

TEST(CourseFile, NamesEachFaultWithItsLine) {
    const std::string lesson = "[[track]]\nkey = \"t\"\nname.en = \"T\"\n[[track.lesson]]\n";
    struct Case {
        std::string text;
        int line;
        std::string reason;
    };
    // A fault in one value carries that value's line, a fault of a whole section carries its
    // header's line, and something absent from the whole file carries 0. The lone [[track]] also
    // shows an order: the missing file name is reported before anything about the track.
    const Case cases[] = {
        {"name.en = \"C\"\n[[track]]\nkey = \"t\"\nname.en = \"T\"\n", 2,
         "track \"t\" has no lessons: add sections headed [[track.lesson]]"},
        {"name.en = \"C\"\ncolour = \"red\"\n", 2,
         "unknown key \"colour\" at the top of the file (allowed: name, due, pass, track)"},
        {"name.en = \"C\"\n", 0, "the course has no tracks: add a section headed [[track]]"},
        {"[[track]]\n", 0, "the file has no name: name.en = \"...\" (and name.fr = \"...\")"},
        {"name.en = \"C\"\n" + lesson + "key = \"a\"\nname.en = \"A\"\n", 5,
         "lesson \"a\" names no drill: drill = \"...\", a drill file's name"},
        {"name.en = \"C\"\n" + lesson + "key = \"a\"\nname.en = \"A\"\ndrill = \"x\"\n" +
             "[[track.lesson]]\nkey = \"a\"\nname.en = \"B\"\ndrill = \"x\"\n",
         9, "lesson key \"a\" is used twice (first on line 5)"},
        {"name.en = \"C\"\n" + lesson + "key = \"a\"\nname.en = \"A\"\ndrill = \"x\"\n" +
             "pass = { answers = 3 }\n",
         9, "\"pass.answers\" is 3; it must be 5 to 200"},
        {"name.en = \"C\"\n" + lesson + "key = \"a\"\nname.en = \"A\"\ndrill = \"x\"\n" +
             "style = \"harmonic\"\ndirection = \"down\"\n",
         10, "\"direction\" is for melodic playing only"},
        {"name.en = \"C\"\n" + lesson + "key = \"a\"\nname.en = \"A\"\ndrill = \"x\"\n" +
             "items = [\"m2\"]\n",
         9, "a lesson asks at least two items"},
        {"name.en = \"C\"\n" + lesson + "key = \"A\"\n", 6,
         "key \"A\" may hold only lower-case letters, digits and hyphens"},
        {"name.en = \"C\"\ndue = \"next week\"\n", 2,
         "\"due\" must be a date, like due = 2027-02-01"},
        {"name.en = \"C\"\n[[track]\n", 2, ""},  // the parser's own words
    };
    for (const Case& c : cases) {
        const drills::CourseReadResult r = drills::readCourseText("c", c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.fault.line, c.line) << c.text;
        // An empty reason leaves the wording unchecked, so a syntax fault is held only to failing
        // on the right line.
        if (!c.reason.empty()) {
            EXPECT_EQ(r.fault.reason, c.reason) << c.text;
        }
    }
    // The same text reads well under the name "class", so only the name can cause this failure.
    EXPECT_FALSE(drills::readCourseText("My Course", kCourse).ok) << "a file name with capitals";
}

}  // namespace
