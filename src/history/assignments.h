// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The assignments a teacher puts in the class folder's "assignments" folder: course files
// (.course) and lesson files (.drill), each perhaps with a due date. A course file gives it by
// its top-level key `due = 2027-02-01` (a date, or the same in quotes); a lesson file, whose
// reader allows no key of the kind, by the same line as a comment, `# due = 2027-02-01`.
#pragma once

#include <string>
#include <vector>

namespace history {

struct DueDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const DueDate& o) const {
        return year == o.year && month == o.month && day == o.day;
    }
};

struct Assignment {
    std::string path;  // the file
    std::string id;    // its name without the extension: the drill's id in the history
    bool course = false;
    bool hasDue = false;
    DueDate due;
};

// Pure: "YYYY-MM-DD" with a real day of the calendar (29 February in leap years only), or the
// same followed by a time ("2027-02-01T18:00", "2027-02-01 18:00:00"), whose time is not kept.
bool parseDueDate(const std::string& text, DueDate& due);
// Pure: the due date a file's text gives, by its top-level key "due" or, failing that, a comment
// line "# due = ..." ("# due: ..." too); false when it gives none or one that is no date (the
// file is still an assignment).
bool dueDateOf(const std::string& fileText, DueDate& due);
// The assignments of a class folder: its course files, then its lesson files, each by file name;
// none when it has no "assignments" folder.
std::vector<Assignment> readAssignments(const std::string& classFolder);

}  // namespace history
