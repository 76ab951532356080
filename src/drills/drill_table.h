// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of drills: every drill the program has, classic or read from a drill file, with
// its names, engine, live-score topic, ZULTRA.INI section, history key and commands. Every count,
// range, name and id of the drills comes from here.
//
// A drill is known by its index in the table: the classic five first, in their classic order
// (0 melodic intervals to 4 four-note chords, the order of the settings record and of the score
// log's columns), then the drills of drill files, by group and name. An index lasts for one run;
// what is kept in files is the drill's id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drills/drill_file.h"

namespace drills {

// The classic rows, in their fixed order: the 208-byte settings record and the score log's
// records have one place for each (their static_asserts hold these numbers).
enum ClassicDrill : int {
    kMelodicIntervals = 0,
    kHarmonicIntervals = 1,
    kMelody = 2,
    kThreeNoteChords = 3,
    kFourNoteChords = 4,
};

struct ClassicRow {
    const char* id;  // the drill's stable id: history key, live-score topic in lower case
    Engine engine;
    int nameId;           // string table: "Melodic Intervals"
    int shortNameId;      // string table: "Melodic" (score log columns, Progress)
    int liveTopicId;      // string table: "MELODIC"
    const char* section;  // ZULTRA.INI section, never translated
    int settingsCommand;  // the menu command that opens its settings dialog (IDM_*)
};
extern const ClassicRow kClassicRows[];
constexpr int kClassicDrillCount = 5;

struct Drill {
    std::string id;  // stable: "melodic-intervals", or a drill file's name ("scales-and-modes")
    Engine engine = Engine::Name;
    int classic = -1;       // its ClassicDrill, or -1 for a drill of a file
    std::string liveTopic;  // the live-score topic: "MELODIC", or the id in upper case
    std::string section;    // its ZULTRA.INI section: "Melodic Intervals", or "Drill <id>"
    std::shared_ptr<const DrillFile> file;  // null for the classic drills
    // A course's lesson: started from the Course window, never listed in the Drills menu. The
    // lessons come after every other drill of the table, in the order they were added.
    bool lesson = false;
};

// The classic rows are there from the start; drill files are added by loadDrillFiles.
int drillCount();
const Drill& drillAt(int index);
bool isClassic(int index);
int drillIndex(const std::string& id);  // -1: no such drill

// In the program's language.
std::string drillName(int index);
std::string drillShortName(int index);
std::string drillGroup(int index);  // empty for the classic drills

// Adds a drill read from a file and keeps the table in its order; false when its id is taken
// (a user's file of the same name as a shipped one replaces it: see loadDrillFiles).
bool addDrill(DrillFile file);
// The same for a course's lesson (its id holds a dot, which no drill file's name does).
bool addLessonDrill(DrillFile file);
// The first index of the lessons: drillCount() when there are none.
int firstLessonIndex();

// Back to the classic rows alone (tests start the program many times in one process).
void resetDrills();

}  // namespace drills
