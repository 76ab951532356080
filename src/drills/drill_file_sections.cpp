// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill-file reader's sections: [play], [key], [read] and [options]. Each knows the keys its
// engine allows and names a fault with its line, as the rest of the reader does.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/drill_file_parts.h"
#include "drills/patterns.h"
#include "platform/structured_text.h"

namespace drills::file_parts {

namespace {

using platform::TextEntry;
using platform::TextValue;

// Both names are turned into MIDI note numbers in a local pair, and the drill's fields are set
// only after every check has passed. The code leans on fail never returning: without that, a bad
// entry would run on into the lines that index or store it.
void readRoots(const TextEntry& e, DrillFile& drill) {
    const std::string form =
        "\"roots\" must be the lowest and the highest root, like [\"F3\", \"C4\"]";
    // Exactly two items are needed before the loop below may index 0 and 1.
    if (e.value.kind != TextValue::Kind::List || e.value.items.size() != 2)
        fail(e.line, form);
    int roots[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const TextValue& v = e.value.items[static_cast<std::size_t>(i)];
        if (v.kind != TextValue::Kind::Text)
            fail(v.line, form);
        // A negative result means the text names no note. It has to be tested before the piano's
        // range, or a misspelt name would be reported as a root off the keyboard. "E3" is a good
        // name (52) but lies one below F3 (53), so it gets the second message.
        roots[i] = midiNoteOfName(v.text);
        if (roots[i] < 0)
            fail(v.line, quoted(v.text) +
                             " is not a note name (like F3, C#4 or Bb3; octave 4 "
                             "holds middle C)");
        if (roots[i] < kLowestKey || roots[i] > kHighestKey)
            fail(v.line, "root " + v.text + " is off the piano, which goes from F3 to F5");
    }
    // Equal roots pass, so ["C4", "C4"] pins the drill to one root.
    if (roots[0] > roots[1])
        fail(e.line, "the lowest root " + e.value.items[0].text + " is above the highest root " +
                         e.value.items[1].text);
    drill.lowestRoot = roots[0];
    drill.highestRoot = roots[1];
}

// Works as readRoots does, with the same two-item rule, piano limits and late store, but fills the
// pair of notes the read engine uses.
void readRange(const TextEntry& e, DrillFile& drill) {
    const std::string form =
        "\"range\" must be the lowest and the highest note, like [\"C4\", \"F5\"]";
    if (e.value.kind != TextValue::Kind::List || e.value.items.size() != 2)
        fail(e.line, form);
    int notes[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const TextValue& v = e.value.items[static_cast<std::size_t>(i)];
        // An item that is not text becomes -1 as well, so one test catches both faults. The
        // message is then chosen by kind: the name is quoted when there is one, otherwise the
        // expected form is shown.
        notes[i] = v.kind == TextValue::Kind::Text ? midiNoteOfName(v.text) : -1;
        if (notes[i] < 0)
            fail(v.line, v.kind == TextValue::Kind::Text
                             ? quoted(v.text) + " is not a note name (like C4, F#4 or Bb3)"
                             : form);
        if (notes[i] < kLowestKey || notes[i] > kHighestKey)
            fail(v.line, "note " + v.text + " is off the piano, which goes from F3 to F5");
    }
    if (notes[0] > notes[1])
        fail(e.line, "the lowest note " + e.value.items[0].text + " is above the highest note " +
                         e.value.items[1].text);
    drill.readLowest = notes[0];
    drill.readHighest = notes[1];
}

}  // namespace

// drill.engine must be set before this runs, since it decides which keys are legal and which
// fields they fill. The key and read engines return early; melody and name share the rest. A key
// left out leaves its field as it was.
void readPlay(const TextEntry& e, DrillFile& drill) {
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line, "\"play\" must be a section headed [play]");
    const TextValue& play = e.value;
    const bool melody = drill.engine == Engine::Melody;
    // "tempo" here counts chords and goes to cadenceTempo, not to the tempo field that the melody
    // and name engines fill further down.
    if (drill.engine == Engine::Key) {
        allowOnly(play, {"tempo", "pause", "length"}, "[play] of the key engine");
        if (const TextEntry* tempo = entry(play, "tempo"))
            drill.cadenceTempo = integer(*tempo, 20, 300, " chords a minute");
        if (const TextEntry* pause = entry(play, "pause"))
            drill.cadencePause = integer(*pause, 0, 500, " hundredths of a second");
        if (const TextEntry* length = entry(play, "length"))
            drill.chordLength = integer(*length, 10, 1000, " hundredths of a second");
        return;
    }
    if (drill.engine == Engine::Read) {
        allowOnly(play, {"length"}, "[play] of the read engine");
        if (const TextEntry* length = entry(play, "length"))
            drill.chordLength = integer(*length, 10, 1000, " hundredths of a second");
        return;
    }
    // These lists are what keep the shared lines below apart: a key of the other engine is refused
    // here, so its lookup further down finds nothing. A key added below must also be added to the
    // right list.
    if (melody)
        allowOnly(play, {"tempo", "roots", "notes", "scale"}, "[play] of the melody engine");
    else
        allowOnly(play, {"style", "direction", "tempo", "length", "roots"},
                  "[play] of the name engine");
    // choice gives the position of the word in the list, from 0, and the cast takes it as the
    // enumerator. The words must therefore stay in the order of Playing: "harmonic" gives 1.
    if (const TextEntry* style = entry(play, "style"))
        drill.playing = static_cast<Playing>(
            choice(*style, "style", {"melodic", "harmonic", "arpeggio-block"}));
    if (const TextEntry* direction = entry(play, "direction")) {
        drill.direction =
            static_cast<Direction>(choice(*direction, "direction", {"up", "down", "both"}));
        // The test reads the style stored just above, so "style" has to be handled first. The
        // order of the two keys in the drill file does not matter.
        if (drill.playing != Playing::Melodic)
            fail(direction->line,
                 "\"direction\" is for melodic playing only (style = \"melodic\")");
    }
    if (const TextEntry* tempo = entry(play, "tempo"))
        drill.tempo = integer(*tempo, 20, 300, " notes a minute");
    if (const TextEntry* length = entry(play, "length"))
        drill.chordLength = integer(*length, 10, 1000, " hundredths of a second");
    if (const TextEntry* notes = entry(play, "notes"))
        drill.melodyNotes = integer(*notes, 4, 9, " notes");
    // "chromatic" is at position 1 and gives true; "major" is at 0 and gives false.
    if (const TextEntry* scale = entry(play, "scale"))
        drill.melodyChromatic = choice(*scale, "scale", {"major", "chromatic"}) == 1;
    if (const TextEntry* roots = entry(play, "roots"))
        readRoots(*roots, drill);
}

