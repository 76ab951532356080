// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice choices of a drill read from a drill file: what its generic settings dialog sets.
// They live in ZULTRA.INI in the drill's own section ("Drill <id>") under fixed English keys:
//   Items=major,dorian   Weak Items=1   Play Answer=1   Vary Instrument=1   Direction=up
//   Feedback In Window=1   Mistakes Back=1
// and for a drill in a key: Key=C|any|ticked   Keys=C,G,Bb   Key Each Question=1   Drone=0
//   Tempo=80   Pause=50   Notes In A Row=1 (a drill of degrees)
// and for a drill of the read engine:
//   Clef=treble   Lowest=C4   Highest=F5   Accidentals=0   Key Signatures=0   Timed Minutes=0
#pragma once

#include <string>
#include <vector>

#include "drills/drill_file.h"

namespace settings {

// The keys a drill in a key is asked in: C alone, any of the twelve, or those the learner ticks.
enum class KeyRange { InC, Any, Ticked };

struct FileDrillOptions {
    std::vector<std::string> items;  // the chosen items' keys, in the file's order
    bool weakItems = false;
    bool playAnswer = false;
    bool varyInstrument = false;
    // A right or wrong answer told in a line of the main window, not in a box: on unless chosen
    // off, the drill's file cannot take it away.
    bool feedbackInWindow = true;
    drills::Direction direction = drills::Direction::Up;
    // The key engine's: where its keys come from, whether a new one comes with each question or
    // once a session, the tonic held under the cadence and the question, the cadence's chords a
    // minute and the pause before the question (hundredths of a second). The file gives the
    // defaults.
    KeyRange keyRange = KeyRange::InC;
    std::vector<int> tickedTonics;  // pitch classes, lowest first; empty: all twelve
    bool keyEachQuestion = true;
    bool drone = false;
    int cadenceTempo = 80;
    int cadencePause = 50;
    int degreesInRow = 1;  // a drill of degrees: notes a question, 1 to 3
    // "Bring My Mistakes Back": off unless the drill's file turns it on, or the learner does.
    bool mistakesBack = false;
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
// What a drill's start takes: the options read last, kept in memory as the classic drills keep
// theirs, and read again once a profile file was written (the settings dialog, or anything else
// through the profile) or a setup was opened.
const FileDrillOptions& keptFileDrillOptions(int drill);
// Every drill reads its options again at its next start: a setup opened, a table made anew.
void forgetFileDrillOptions();
// False when the defaults file could not be written.
[[nodiscard]] bool writeFileDrillOptions(int drill, const FileDrillOptions& options);

// "up", "down", "both", and back ("up" for anything else).
const char* directionText(drills::Direction direction);
drills::Direction directionFromText(const std::string& text, drills::Direction fallback);

// "major,dorian", and back: the keys of the list that the file has, in the file's order.
std::string itemsText(const std::vector<std::string>& keys);
std::vector<std::string> itemsFromText(const std::string& text, const drills::DrillFile& file);

// The tonics, "C,Eb,F#", and back (the pitch classes named, lowest first; an unknown name is
// passed over).
std::string tonicsText(const std::vector<int>& tonics);
std::vector<int> tonicsFromText(const std::string& text);
// The tonic a question is asked on, `random` giving 0 to 32767: C, any, or one of those ticked.
int drawTonic(const FileDrillOptions& options, int random);
// Whether the drill is one of degrees after a cadence, which may ask them in a row.
bool degreesAsked(const drills::DrillFile& file);
// The lowest and highest tempo and pause the settings dialog takes.
constexpr int kSlowestCadence = 20;
constexpr int kFastestCadence = 240;
constexpr int kLongestPause = 500;
constexpr int kLongestRow = 3;

extern const char* const kItemsKey;
extern const char* const kWeakItemsKey;
extern const char* const kPlayAnswerKey;
extern const char* const kVaryInstrumentKey;
extern const char* const kDirectionKey;
extern const char* const kFeedbackInWindowKey;
extern const char* const kKeyRangeKey;
extern const char* const kTonicsKey;
extern const char* const kKeyEachQuestionKey;
extern const char* const kDroneKey;
extern const char* const kTempoKey;
extern const char* const kPauseKey;
extern const char* const kNotesInRowKey;
extern const char* const kMistakesBackKey;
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
