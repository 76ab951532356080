// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The course-file reader. Like the drill files, a course is written by hand: every fault is named
// with its line, and a key the format does not know is a fault rather than a setting lost.
// Whether each lesson's drill and items exist is checked where the drills are known (the loader).
#include "drills/course_file.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "drills/drill_file_parts.h"
#include "platform/structured_text.h"

namespace drills {
namespace {

using platform::TextEntry;
using platform::TextValue;

// Turns the text of a course into a CourseFile, working down from the root of the parsed text to
// its tracks and their lessons. readCourseText parses and calls readCourse, which hands a track's
// table to readTrack, which hands a lesson's table to readLesson; the small readers before them
// check one entry and give its value. The first fault throws Fault from whatever depth it is found
// at, and readCourseText turns it into a result with ok false. The pass rule travels down as a
// default that a lower level may change in part, while the lesson count and lesson keys are shared
// by a course's tracks.
constexpr std::size_t kMaxNameLength = 60;
// Counted over the whole course, not per track.
constexpr int kMaxLessons = 200;

using file_parts::allowOnly;
using file_parts::entry;
using file_parts::fail;
using file_parts::Fault;
using file_parts::isKey;
using file_parts::quoted;
using file_parts::text;

Texts texts(const TextEntry& e) {
    return file_parts::texts(e, "", kMaxNameLength);
}

int integer(const TextEntry& e, const std::string& name, int lowest, int highest) {
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    if (e.value.kind != TextValue::Kind::Integer)
        fail(e.line, quoted(name) + " must be a whole number, " + range);
    // The range is tested on the value as parsed, before the cast to int below, so a number too
    // large for int is refused rather than cut short.
    if (e.value.integer < lowest || e.value.integer > highest)
        fail(e.line,
             quoted(name) + " is " + std::to_string(e.value.integer) + "; it must be " + range);
    return static_cast<int>(e.value.integer);
}

// The result is a number that readLesson casts straight to an enum.
int choice(const TextEntry& e, const std::vector<std::string>& words) {
    return file_parts::choice(e, e.key, words);
}

// A key of the file's own: lower-case letters, digits and hyphens, as the history keeps it.
std::string keyOf(const TextValue& table, const std::string& what) {
    const TextEntry* key = entry(table, "key");
    if (!key)
        fail(table.line, what + " has no \"key\", its name in the history, like key = \"" +
                             (what == "[[track]]" ? "intervals" : "seconds-up") + "\"");
    const std::string value = text(*key, "key");
    if (!isKey(value))
        fail(key->line,
             "key " + quoted(value) + " may hold only lower-case letters, digits and hyphens");
    return value;
}

// `rule` comes in holding the inherited values and only the entries present replace them. With a
// course rule of answers 20 and percent 85, a lesson's pass = { percent = 90 } gives 20 and 90.
PassRule passRule(const TextEntry& e, PassRule rule) {
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line,
             "\"pass\" must give answers and percent, like pass = { answers = 20, percent = 85 }");
    allowOnly(e.value, {"answers", "percent"}, "pass");
    if (const TextEntry* answers = entry(e.value, "answers"))
        rule.answers = integer(*answers, "pass.answers", 5, 200);
    if (const TextEntry* percent = entry(e.value, "percent"))
        rule.percent = integer(*percent, "pass.percent", 50, 100);
    return rule;
}

// "2027-02-01", written as a text or as a TOML date.
std::string dateOf(const TextEntry& e) {
    const std::string form = "\"due\" must be a date, like due = 2027-02-01";
    // The kind only makes the value a candidate; the shape check below decides whether it is a
    // date.
    if (e.value.kind != TextValue::Kind::Text && e.value.kind != TextValue::Kind::Other)
        fail(e.line, form);
    const std::string& d = e.value.text;
    auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (d[i] < '0' || d[i] > '9')
                return false;
        return true;
    };
    // The length is tested first because the tests after it index up to d[9]. Once the shape
    // holds, the two std::stoi calls get exactly two digits and cannot throw.
    if (d.size() != 10 || !digits(0, 4) || d[4] != '-' || !digits(5, 2) || d[7] != '-' ||
        !digits(8, 2))
        fail(e.line, form);
    const int month = std::stoi(d.substr(5, 2));
    const int day = std::stoi(d.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31)
        fail(e.line, quoted(d) + " is not a date of the calendar");
    return d;
}

