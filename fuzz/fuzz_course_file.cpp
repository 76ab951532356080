// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The course-file reader on any text. A file it accepts must hold tracks of lessons as the format
// promises (keys the history can keep, each once; rules in their ranges; a date when one is
// given); a file it refuses must name a line of the text, or none, and a reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "drills/course_file.h"

namespace {

void require(bool promise) {
    if (!promise)
        std::abort();
}

bool isKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const drills::CourseReadResult read = drills::readCourseText("fuzz", text);
    if (!read.ok) {
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        require(read.fault.line >= 0 && read.fault.line <= lines);
        require(!read.fault.reason.empty());
        return 0;
    }
    const drills::CourseFile& c = read.course;
    require(c.id == "fuzz" && !c.name.en.empty() && !c.tracks.empty());
    require(c.due.empty() || (c.due.size() == 10 && c.due[4] == '-' && c.due[7] == '-'));
    std::set<std::string> tracks, lessons;
    for (const drills::CourseTrack& t : c.tracks) {
        require(isKey(t.key) && tracks.insert(t.key).second && !t.name.en.empty());
        require(!t.lessons.empty());
        for (const drills::CourseLesson& l : t.lessons) {
            require(isKey(l.key) && lessons.insert(l.key).second && !l.name.en.empty());
            require(isKey(l.drill));
            require(l.items.empty() || l.items.size() >= 2);
            require(l.items.size() == l.itemLines.size());
            require(std::set<std::string>(l.items.begin(), l.items.end()).size() == l.items.size());
            require(l.pass.answers >= 5 && l.pass.answers <= 200);
            require(l.pass.percent >= 50 && l.pass.percent <= 100);
            require(!(l.setsDirection && l.setsStyle && l.style != drills::Playing::Melodic));
        }
    }
    return 0;
}
