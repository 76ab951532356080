// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a course file says: tracks of ordered lessons, each a drill file with its settings and the
// rule that passes it. A course file is TOML like the drill files, so that a teacher who wrote a
// drill file can write a course, and each fault is named with its line.
#pragma once

#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/pass_rule.h"

namespace drills {

struct CourseLesson {
    std::string key;  // stable within the course: with the course's id, its drill id
    Texts name;
    std::string drill;               // a drill file beside the course, or a loaded drill's id
    std::vector<std::string> items;  // the drill's items asked; empty: every item
    bool setsDirection = false;
    Direction direction = Direction::Up;
    bool setsStyle = false;
    Playing style = Playing::Melodic;
    bool listenFirst = false;  // a new lesson first plays each item, named, three times
    PassRule pass;
    // Where the file says it, for the faults found when the drill is looked up.
    int line = 0;
    int drillLine = 0;
    std::vector<int> itemLines;
};

struct CourseTrack {
    std::string key;
    Texts name;
    std::vector<CourseLesson> lessons;
};

struct CourseFile {
    std::string id;  // the file's name without ".course"
    Texts name;
    std::string due;  // "YYYY-MM-DD" when the course is set work with a date; else empty
    std::vector<CourseTrack> tracks;
};

struct CourseReadResult {
    bool ok = false;
    CourseFile course;
    DrillFault fault;  // the first fault when !ok
};

// Reads a course file's text. `id` is the name it will be known by (the file name's stem).
CourseReadResult readCourseText(const std::string& id, const std::string& text);

// The drill id of a lesson: the course's id and the lesson's key, with a dot that no drill file's
// name holds, so that a lesson never takes the name of a drill.
std::string lessonDrillId(const std::string& courseId, const std::string& lessonKey);

}  // namespace drills
