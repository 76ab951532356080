// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/course_loader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drills/drill_table.h"
#include "platform/desktop_integration.h"
#include "platform/program_files.h"
#include "platform/system.h"

namespace drills {
namespace {

// Loads course files into a table and adds a drill for each of their lessons to the loaded drills.
// A file is read and parsed, each lesson's base drill is looked up, and a copy of it is changed as
// the lesson asks; the drills and the course are added only after that has worked for the whole
// file. A step that fails throws Fault, which loadCourseFiles and addAssignedFile catch for one
// file and turn into a line of their report. Lessons may name drills from the drill folders, so
// those must be loaded before the courses.
const char* const kCourseSuffix = ".course";
const char* const kDrillSuffix = ".drill";
// A course of two hundred lessons is still a few pages of text.
constexpr std::uint64_t kMaxCourseFileBytes = 256 * 1024;

// The one list of loaded courses, made at first use. Adding a course may move the others in
// memory, so references to its elements do not outlast a load.
std::vector<Course>& table() {
    static std::vector<Course> loaded;
    return loaded;
}

struct Fault {
    std::string path;
    int line;
    std::string reason;
};

// Being noreturn lets baseDrill end in a call to it without a return value.
[[noreturn]] void fail(const std::string& path, int line, std::string reason) {
    throw Fault{path, line, std::move(reason)};
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// An empty result means the file was read. The 256 kB in the text repeats kMaxCourseFileBytes, so
// the two must change together.
std::string readFault(platform::FileCheck check) {
    switch (check) {
        case platform::FileCheck::Ok:
            return {};
        case platform::FileCheck::Missing:
            return "the file is gone";
        case platform::FileCheck::NotRegular:
            return "not a regular file";
        case platform::FileCheck::TooLarge:
            return "the file is larger than 256 kB, which no course or drill file is";
        case platform::FileCheck::Unreadable:
            return "the file cannot be read";
    }
    // Reached only by a value outside the cases. The switch has no default, so a compiler can warn
    // when an enumerator is added without its text.
    return "the file cannot be read";
}

std::string readText(const std::string& path) {
    std::string text;
    if (const std::string fault =
            readFault(platform::readRegularFile(path, kMaxCourseFileBytes, text));
        !fault.empty())
        fail(path, 0, fault);
    return text;
}

// "/home/a/basics.course" gives "/home/a" and a bare "basics.course" gives ".". For a file in the
// root the result is empty, which still works because callers add "/" after it.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string stemOf(const std::string& path, const std::string& suffix) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name must be longer than the suffix, so a file called just ".course" keeps its name
    // instead of getting an empty id.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

DrillFile readDrillAt(const std::string& path, const std::string& id) {
    DrillReadResult read = readDrillText(id, readText(path));
    if (!read.ok)
        fail(path, read.fault.line, read.fault.reason);
    // The move is written out because returning a member of a local would otherwise copy it.
    return std::move(read.drill);
}

// The drill a lesson names: a drill file beside its course first, then a drill loaded from the
// drill folders.
DrillFile baseDrill(const std::string& coursePath, const CourseLesson& lesson,
                    std::map<std::string, DrillFile>& beside) {
    // `beside` holds the drill files already read for this course, so lessons sharing one read it
    // once. The return is a copy, which lessonDrill can change without touching the next lesson's
    // base.
    if (const auto found = beside.find(lesson.drill); found != beside.end())
        return found->second;
    const std::string path = folderOf(coursePath) + "/" + lesson.drill + kDrillSuffix;
    if (platform::fileExists(path))
        return beside.emplace(lesson.drill, readDrillAt(path, lesson.drill)).first->second;
    const int index = drillIndex(lesson.drill);
    // A loaded drill serves only if it came from a file and was not itself made for a lesson.
    if (index >= 0 && drillAt(index).file && !drillAt(index).lesson)
        return *drillAt(index).file;
    if (index >= 0 && isClassic(index))
        fail(coursePath, lesson.drillLine,
             quoted(lesson.drill) +
                 " is a drill the program has built in, without a drill file; a lesson takes a "
                 "drill file");
    fail(coursePath, lesson.drillLine,
         "no drill " + quoted(lesson.drill) + ": no file " + quoted(lesson.drill + kDrillSuffix) +
             " beside the course and no drill file of that name loaded");
}

// The lesson's drill: the base drill with the lesson's items, playing and name, under its own id.
DrillFile lessonDrill(const std::string& path, const CourseFile& course, const CourseTrack& track,
                      const CourseLesson& lesson, DrillFile drill) {
    const int at = lesson.line;
    if (!lesson.items.empty()) {
        if (drill.engine == Engine::Melody)
            fail(path, at,
                 "drill " + quoted(lesson.drill) + " plays melodies, which have no items");
        std::vector<DrillItem> items;
        std::vector<std::vector<std::string>> phrases;
        // Walks the drill's items, not the lesson's, so the drill's order is kept: from items a,
        // b, c a lesson listing c, a gets a, c. Phrases go by the same index and may be fewer than
        // the items, hence the test before copying one.
        for (std::size_t i = 0; i < drill.items.size(); ++i)
            if (std::find(lesson.items.begin(), lesson.items.end(), drill.items[i].key) !=
                lesson.items.end()) {
                items.push_back(drill.items[i]);
                if (i < drill.phrases.size())
                    phrases.push_back(drill.phrases[i]);
            }
        // The walk above passes over unknown keys silently; this one finds them. It needs the
        // drill's full item list, so drill.items is replaced only afterwards.
        for (std::size_t i = 0; i < lesson.items.size(); ++i) {
            const auto has = [&](const DrillItem& item) { return item.key == lesson.items[i]; };
            if (std::none_of(drill.items.begin(), drill.items.end(), has)) {
                std::string keys;
                for (const DrillItem& item : drill.items)
                    keys += (keys.empty() ? "" : ", ") + item.key;
                fail(path, lesson.itemLines[i],
                     "drill " + quoted(lesson.drill) + " has no item " + quoted(lesson.items[i]) +
                         " (its items: " + keys + ")");
            }
        }
        drill.items = std::move(items);
        drill.phrases = std::move(phrases);
    }
    if (lesson.setsStyle) {
        if (drill.engine != Engine::Name)
            fail(path, at,
                 "\"style\" is for a drill that names what you heard (engine = \"name\")");
        drill.playing = lesson.style;
        // A direction has a meaning only for melodic playing, so one left from the base drill is
        // put back to Up.
        if (drill.playing != Playing::Melodic)
            drill.direction = Direction::Up;
    }
    if (lesson.setsDirection) {
        // Tests the playing after the style was applied. On a harmonic drill, direction = "down"
        // fails alone but passes together with style = "melodic".
        if (drill.engine != Engine::Name || drill.playing != Playing::Melodic)
            fail(path, at,
                 "\"direction\" is for a drill played one note after another, and drill " +
                     quoted(lesson.drill) + " is not");
        drill.direction = lesson.direction;
    }
    drill.id = lessonDrillId(course.id, lesson.key);
    drill.name = lesson.name;
    drill.group = track.name;
    // The course sets what a lesson asks: it has no settings dialog to offer choices in.
    drill.offersChosenItems = false;
    drill.offersWeakItems = false;
    drill.offersDirection = false;
    return drill;
}

// Either match counts: two files with the same stem in different folders would give the same
// lesson ids.
bool courseLoaded(const std::string& id, const std::string& path) {
    return std::any_of(table().begin(), table().end(),
                       [&](const Course& c) { return c.id == id || c.path == path; });
}

// Every lesson's drill is made before any is added: a course with a fault adds nothing.
void addCourse(const std::string& path, const CourseFile& file, Course course,
               std::map<std::string, DrillFile> beside) {
    std::vector<DrillFile> made;
    for (const CourseTrack& t : file.tracks) {
        Track track;
        track.name = t.name;
        for (const CourseLesson& l : t.lessons) {
            // The base drill comes back by value, so the entry in made is this lesson's own.
            made.push_back(lessonDrill(path, file, t, l, baseDrill(path, l, beside)));
            Lesson lesson;
            lesson.drillId = made.back().id;
            lesson.name = l.name;
            lesson.pass = l.pass;
            lesson.listenFirst = l.listenFirst;
            track.lessons.push_back(std::move(lesson));
        }
        course.tracks.push_back(std::move(track));
    }
    // A separate pass before the adding loop, so that a clash on the last lesson leaves the drill
    // table as it was. The new ids need no check against each other, since lesson keys are unique
    // within a course.
    for (const DrillFile& d : made)
        if (drillIndex(d.id) >= 0)
            fail(path, 0, "a drill " + quoted(d.id) + " is already loaded");
    for (DrillFile& d : made)
        (void)addLessonDrill(std::move(d));
    table().push_back(std::move(course));
}

void loadCourse(const std::string& path, bool bundled, bool assigned, const std::string& due) {
    const std::string id = stemOf(path, kCourseSuffix);
    CourseReadResult read = readCourseText(id, readText(path));
    if (!read.ok)
        fail(path, read.fault.line, read.fault.reason);
    if (courseLoaded(id, path))
        fail(path, 0, "a course of the name " + quoted(id) + " is already loaded");
    Course course;
    course.id = id;
    course.path = path;
    course.name = read.course.name;
    course.bundled = bundled;
    course.assigned = assigned;
    // A date written in the course file wins over the one passed in: 2027-02-01 in the file and
    // 2027-03-01 from the caller give 2027-02-01.
    course.due = read.course.due.empty() ? due : read.course.due;
    addCourse(path, read.course, std::move(course), {});
}

// A drill file set as work: a course of one lesson, under the default pass rule.
void loadLessonFile(const std::string& path, const std::string& due) {
    // The stem serves as course id, track key and lesson key alike, so "thirds.drill" becomes the
    // lesson drill "thirds.thirds" and does not clash with a loaded drill "thirds".
    const std::string id = stemOf(path, kDrillSuffix);
    DrillFile drill = readDrillAt(path, id);
    CourseFile file;
    file.id = id;
    file.name = drill.name;
    CourseTrack track;
    track.key = id;
    // The English text of the group decides whether the drill has one; without it the track takes
    // the drill's name.
    track.name = drill.group.en.empty() ? drill.name : drill.group;
    CourseLesson lesson;
    lesson.key = id;
    lesson.name = drill.name;
    lesson.drill = id;
    track.lessons.push_back(lesson);
    file.tracks.push_back(track);
    if (courseLoaded(id, path))
        fail(path, 0, "a course of the name " + quoted(id) + " is already loaded");
    Course course;
    course.id = id;
    course.path = path;
    course.name = drill.name;
    course.assigned = true;
    course.due = due;
    std::map<std::string, DrillFile> beside;
    // Putting the drill in the map first makes baseDrill use this very file, even when a drill of
    // the same name is loaded. It is moved here, so its name and group have to be copied before.
    beside.emplace(id, std::move(drill));
    addCourse(path, file, std::move(course), std::move(beside));
}

void skipped(LoadReport& report, const Fault& f) {
    report.faults.push_back(f.path + ": " +
                            (f.line > 0 ? "line " + std::to_string(f.line) + ": " : "") + f.reason);
}

}  // namespace

const std::vector<Course>& courses() {
    return table();
}

// The user's folder must stay last: loadCourseFiles tells bundled courses by position.
std::vector<std::string> courseFolders() {
    std::vector<std::string> folders;
    // The bundled course is installed beside the shipped drills, wherever those are.
    const std::string drills = platform::shippedFilePath(platform::ShippedFile::DrillFolder);
    if (!drills.empty())
        folders.push_back(folderOf(drills) + "/course");
    folders.push_back(platform::xdgBaseDir("XDG_DATA_HOME", ".local/share") + "/zultra/courses");
    return folders;
}

LoadReport loadCourseFiles() {
    LoadReport report;
    const std::vector<std::string> folders = courseFolders();
    for (std::size_t f = 0; f < folders.size(); ++f) {
        // With two folders the first is bundled and the second is not; with the user's folder
        // alone, 1 < 1 is false and nothing is bundled.
        const bool bundled = f + 1 < folders.size();
        for (const std::string& name : platform::listFolder(folders[f], kCourseSuffix)) {
            // The try stands inside the loop, so a faulty file is reported and the next is still
            // loaded. Bundled courses load first, so a user's course of the same name is the one
            // refused.
            try {
                loadCourse(folders[f] + "/" + name, bundled, false, "");
                ++report.loaded;
            } catch (const Fault& fault) {
                skipped(report, fault);
            }
        }
    }
    return report;
}

LoadReport addAssignedFile(const std::string& path, const std::string& due) {
    LoadReport report;
    // A path already in the table gives an empty report, neither loaded nor a fault, and the
    // course there keeps its due date.
    if (std::any_of(table().begin(), table().end(),
                    [&](const Course& c) { return c.path == path; }))
        return report;
    try {
        // The file's name, not its content, chooses between a whole course and a single drill.
        if (stemOf(path, kCourseSuffix) != stemOf(path, ""))
            loadCourse(path, false, true, due);
        else
            loadLessonFile(path, due);
        ++report.loaded;
    } catch (const Fault& fault) {
        skipped(report, fault);
    }
    return report;
}

// Empties only the course table. Lesson drills live in the drill table and must be cleared there
// as well, or loading the same course again stops at the check for ids already loaded.
void resetCourses() {
    table().clear();
}

}  // namespace drills
