// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/assignments.h"

#include <cstdint>

#include "platform/program_files.h"
#include "platform/structured_text.h"

namespace history {

namespace {

// A course or lesson file is a page or two of text; a bigger one is no teacher's.
constexpr std::uint64_t kMaxAssignmentBytes = 1 << 20;

// Reads exactly `count` decimal digits from position `from`; a sign, a blank or the end of the
// text fails. The bounds are tested at each step, so a caller may pass a text of any length. On
// failure `value` holds whatever was read so far.
bool digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// `month` must be 1 to 12, since it indexes the table: the caller tests it first. 2000 and 2028
// are leap years, 1900 is not.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Cutting the suffix off by its length relies on the listed names ending in it. A file that cannot
// be read, or is over the limit, is still listed, just without a due date.
void addFolder(const std::string& folder, const std::string& suffix, bool course,
               std::vector<Assignment>& out) {
    for (const std::string& name : platform::listFolder(folder, suffix)) {
        Assignment a;
        a.path = folder + "/" + name;
        a.id = name.substr(0, name.size() - suffix.size());
        a.course = course;
        std::string text;
        if (platform::readRegularFile(a.path, kMaxAssignmentBytes, text) == platform::FileCheck::Ok)
            a.hasDue = dueDateOf(text, a.due);
        out.push_back(a);
    }
}

// The date of a line "# due = 2027-02-01" or "# due: 2027-02-01", blanks anywhere between;
// "" for any other line.
std::string commentedDue(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 3, "due") != 0)
        return "";
    // The next character that is no blank must be the sign, so "# due_date = ..." is not taken for
    // a due date.
    at = line.find_first_not_of(" \t", at + 3);
    if (at == std::string::npos || (line[at] != '=' && line[at] != ':'))
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos)
        return "";
    std::string date = line.substr(at);
    while (!date.empty() && (date.back() == '\r' || date.back() == ' ' || date.back() == '\t'))
        date.pop_back();
    return date;
}

}  // namespace

// `due` is written only on success; on false the caller's value stands.
bool parseDueDate(const std::string& text, DueDate& due) {
    DueDate d;
    if (!digits(text, 0, 4, d.year) || text.size() < 10 || text[4] != '-' ||
        !digits(text, 5, 2, d.month) || text[7] != '-' || !digits(text, 8, 2, d.day))
        return false;
    // A time may follow, after "T" or a blank, as TOML writes a date-time.
    if (text.size() > 10 && text[10] != 'T' && text[10] != 't' && text[10] != ' ')
        return false;
    // The month's range comes before daysInMonth, which would read outside its table for month 0
    // or 13.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return false;
    due = d;
    return true;
}

// A text that does not parse has no due date, even with a good comment line in it.
bool dueDateOf(const std::string& fileText, DueDate& due) {
    const platform::StructuredTextResult parsed = platform::parseStructuredText(fileText);
    if (!parsed.ok)
        return false;
    // The first top-level "due" decides alone: when its value is no date, the comment lines are
    // not tried.
    for (const platform::TextEntry& e : parsed.root.entries)
        if (e.key == "due")
            return (e.value.kind == platform::TextValue::Kind::Other ||
                    e.value.kind == platform::TextValue::Kind::Text) &&
                   parseDueDate(e.value.text, due);
    // Here too the first line that gives something decides, even if it is no date.
    for (std::size_t at = 0; at < fileText.size();) {
        std::size_t end = fileText.find('\n', at);
        if (end == std::string::npos)
            end = fileText.size();
        if (const std::string date = commentedDue(fileText.substr(at, end - at)); !date.empty())
            return parseDueDate(date, due);
        at = end + 1;
    }
    return false;
}

// Without the test for an empty folder the path would become "/assignments", at the root of the
// file system.
std::vector<Assignment> readAssignments(const std::string& classFolder) {
    std::vector<Assignment> out;
    if (classFolder.empty())
        return out;
    const std::string folder = classFolder + "/assignments";
    addFolder(folder, ".course", true, out);
    addFolder(folder, ".drill", false, out);
    return out;
}

}  // namespace history
