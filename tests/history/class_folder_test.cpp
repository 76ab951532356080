// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder's plain rules: a chosen name as a file's name, an assignment's due date, the
// assignments a teacher put in the folder, and the gradebook's columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "history/assignments.h"
#include "history/class_folder.h"
#include "platform/sim/sim.h"

namespace {

using history::DueDate;

TEST(ClassFolderName, IsMadeSafeForAFileName) {
    const struct {
        const char* chosen;
        const char* safe;
    } cases[] = {
        {"ann.b@school.org", "ann.b@school.org"},  // an e-mail address stays as it is
        {"Zoë Lefèvre", "Zoë Lefèvre"},
        {"../../etc/passwd", "_.._etc_passwd"},  // no way out of the folder
        {"..hidden", "hidden"},                  // no hidden file
        {" .Ann. ", "Ann"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there\nline", "tab_here_line"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(history::safeLearnerName(c.chosen), c.safe) << c.chosen;
    // Long names are cut between characters, never inside one.
    std::string long_;
    for (int i = 0; i < 60; ++i)
        long_ += "é";  // two bytes each
    const std::string cut = history::safeLearnerName("x" + long_);
    EXPECT_LE(cut.size(), 100u);
    EXPECT_EQ(cut.size() % 2, 1u);
    EXPECT_EQ(history::snapshotPath("/srv/class/", "../Ann"), "/srv/class/_Ann.sqlite");
}

TEST(DueDates, AreDaysOfTheCalendar) {
    const struct {
        const char* text;
        bool ok;
        DueDate due;
    } cases[] = {
        {"2027-02-01", true, {2027, 2, 1}},
        {"2027-02-01T18:00:00", true, {2027, 2, 1}},
        {"2027-02-01 18:00", true, {2027, 2, 1}},
        {"2028-02-29", true, {2028, 2, 29}},
        {"2000-02-29", true, {2000, 2, 29}},
        {"2027-02-29", false, {}},
        {"1900-02-29", false, {}},
        {"2027-04-31", false, {}},
        {"2027-13-01", false, {}},
        {"2027-00-10", false, {}},
        {"2027-1-5", false, {}},
        {"2027-02-01x", false, {}},
        {"01/02/2027", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        DueDate due{1, 1, 1};
        EXPECT_EQ(history::parseDueDate(c.text, due), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(due, c.due) << c.text;
        else
            EXPECT_EQ(due, (DueDate{1, 1, 1})) << c.text;  // left as it was
    }
    DueDate due;
    EXPECT_TRUE(history::dueDateOf("name.en = \"Seconds\"\ndue = 2027-03-15\n", due));
    EXPECT_EQ(due, (DueDate{2027, 3, 15}));
    EXPECT_TRUE(history::dueDateOf("due = \"2027-03-16\"\n", due));
    EXPECT_EQ(due, (DueDate{2027, 3, 16}));
    // A "due" inside a section is some other setting's; a file that is no TOML gives none.
    EXPECT_FALSE(history::dueDateOf("[play]\ndue = 2027-03-15\n", due));
    EXPECT_FALSE(history::dueDateOf("due = = 2027-03-15\n", due));
    EXPECT_FALSE(history::dueDateOf("due = 20270315\n", due));
    // A lesson file says it in a comment, which its drill reader passes over.
    EXPECT_TRUE(history::dueDateOf("# Seconds\n  #due: 2027-04-02 \r\nengine = \"name\"\n", due));
    EXPECT_EQ(due, (DueDate{2027, 4, 2}));
    EXPECT_TRUE(history::dueDateOf("engine = \"name\"\n# due = 2027-04-03\n", due));
    EXPECT_EQ(due, (DueDate{2027, 4, 3}));
    EXPECT_FALSE(history::dueDateOf("# due soon\n# overdue = 2027-04-03\n", due));
    EXPECT_FALSE(history::dueDateOf("# due = 2027-02-30\n", due));
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Assignments, AreTheCourseAndLessonFilesOfTheFolder) {
    platform::sim::reset();  // the files are read through the platform
    testsupport::TempDir dir{"assignments"};
    EXPECT_TRUE(history::readAssignments(dir.path()).empty());  // no assignments folder
    const std::string folder = dir.file("assignments");
    std::filesystem::create_directories(folder + "/older");
    writeFile(folder + "/seconds-and-thirds.drill", "# due = 2027-02-01\nengine = \"name\"\n");
    writeFile(folder + "/triads.drill", "engine = \"name\"\n");
    writeFile(folder + "/autumn.course", "due = \"2027-03-01\"\n");
    writeFile(folder + "/.seconds.drill.swp", "due = 2027-02-01\n");  // an editor's
    writeFile(folder + "/notes.txt", "due = 2027-02-01\n");
    writeFile(folder + "/older/fifths.drill", "due = 2027-02-01\n");
    writeFile(folder + "/broken.drill", "due = [\n");

    const std::vector<history::Assignment> found = history::readAssignments(dir.path());
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].id, "autumn");
    EXPECT_TRUE(found[0].course);
    EXPECT_TRUE(found[0].hasDue);
    EXPECT_EQ(found[0].due, (DueDate{2027, 3, 1}));
    EXPECT_EQ(found[1].id, "broken");  // still assigned: the Course window tells its fault
    EXPECT_FALSE(found[1].hasDue);
    EXPECT_EQ(found[2].id, "seconds-and-thirds");
    EXPECT_FALSE(found[2].course);
    EXPECT_EQ(found[2].path, folder + "/seconds-and-thirds.drill");
    EXPECT_TRUE(found[2].hasDue);
    EXPECT_EQ(found[2].due, (DueDate{2027, 2, 1}));
    EXPECT_EQ(found[3].id, "triads");
    EXPECT_FALSE(found[3].hasDue);
}

// An answer to a lesson of the course (or lesson file) of that name.
platform::AnswerRow answer(const std::string& course, bool right) {
    platform::AnswerRow r;
    r.drill = -1;
    r.drillId = course + ".first";
    r.firstTryRight = right;
    return r;
}

platform::AnswerRow drillAnswer(const std::string& drill) {
    platform::AnswerRow r = answer("", true);
    r.drillId = drill;
    return r;
}

TEST(Gradebook, OneRowPerLearnerAndOneColumnPerAssignment) {
    std::vector<history::Assignment> assignments(3);
    assignments[0].id = "seconds";
    assignments[1].id = "triads, inverted";  // a comma: quoted
    assignments[2].id = "cadences";
    std::vector<history::ClassLearner> learners = {
        {"ann@school.org",
         {answer("seconds", true), answer("seconds", true), answer("seconds", false),
          answer("triads, inverted", true), answer("melody", false)}},
        // The drill a lesson is made of, practised from the Drills menu: not the assignment.
        {"carl", {drillAnswer("seconds")}},
        {"bob \"the\" builder", {answer("seconds", true), answer("seconds", false)}},
        {"=HYPERLINK(\"x\")", {}},  // a formula-looking name stays text in a spreadsheet
    };
    EXPECT_EQ(history::gradebookCsv(learners, assignments),
              "Email address,seconds,\"triads, inverted\",cadences\r\n"
              "ann@school.org,67,100,\r\n"
              "carl,,,\r\n"
              "\"bob \"\"the\"\" builder\",50,,\r\n"
              "\"'=HYPERLINK(\"\"x\"\")\",,,\r\n");
    EXPECT_EQ(history::gradebookCsv({}, {}), "Email address\r\n");
    // Half up: 1 of 8 is 12.5 %.
    std::vector<platform::AnswerRow> eight(8, answer("seconds", false));
    eight[0].firstTryRight = true;
    EXPECT_EQ(history::assignmentResult(eight, assignments[0]), 13);
    EXPECT_EQ(history::assignmentResult(eight, assignments[2]), -1);
}

}  // namespace