// The order of reading matters in two places: the key comes first so that later faults can name
// the lesson, and the style comes before the direction, whose check depends on it.
CourseLesson readLesson(const TextValue& table, const PassRule& defaults) {
    allowOnly(table,
              {"key", "name", "drill", "items", "direction", "style", "listen_first", "pass"},
              "[[track.lesson]]");
    CourseLesson lesson;
    lesson.line = table.line;
    lesson.key = keyOf(table, "[[track.lesson]]");
    const TextEntry* name = entry(table, "name");
    if (!name)
        fail(table.line, "lesson " + quoted(lesson.key) + " has no name: name.en = \"...\"");
    lesson.name = texts(*name);
    const TextEntry* drill = entry(table, "drill");
    if (!drill)
        fail(table.line, "lesson " + quoted(lesson.key) +
                             " names no drill: drill = \"...\", a drill file's name");
    lesson.drill = text(*drill, "drill");
    // Kept apart from the lesson's own line, so that the loader can point at the drill entry when
    // no such drill is found.
    lesson.drillLine = drill->line;
    if (!isKey(lesson.drill))
        fail(drill->line,
             "drill " + quoted(lesson.drill) + " is not a drill file's name (without \".drill\")");
    if (const TextEntry* items = entry(table, "items")) {
        const std::string form =
            "\"items\" must list item keys, like [\"major-2nd\", \"major-3rd\"]";
        if (items->value.kind != TextValue::Kind::List || items->value.items.empty())
            fail(items->line, form);
        // items and itemLines grow together: itemLines[i] is the line of items[i], and the loader
        // relies on this to name the line of an item the drill lacks.
        for (const TextValue& v : items->value.items) {
            if (v.kind != TextValue::Kind::Text)
                fail(v.line, form);
            if (std::find(lesson.items.begin(), lesson.items.end(), v.text) != lesson.items.end())
                fail(v.line, "item " + quoted(v.text) + " is listed twice");
            lesson.items.push_back(v.text);
            lesson.itemLines.push_back(v.line);
        }
        // Repeats were refused above, so two entries here are two different items.
        if (lesson.items.size() < 2)
            fail(items->line, "a lesson asks at least two items");
    }
    // The number from choice becomes the enumerator directly, so the words must stay in the order
    // of Playing's values. The same holds for Direction below.
    if (const TextEntry* style = entry(table, "style")) {
        lesson.setsStyle = true;
        lesson.style =
            static_cast<Playing>(choice(*style, {"melodic", "harmonic", "arpeggio-block"}));
    }
    if (const TextEntry* direction = entry(table, "direction")) {
        lesson.setsDirection = true;
        lesson.direction = static_cast<Direction>(choice(*direction, {"up", "down", "both"}));
        // Only a style set in this lesson can be judged here: style = "harmonic" with a direction
        // fails at once. Without a style the playing is the drill's own, which lessonDrill checks
        // later.
        if (lesson.setsStyle && lesson.style != Playing::Melodic)
            fail(direction->line, "\"direction\" is for melodic playing only");
    }
    if (const TextEntry* listen = entry(table, "listen_first")) {
        if (listen->value.kind != TextValue::Kind::Boolean)
            fail(listen->line, "\"listen_first\" must be true or false");
        lesson.listenFirst = listen->value.boolean;
    }
    // A lesson without a pass entry takes the course's rule whole.
    lesson.pass = defaults;
    if (const TextEntry* pass = entry(table, "pass"))
        lesson.pass = passRule(*pass, defaults);
    return lesson;
}

