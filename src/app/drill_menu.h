// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Drills menu: every drill of the drill table by group, the classic five first, and the
// start-up step that loads the drill files into the table before the menu is made.
#pragma once

#include <string>
#include <vector>

#include "platform/templates.h"
#include "platform/types.h"

namespace app {

// The Drills popup's items in the program's language: the classic drills, then a submenu per
// group of the drill files with each drill and its "Settings..." item.
std::vector<platform::MenuItemTemplate> drillMenuItems();

// Loads the drill files, sizes the score counters to the table and gives the menu its items;
// the faults of the files skipped, one line each.
std::vector<std::string> loadDrills();
// "Some drill files were skipped:" and a line per fault, in one box; nothing without a fault.
void tellSkippedDrillFiles(const std::vector<std::string>& faults);
// The same for the course files that loadDrills read after the drills.
void tellSkippedCourseFiles();

// A command of the Drills menu: starts the drill, opens its settings or the Course window. False
// for any other id.
bool drillCommand(platform::Hwnd hwnd, int id);

}  // namespace app
