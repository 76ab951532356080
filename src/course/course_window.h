// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Course window: a course's tracks and lessons, each open, passed with its figure, or
// locked, the lesson to do next, "Continue" that starts it and "Start" for the lesson chosen.
// Passing is read from the practice history, where each lesson keeps its answers under its own
// drill id; nothing of the course's progress is kept anywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drills/pass_rule.h"
#include "platform/types.h"

namespace course {

// Control ids of the window's controls.
enum : int {
    IDC_COURSE_LIST = 4350,  // the drop-down list of the courses
    IDC_COURSE_CONTINUE = 4351,
    IDC_COURSE_START = 4352,
};

// One line of the lessons' list: a track's heading (lesson -1) or a lesson.
struct LessonRow {
    int track = 0;
    int lesson = -1;
    drills::LessonState state = drills::LessonState::Locked;
    drills::LessonStanding standing;
    std::int64_t lastPractised = 0;
};

// A course's rows, read from the history; `next` the row of the lesson to do next, -1 for none.
struct CourseRows {
    std::vector<LessonRow> rows;
    int next = -1;
};
CourseRows readCourseRows(int course);

struct CourseView {
    platform::Hwnd window = 0;
    int course = 0;  // its index in drills::courses()
    CourseRows shown;
    int selected = -1;  // the row chosen by a click, -1 for none
    int firstRow = 0;   // the first row shown: the list scrolls
};
extern CourseView view;

void resetCourseState();

// Drills > Course...: opens the window, or brings it forward read again.
void showCourse();
// The window, when open, reads the history again once the running message is done (a session
// just ended).
void refreshCourse();

// Starts a lesson of the window's course; false, after telling why when it is locked, when it
// does not start.
bool startLesson(int course, const LessonRow& row);
// Closes the window if open (the program closes).
void closeCourse();
// "Continue": starts the lesson to do next; false when there is none.
bool continueCourse();

platform::LResult COURSEWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                platform::LParam lParam);

}  // namespace course