// lessonCount and lessonKeys belong to readCourse and carry on from one track to the next. Lesson
// keys must differ across the whole course because lessonDrillId leaves the track out:
// "seconds-up" in two tracks would give one drill id twice.
CourseTrack readTrack(const TextValue& table, const PassRule& defaults, int& lessonCount,
                      std::vector<std::pair<std::string, int>>& lessonKeys) {
    allowOnly(table, {"key", "name", "lesson"}, "[[track]]");
    CourseTrack track;
    track.key = keyOf(table, "[[track]]");
    const TextEntry* name = entry(table, "name");
    if (!name)
        fail(table.line, "track " + quoted(track.key) + " has no name: name.en = \"...\"");
    track.name = texts(*name);
    const TextEntry* lessons = entry(table, "lesson");
    if (!lessons)
        fail(table.line, "track " + quoted(track.key) +
                             " has no lessons: add sections headed [[track.lesson]]");
    // A section headed [track.lesson], with single brackets, is a table and not a list in TOML,
    // and ends here.
    if (lessons->value.kind != TextValue::Kind::List)
        fail(lessons->line, "write each lesson as a section of its own headed [[track.lesson]]");
    for (const TextValue& l : lessons->value.items) {
        if (l.kind != TextValue::Kind::Table)
            fail(l.line, "write each lesson as a section of its own headed [[track.lesson]]");
        // Counts before comparing: the 200th lesson passes and the 201st fails on its own line.
        if (++lessonCount > kMaxLessons)
            fail(l.line, "a course has at most " + std::to_string(kMaxLessons) + " lessons");
        CourseLesson lesson = readLesson(l, defaults);
        for (const auto& [key, line] : lessonKeys)
            if (key == lesson.key)
                fail(lesson.line, "lesson key " + quoted(key) + " is used twice (first on line " +
                                      std::to_string(line) + ")");
        lessonKeys.emplace_back(lesson.key, lesson.line);
        track.lessons.push_back(std::move(lesson));
    }
    return track;
}

CourseFile readCourse(const std::string& id, const TextValue& root) {
    if (!isKey(id))
        fail(0, "the file name " + quoted(id) +
                    " may hold only lower-case letters, digits and hyphens before \".course\"");
    allowOnly(root, {"name", "due", "pass", "track"}, "");
    CourseFile course;
    course.id = id;
    const TextEntry* name = entry(root, "name");
    if (!name)
        fail(0, "the file has no name: name.en = \"...\" (and name.fr = \"...\")");
    course.name = texts(*name);
    if (const TextEntry* due = entry(root, "due"))
        course.due = dateOf(*due);
    // Starts from PassRule's own defaults, so a course may give one of the two numbers or neither.
    PassRule defaults;
    if (const TextEntry* pass = entry(root, "pass"))
        defaults = passRule(*pass, defaults);
    const TextEntry* tracks = entry(root, "track");
    if (!tracks)
        fail(0, "the course has no tracks: add a section headed [[track]]");
    if (tracks->value.kind != TextValue::Kind::List)
        fail(tracks->line, "write each track as a section of its own headed [[track]]");
    int lessonCount = 0;
    std::vector<std::pair<std::string, int>> lessonKeys;
    // Track keys are compared only with each other, so a track and a lesson may share a key.
    std::vector<std::pair<std::string, int>> trackKeys;
    for (const TextValue& t : tracks->value.items) {
        if (t.kind != TextValue::Kind::Table)
            fail(t.line, "write each track as a section of its own headed [[track]]");
        // The track is read whole before its key is compared, so a fault in its lessons is
        // reported ahead of a repeated track key.
        CourseTrack track = readTrack(t, defaults, lessonCount, lessonKeys);
        for (const auto& [key, line] : trackKeys)
            if (key == track.key)
                fail(t.line, "track key " + quoted(key) + " is used twice (first on line " +
                                 std::to_string(line) + ")");
        trackKeys.emplace_back(track.key, t.line);
        course.tracks.push_back(std::move(track));
    }
    return course;
}

}  // namespace

// Faults come back in the result by two ways: the parser's own for text that is not well formed,
// and a caught Fault for content the format refuses. The course is assigned only after readCourse
// returns, so a failed result holds an empty course and not half of one.
CourseReadResult readCourseText(const std::string& id, const std::string& text) {
    CourseReadResult result;
    const platform::StructuredTextResult parsed = platform::parseStructuredText(text);
    if (!parsed.ok) {
        result.fault = DrillFault{parsed.faultLine, parsed.fault};
        return result;
    }
    try {
        result.course = readCourse(id, parsed.root);
        result.ok = true;
    } catch (const Fault& fault) {
        result.fault = DrillFault{fault.line, fault.reason};
    }
    return result;
}

// Course "ear-basics" and lesson "seconds-up" give "ear-basics.seconds-up". The practice history
// is kept under this id, so changing how it is formed would part lessons from their past answers.
std::string lessonDrillId(const std::string& courseId, const std::string& lessonKey) {
    return courseId + "." + lessonKey;
}

}  // namespace drills
