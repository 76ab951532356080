// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice choices of a drill read from a drill file: what its generic settings dialog sets.
// They live in ZULTRA.INI in the drill's own section ("Drill <id>") under fixed English keys:
//   Items=major,dorian   Weak Items=1   Play Answer=1   Vary Instrument=1   Direction=up
//   Feedback In Window=1
// and for a drill of the read engine:
//   Clef=treble   Lowest=C4   Highest=F5   Accidentals=0   Key Signatures=0   Timed Minutes=0
#pragma once

#include <string>
#include <vector>

#include "drills/drill_file.h"

namespace settings {

struct FileDrillOptions {
    std::vector<std::string> items;  // the chosen items' keys, in the file's order
    bool weakItems = false;
    bool playAnswer = false;
    bool varyInstrument = false;
    // A right or wrong answer told in a line of the main window, not in a box: on unless chosen
    // off, the drill's file cannot take it away.
    bool feedbackInWindow = true;
    drills::Direction direction = drills::Direction::Up;
    // Read engine: as the file gives them unless the learner chose otherwise.
    drills::ReadClef clef = drills::ReadClef::Treble;
    int lowest = 60;  // MIDI, on the piano
    int highest = 77;
    bool accidentals = false;
    bool keySignatures = false;
    int timedMinutes = 0;  // 0: untimed
};

// What a drill of a file asks when nothing is stored: every item, the file's direction, and no
// option that changes what is played or how often.
FileDrillOptions defaultFileDrillOptions(const drills::DrillFile& file);
// From its section; a key missing, or an item no longer in the file, keeps the default. An
// "Items" key that names no item of the file chooses every item.
FileDrillOptions readFileDrillOptions(int drill);
// False when the defaults file could not be written.
[[nodiscard]] bool writeFileDrillOptions(int drill, const FileDrillOptions& options);

// "up", "down", "both", and back ("up" for anything else).
const char* directionText(drills::Direction direction);
drills::Direction directionFromText(const std::string& text, drills::Direction fallback);

// "major,dorian", and back: the keys of the list that the file has, in the file's order.
std::string itemsText(const std::vector<std::string>& keys);
std::vector<std::string> itemsFromText(const std::string& text, const drills::DrillFile& file);

extern const char* const kItemsKey;
extern const char* const kWeakItemsKey;
extern const char* const kPlayAnswerKey;
extern const char* const kVaryInstrumentKey;
extern const char* const kDirectionKey;
extern const char* const kFeedbackInWindowKey;
extern const char* const kClefKey;
extern const char* const kLowestKey;
extern const char* const kHighestKey;
extern const char* const kAccidentalsKey;
extern const char* const kKeySignaturesKey;
extern const char* const kTimedMinutesKey;

// "treble", "bass", "both", and back (the fallback for anything else).
const char* clefText(drills::ReadClef clef);
drills::ReadClef clefFromText(const std::string& text, drills::ReadClef fallback);
// The longest timed session, in minutes.
constexpr int kLongestTimedMinutes = 60;

}  // namespace settings