void readKey(const TextEntry& e, DrillFile& drill) {
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line, "\"key\" must be a section headed [key]");
    if (drill.engine != Engine::Key)
        fail(e.line, "the [key] section is for the key engine only (engine = \"key\")");
    const TextValue& key = e.value;
    allowOnly(key, {"mode", "tonic", "resolve", "keys", "drone", "notes", "chords"}, "[key]");
    if (const TextEntry* drone = entry(key, "drone"))
        drill.keyDrone = boolean(*drone);
    if (const TextEntry* notes = entry(key, "notes"))
        drill.degreesInRow = integer(*notes, 1, 3, " notes a question");
    if (const TextEntry* chords = entry(key, "chords"))
        drill.progressionLength = integer(*chords, 2, 6, " chords a question");
    if (const TextEntry* mode = entry(key, "mode"))
        drill.keyMinor = choice(*mode, "mode", {"major", "minor"}) == 1;
    // Has to come before "keys", whose check depends on keyChoice. The words follow the order of
    // KeyChoice.
    if (const TextEntry* tonic = entry(key, "tonic"))
        drill.keyChoice = static_cast<KeyChoice>(
            choice(*tonic, "tonic", {"C", "any-per-question", "any-per-session"}));
    if (const TextEntry* resolve = entry(key, "resolve"))
        drill.keyResolves = boolean(*resolve);
    if (const TextEntry* keys = entry(key, "keys")) {
        const std::string form =
            "\"keys\" must list the tonics to draw from, like [\"C\", \"G\", \"F\", \"Bb\"]";
        if (drill.keyChoice == KeyChoice::C)
            fail(keys->line,
                 "\"keys\" is for a drawn key (tonic = \"any-per-question\" or "
                 "\"any-per-session\")");
        if (keys->value.kind != TextValue::Kind::List || keys->value.items.empty())
            fail(keys->line, form);
        for (const TextValue& v : keys->value.items) {
            // A tonic is written without an octave, so "4" is added to make a full note name: "Bb"
            // is looked up as "Bb4", 70. The piano's range is not checked, because only the pitch
            // class is kept.
            const int note = v.kind == TextValue::Kind::Text ? midiNoteOfName(v.text + "4") : -1;
            if (note < 0)
                fail(v.line, v.kind == TextValue::Kind::Text
                                 ? quoted(v.text) +
                                       " is not a tonic (a letter A to G, then # or b "
                                       "if needed, like F#)"
                                 : form);
            // Each pitch class is stored once, in the order first listed. "F#" and "Gb" are both
            // 66, and 66 % 12 is 6, so the second adds nothing and is not a fault.
            if (std::find(drill.keyTonics.begin(), drill.keyTonics.end(), note % 12) ==
                drill.keyTonics.end())
                drill.keyTonics.push_back(note % 12);
        }
    }
}

