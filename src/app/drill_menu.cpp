// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drill_menu.h"

#include <algorithm>
#include <cstdio>

#include "course/course_window.h"
#include "drills/course_loader.h"
#include "drills/drill_loader.h"
#include "drills/drill_table.h"
#include "exercise/listening.h"
#include "exercise/review_session.h"
#include "exercise/session.h"
#include "history/assignments.h"
#include "history/class_folder.h"
#include "history/goal_dialog.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/drill_settings_dialog.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace app {

namespace {

// A name shows its "&" as it is, not as a mnemonic.
std::string menuText(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

platform::MenuItemTemplate item(int id, const std::string& text) {
    platform::MenuItemTemplate entry;
    entry.id = id;
    entry.text = menuText(text);
    return entry;
}

// What loadDrills found wrong in the course files, told after the drill files' faults.
std::vector<std::string> courseFaults;

// The work a teacher set in the class folder, beside the courses, marked as assigned. A file
// that cannot be read is told with the course files that cannot.
void addAssignments() {
    for (const history::Assignment& a :
         history::readAssignments(history::classFolderSettings().folder)) {
        char due[16] = "";
        if (a.hasDue)
            std::snprintf(due, sizeof due, "%04d-%02d-%02d", a.due.year, a.due.month, a.due.day);
        const drills::LoadReport report = drills::addAssignedFile(a.path, due);
        courseFaults.insert(courseFaults.end(), report.faults.begin(), report.faults.end());
    }
}

// The lessons of the courses come last in the table and start from the Course window only.
int menuDrills() {
    return std::min(drills::firstLessonIndex(), resources::kMaxMenuDrills);
}

}  // namespace

std::vector<platform::MenuItemTemplate> drillMenuItems() {
    std::vector<platform::MenuItemTemplate> items;
    for (int drill = 0; drill < drills::kClassicDrillCount; ++drill)
        items.push_back(item(resources::IDM_DRILL_FIRST + drill, drills::drillName(drill)));
    // The table keeps the drills of files by group: one submenu for each run of a group.
    for (int drill = drills::kClassicDrillCount; drill < menuDrills(); ++drill) {
        const std::string group = drills::drillGroup(drill);
        if (items.size() == static_cast<std::size_t>(drills::kClassicDrillCount)) {
            platform::MenuItemTemplate separator;
            separator.separator = true;
            items.push_back(separator);
        }
        if (items.back().items.empty() || items.back().text != menuText(group)) {
            platform::MenuItemTemplate popup;
            popup.text = menuText(group);
            items.push_back(popup);
        }
        std::vector<platform::MenuItemTemplate>& entries = items.back().items;
        const std::string name = drills::drillName(drill);
        entries.push_back(item(resources::IDM_DRILL_FIRST + drill, name));
        entries.push_back(item(
            resources::IDM_DRILL_SETTINGS_FIRST + drill,
            shell::formatText(resources::loadString(resources::IDS_DRILL_SETTINGS_FMT), {name})));
    }
    // Today's review asks the items of every drill above: it comes after them, with the course.
    platform::MenuItemTemplate separator;
    separator.separator = true;
    items.push_back(separator);
    items.push_back(item(resources::IDM_COURSE, ""));
    // A text of the program's own, whose "&" marks its mnemonic.
    items.back().text = resources::loadString(resources::IDS_COURSE_MENU);
    platform::MenuItemTemplate review;
    review.id = resources::IDM_REVIEW;
    review.text = resources::loadString(resources::IDS_REVIEW_MENU);
    items.push_back(review);
    return items;
}

std::vector<std::string> loadDrills() {
    const drills::LoadReport report = drills::loadDrillFiles();
    // Not by asking the sound system: that can wait on a stopped JACK client, and this runs
    // before a later start hands its files to the running copy.
    if (exercise::audioInputSetUp())
        (void)drills::addDrill(exercise::singTheNoteDrill());
    // A lesson may name any drill just loaded.
    course::resetCourseState();
    drills::resetCourses();
    courseFaults = drills::loadCourseFiles().faults;
    addAssignments();
    score::sizeCounters();
    resources::setDrillMenuItems(drillMenuItems);
    return report.faults;
}

void tellSkippedDrillFiles(const std::vector<std::string>& faults) {
    if (faults.empty())
        return;
    std::string text = resources::loadString(resources::IDS_DRILL_FILES_SKIPPED);
    for (const std::string& fault : faults)
        text += "\n" + fault;
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

void tellSkippedCourseFiles() {
    if (courseFaults.empty())
        return;
    std::string text = resources::loadString(resources::IDS_COURSE_FILES_SKIPPED);
    for (const std::string& fault : courseFaults)
        text += "\n" + fault;
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

bool drillCommand(platform::Hwnd hwnd, int id) {
    if (id == resources::IDM_COURSE) {
        course::showCourse();
        return true;
    }
    // The practice plan's commands: the review and the daily goal.
    if (id == resources::IDM_REVIEW) {
        exercise::startReview();
        return true;
    }
    if (id == resources::IDM_DAILY_GOAL) {
        history::dailyGoalCommand(hwnd);
        return true;
    }
    const int start = id - resources::IDM_DRILL_FIRST;
    if (start >= 0 && start < menuDrills()) {
        // A classic drill starts as its button starts it.
        if (drills::isClassic(start))
            platform::sendMessage(shell::pianoWindow,
                                  exercise::kStartCommandFirst + static_cast<unsigned>(start));
        else
            platform::sendMessage(shell::pianoWindow, exercise::EXM_START_DRILL,
                                  static_cast<platform::WParam>(start));
        return true;
    }
    const int settingsOf = id - resources::IDM_DRILL_SETTINGS_FIRST;
    if (settingsOf >= drills::kClassicDrillCount && settingsOf < menuDrills()) {
        (void)settings::runDrillSettings(hwnd, settingsOf);
        return true;
    }
    return false;
}

}  // namespace app
