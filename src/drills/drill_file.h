// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a drill file says: its names, its engine, its items and how they are played and answered.
// A drill file is TOML (a teacher writes it like an INI file: sections, "key = value", comments)
// so that a well-kept parser reads it and every fault can be named with its line.
#pragma once

#include <string>
#include <vector>

namespace drills {

// The generic engines. Classic drills run on them too; the key-context engine comes with the
// drills heard in a key.
enum class Engine {
    Name,    // name what you heard: an item of a set, each a pattern of notes
    Melody,  // play back what you heard, note by note
    Key,     // a cadence sets a key, then name the degree of the note heard in it
    Read,    // read what the staff shows and play it: the staff is the question
};

// The read engine's staff: which clef its notes are written on.
enum class ReadClef { Treble, Bass, Both };

// Where the key engine's questions are: in C, or in a key drawn afresh for each question or once
// for the session.
enum class KeyChoice { C, AnyPerQuestion, AnyPerSession };

// How an item's notes are played.
enum class Playing {
    Melodic,            // one note after another, in `direction`
    Harmonic,           // all together
    ArpeggioThenBlock,  // one after another upwards, then all together
};
enum class Direction { Up, Down, Both };

// A text in the languages a drill file gives it; English is always there.
struct Texts {
    std::string en;
    std::string fr;  // empty: the English one is shown
    const std::string& in(const std::string& language) const {
        return language == "fr" && !fr.empty() ? fr : en;
    }
};

struct DrillItem {
    std::string key;         // the item's stable name in the history and the INI ("dorian")
    Texts label;             // as the help, Progress and the answer box name it
    Texts quick;             // the quick answer button's text; empty: the label
    std::vector<int> notes;  // semitones above the root, lowest first as written; [0] is 0
                             // key engine: one, the degree's semitones above the tonic (0 to 11)
};

struct DrillFile {
    std::string id;  // the file's name without ".drill": the drill's stable id
    Texts name;
    Texts group;  // its submenu in the Drills menu
    Engine engine = Engine::Name;
    std::vector<DrillItem> items;  // Name engine: at least two
    // Key engine, a drill of phrases: each item's chords as Roman numerals, one list an item
    // (empty for a drill of degrees).
    std::vector<std::vector<std::string>> phrases;
    // Key engine, a drill of chords named one by one: each item's Roman numeral (empty for the
    // other drills), and how many chords a question's progression has.
    std::vector<std::string> numerals;
    int progressionLength = 4;

    Playing playing = Playing::Melodic;
    Direction direction = Direction::Up;
    int tempo = 100;        // notes a minute, melodic playing
    int chordLength = 150;  // hundredths of a second a block of notes sounds
    int lowestRoot = 53;    // MIDI note numbers; the engine keeps every note on the piano
    int highestRoot = 65;

    // Melody engine: how many notes, drawn from the major scale or from every key.
    int melodyNotes = 4;
    bool melodyChromatic = false;

    // Key engine: the mode and key of its questions, its cadence (chords a minute, then a pause
    // in hundredths of a second before the note) and whether the note walks to the tonic after
    // the answer.
    bool keyMinor = false;
    KeyChoice keyChoice = KeyChoice::AnyPerQuestion;
    int cadenceTempo = 80;
    int cadencePause = 50;
    bool keyResolves = true;
    std::vector<int> keyTonics;  // the keys drawn from, as tonic pitch classes; empty: all twelve
    bool keyDrone = false;       // the tonic held under the cadence and the question
    int degreesInRow = 1;        // a drill of degrees: notes a question, named one by one

    // Read engine: the clef, the lowest and highest note written (MIDI, on the piano), whether
    // notes may carry accidentals, whether each question is in a drawn key with its signature,
    // and a session's length in minutes when timed (0: untimed).
    ReadClef readClef = ReadClef::Treble;
    int readLowest = 60;
    int readHighest = 77;
    bool readAccidentals = false;
    bool readKeySignatures = false;
    int readTimedMinutes = 0;

    // The practice options the drill offers in its settings dialog.
    bool offersChosenItems = true;
    bool offersWeakItems = true;
    bool offersPlayAnswer = true;
    bool offersVaryInstrument = true;
    bool offersDirection = false;  // melodic playing: the learner may choose up, down or both
    // "Bring My Mistakes Back" until the learner chooses otherwise ([options] mistakes_back).
    bool mistakesBack = false;
};

// One fault of a drill file: the line it is on (0: the file as a whole) and why.
struct DrillFault {
    int line = 0;
    std::string reason;
};

struct DrillReadResult {
    bool ok = false;
    DrillFile drill;
    DrillFault fault;  // the first fault when !ok
};

// Reads a drill file's text. `id` is the name it will be known by (the file name's stem).
DrillReadResult readDrillText(const std::string& id, const std::string& text);

}  // namespace drills