void readRead(const TextEntry& e, DrillFile& drill) {
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line, "\"read\" must be a section headed [read]");
    if (drill.engine != Engine::Read)
        fail(e.line, "the [read] section is for the read engine only (engine = \"read\")");
    const TextValue& read = e.value;
    allowOnly(read, {"clef", "range", "accidentals", "key_signatures", "timed"}, "[read]");
    // The position of the word becomes the ReadClef, so the list must keep that enum's order.
    if (const TextEntry* clef = entry(read, "clef"))
        drill.readClef = static_cast<ReadClef>(choice(*clef, "clef", {"treble", "bass", "both"}));
    if (const TextEntry* range = entry(read, "range"))
        readRange(*range, drill);
    if (const TextEntry* accidentals = entry(read, "accidentals"))
        drill.readAccidentals = boolean(*accidentals);
    if (const TextEntry* keys = entry(read, "key_signatures"))
        drill.readKeySignatures = boolean(*keys);
    if (const TextEntry* timed = entry(read, "timed"))
        drill.readTimedMinutes = integer(*timed, 0, 60, " minutes");
}

// Open to every engine. [play] must have been read first, because the last check looks at
// drill.playing.
void readOptions(const TextEntry& e, DrillFile& drill) {
    if (e.value.kind != TextValue::Kind::Table)
        fail(e.line, "\"options\" must be a section headed [options]");
    const TextValue& options = e.value;
    allowOnly(options,
              {"chosen_items", "weak_items", "play_answer", "vary_instrument", "direction",
               "mistakes_back"},
              "[options]");
    // Ties an option's name to the drill's own flag, so that one loop can read them all. A new
    // option needs a row here and its name in the allowed list above.
    struct Flag {
        const char* key;
        bool* value;
    };
    for (const Flag& flag :
         {Flag{"chosen_items", &drill.offersChosenItems},
          Flag{"weak_items", &drill.offersWeakItems}, Flag{"play_answer", &drill.offersPlayAnswer},
          Flag{"vary_instrument", &drill.offersVaryInstrument},
          Flag{"direction", &drill.offersDirection}, Flag{"mistakes_back", &drill.mistakesBack}})
        if (const TextEntry* f = entry(options, flag.key))
            *flag.value = boolean(*f);
    // Comes after the loop, which has by now stored the option's value. Only an option that is
    // present and true is refused, so direction = false is accepted with any engine or style.
    const TextEntry* direction = entry(options, "direction");
    if (direction && drill.offersDirection &&
        (drill.engine != Engine::Name || drill.playing != Playing::Melodic))
        fail(direction->line,
             "the \"direction\" option is for melodic playing only "
             "(style = \"melodic\" in [play])");
}

}  // namespace drills::file_parts
