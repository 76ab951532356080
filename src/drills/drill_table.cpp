// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/drill_table.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "drills/course_loader.h"
#include "platform/translation.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace drills {

// The sections are the English names the classic program wrote, whatever the language: a
// translated section would be another section, and the choices made in one language would read
// as defaults in the other.
const ClassicRow kClassicRows[] = {
    {"melodic-intervals", Engine::Name, resources::IDS_MELODIC_INTERVALS,
     resources::IDS_SHORT_TOPIC_FIRST + 0, resources::IDS_LIVE_TOPIC_FIRST + 0, "Melodic Intervals",
     resources::IDM_MELODIC_SETTINGS},
    {"harmonic-intervals", Engine::Name, resources::IDS_HARMONIC_INTERVALS,
     resources::IDS_SHORT_TOPIC_FIRST + 1, resources::IDS_LIVE_TOPIC_FIRST + 1,
     "Harmonic Intervals", resources::IDM_HARMONIC_SETTINGS},
    {"melody", Engine::Melody, resources::IDS_MELODY, resources::IDS_SHORT_TOPIC_FIRST + 2,
     resources::IDS_LIVE_TOPIC_FIRST + 2, "Melody", resources::IDM_MELODY_SETTINGS},
    {"three-note-chords", Engine::Name, resources::IDS_THREE_NOTE_CHORDS,
     resources::IDS_SHORT_TOPIC_FIRST + 3, resources::IDS_LIVE_TOPIC_FIRST + 3, "Three-Note Chords",
     resources::IDM_CHORDS3_SETTINGS},
    {"four-note-chords", Engine::Name, resources::IDS_FOUR_NOTE_CHORDS,
     resources::IDS_SHORT_TOPIC_FIRST + 4, resources::IDS_LIVE_TOPIC_FIRST + 4, "Four-Note Chords",
     resources::IDM_CHORDS4_SETTINGS},
};
static_assert(std::size(kClassicRows) == kClassicDrillCount, "one row per classic drill");

namespace {

std::vector<Drill> makeClassic() {
    std::vector<Drill> table;
    for (int i = 0; i < kClassicDrillCount; ++i) {
        const ClassicRow& row = kClassicRows[i];
        Drill d;
        d.id = row.id;
        d.engine = row.engine;
        d.classic = i;
        d.liveTopic = resources::loadString(row.liveTopicId);
        d.section = row.section;
        table.push_back(std::move(d));
    }
    return table;
}

std::vector<Drill>& table() {
    static std::vector<Drill> drills = makeClassic();
    return drills;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The drills of files follow the classic five, by group and then by name, as the menu lists
// them; the English texts give an order that does not move with the language.
bool before(const Drill& a, const Drill& b) {
    if (a.file->group.en != b.file->group.en)
        return a.file->group.en < b.file->group.en;
    if (a.file->name.en != b.file->name.en)
        return a.file->name.en < b.file->name.en;
    return a.id < b.id;
}

}  // namespace

int drillCount() {
    return static_cast<int>(table().size());
}

const Drill& drillAt(int index) {
    return table().at(static_cast<std::size_t>(index));
}

bool isClassic(int index) {
    return index >= 0 && index < kClassicDrillCount;
}

int drillIndex(const std::string& id) {
    const std::vector<Drill>& drills = table();
    for (std::size_t i = 0; i < drills.size(); ++i)
        if (drills[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string drillName(int index) {
    const Drill& d = drillAt(index);
    if (d.classic >= 0)
        return resources::loadString(kClassicRows[d.classic].nameId);
    return d.file->name.in(platform::translationLanguage());
}

std::string drillShortName(int index) {
    const Drill& d = drillAt(index);
    if (d.classic >= 0)
        return resources::loadString(kClassicRows[d.classic].shortNameId);
    return d.file->name.in(platform::translationLanguage());
}

std::string drillGroup(int index) {
    const Drill& d = drillAt(index);
    return d.file ? d.file->group.in(platform::translationLanguage()) : std::string();
}

namespace {

bool add(DrillFile file, bool lesson) {
    if (drillIndex(file.id) >= 0)
        return false;
    Drill d;
    d.lesson = lesson;
    d.id = file.id;
    d.engine = file.engine;
    d.liveTopic = upper(file.id);
    d.section = "Drill " + file.id;
    d.file = std::make_shared<const DrillFile>(std::move(file));
    std::vector<Drill>& drills = table();
    // A lesson goes last, so that one set as work during a session moves no drill's index; the
    // drills of files are all loaded before the first lesson.
    if (lesson) {
        drills.push_back(std::move(d));
        return true;
    }
    const auto lessons = drills.begin() + firstLessonIndex();
    const auto at = std::upper_bound(drills.begin() + kClassicDrillCount, lessons, d, before);
    drills.insert(at, std::move(d));
    return true;
}

}  // namespace

bool addDrill(DrillFile file) {
    return add(std::move(file), false);
}

bool addLessonDrill(DrillFile file) {
    return add(std::move(file), true);
}

int firstLessonIndex() {
    const std::vector<Drill>& drills = table();
    for (std::size_t i = kClassicDrillCount; i < drills.size(); ++i)
        if (drills[i].lesson)
            return static_cast<int>(i);
    return drillCount();
}

void resetDrills() {
    resetCourses();
    table() = makeClassic();
}

}  // namespace drills
