// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the course files and makes each lesson a drill of the drill table: the bundled course
// (/usr/share/zultra/course, or data/course beside a build: the folder beside the shipped
// drills), then a teacher's in $XDG_DATA_HOME/zultra/courses, then the files a class folder hands
// over. A lesson names a drill file of its course's folder or a drill already loaded, and takes
// the drill with the lesson's items, direction and style, under the lesson's own id, so that its
// answers are its own in the history. A file with a fault is skipped; the others load.
#pragma once

#include <string>
#include <vector>

#include "drills/course_file.h"
#include "drills/drill_loader.h"

namespace drills {

struct Lesson {
    std::string drillId;  // "<course>.<lesson>": look its index up with drillIndex
    Texts name;
    PassRule pass;
    bool listenFirst = false;
};

struct Track {
    Texts name;
    std::vector<Lesson> lessons;
};

struct Course {
    std::string id;
    std::string path;
    Texts name;
    bool bundled = false;   // the course that comes with the program
    bool assigned = false;  // set work from a class folder
    std::string due;        // "YYYY-MM-DD", or empty
    std::vector<Track> tracks;
};

// The courses loaded, the bundled one first.
const std::vector<Course>& courses();

// The folders read, in order: the bundled course's and the teacher's.
std::vector<std::string> courseFolders();

// Reads every "*.course" file of the folders. Call once, after loadDrillFiles (a lesson may name
// a drill it loaded) and before the Course window opens.
LoadReport loadCourseFiles();

// A course file (".course") or a single lesson (".drill", a one-lesson course of its own) that a
// teacher set as work, shown in the Course window marked as assigned, with the due date the
// course file gives or, when it gives none, `due` ("YYYY-MM-DD" or empty). A file already added
// is not added again. The faults, if any, come back as loadCourseFiles gives them.
LoadReport addAssignedFile(const std::string& path, const std::string& due = "");

// Back to no course (tests start the program many times in one process).
void resetCourses();

}  // namespace drills
