// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill-file reader on snippets: what a good file gives the drill, and for a faulty one the
// line and reason a teacher reads. In a faulty snippet, "#<" marks the line the fault is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/patterns.h"

namespace {

using drills::Direction;
using drills::DrillFile;
using drills::DrillReadResult;
using drills::Playing;
using drills::readDrillText;

// Checks the drill reader on texts built in memory, then the note, scale and chord tables it draws
// on, and last the shipped drill files. Most snippets join this valid two-line head, an optional
// section and the two items below, so that each differs from a good file in one place. A faulty
// snippet carries its own expected line as a mark, which markedLine turns into a number to compare
// with the reader's fault. The reader is a function from name and text to a result, so the tests
// share only constants.
const std::string kHead = "engine = \"name\"\nname.en = \"Test\"\n";
const std::string kItems =
    "[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nnotes = [0, 4]\n"
    "[[item]]\nkey = \"b\"\nlabel.en = \"B\"\nnotes = [0, 3]\n";

// Counts lines from 1 and returns the first one with the mark. A text without a mark gives 0,
// which is also the line the reader gives for a fault of the file as a whole, so such cases need
// no special treatment.
int markedLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (line.find("#<") != std::string::npos)
            return number;
    return 0;
}

// Sets nearly every key to a value of its own, so that a mixed-up field shows. The word direction
// appears twice with different meanings: under [play] it is how the notes run, under [options]
// whether the learner is offered the choice.
TEST(DrillFileReading, TheTeachersExampleGivesEveryField) {
    const DrillReadResult read = readDrillText("scales", R"(# Scales and modes
engine = "name"            # name | melody
name.en = "Scales and Modes"
name.fr = "Gammes et modes"
group.en = "Scales"
group.fr = "Gammes"

[play]
style = "melodic"
direction = "both"
tempo = 120
length = 150
roots = ["F3", "C4"]

[options]
chosen_items = true
weak_items = false
play_answer = true
vary_instrument = false
direction = true

[[item]]
key = "major"
label.en = "Major"
label.fr = "Majeur"
quick.en = "Maj"
quick.fr = "Maj"
scale = "major"

[[item]]
key = "maj7"
label.en = "Major seventh"
chord = "maj7"

[[item]]
key = "own"
label.en = "Own"
notes = [0, 2, 4]
)");
    // A fault ends the test with its line and reason, before the item checks index into a list
    // that may be empty.
    ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
    const DrillFile& d = read.drill;
    EXPECT_EQ(d.id, "scales");
    EXPECT_EQ(d.engine, drills::Engine::Name);
    EXPECT_EQ(d.name.en, "Scales and Modes");
    EXPECT_EQ(d.name.fr, "Gammes et modes");
    EXPECT_EQ(d.group.in("fr"), "Gammes");
    EXPECT_EQ(d.playing, Playing::Melodic);
    EXPECT_EQ(d.direction, Direction::Both);
    EXPECT_EQ(d.tempo, 120);
    EXPECT_EQ(d.chordLength, 150);
    // F3 is MIDI note 53 and C4 is 60. The upper root stays as written because the widest item
    // spans 12 semitones, and 60 + 12 = 72 is still below the piano's top note, 77.
    EXPECT_EQ(d.lowestRoot, 53);
    EXPECT_EQ(d.highestRoot, 60);
    EXPECT_TRUE(d.offersChosenItems);
    EXPECT_FALSE(d.offersWeakItems);
    EXPECT_TRUE(d.offersPlayAnswer);
    EXPECT_FALSE(d.offersVaryInstrument);
    EXPECT_TRUE(d.offersDirection);
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[0].key, "major");
    EXPECT_EQ(d.items[0].label.in("fr"), "Majeur");
    EXPECT_EQ(d.items[0].quick.en, "Maj");
    // A scale name is expanded into semitones above the root and includes the octave, so the
    // seven-note major scale has eight entries.
    EXPECT_EQ(d.items[0].notes, (std::vector<int>{0, 2, 4, 5, 7, 9, 11, 12}));
    // This item has no French label, so asking for French gives the English text.
    EXPECT_EQ(d.items[1].label.in("fr"), "Major seventh");
    // A quick answer text that is left out stays empty in the drill; the reader does not copy the
    // label into it.
    EXPECT_TRUE(d.items[1].quick.en.empty());
    EXPECT_EQ(d.items[1].notes, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_EQ(d.items[2].notes, (std::vector<int>{0, 2, 4}));
}

// The highest root is lowered until the widest item fits under F5, note 77. A ninth spans 14
// semitones, so 77 - 14 = 63 replaces the F5 asked for; an item of 24 leaves 77 - 24 = 53, a
// single possible root. A range that already fits is kept, as the default 53 to 65 is with items
// of at most 4 semitones.
TEST(DrillFileReading, DefaultsStylesAndTheRootsLeaveRoomForTheWidestItem) {
    struct Case {
        const char* what;
        std::string text;
        Playing playing;
        int lowest, highest;
    };
    // The case with flats and sharps also mixes the case of the letters: Gb3 is 54 and a#3 is 58.
    const Case cases[] = {
        {"defaults", kHead + kItems, Playing::Melodic, 53, 65},
        {"harmonic", kHead + "[play]\nstyle = \"harmonic\"\n" + kItems, Playing::Harmonic, 53, 65},
        {"a ninth leaves F3 to D4 of F3 to F5",
         kHead + "[play]\nstyle = \"arpeggio-block\"\nroots = [\"F3\", \"F5\"]\n" + kItems +
             "[[item]]\nkey = \"nine\"\nlabel.en = \"9\"\nchord = \"9\"\n",
         Playing::ArpeggioThenBlock, 53, 63},
        {"flats and sharps", kHead + "[play]\nroots = [\"Gb3\", \"a#3\"]\n" + kItems,
         Playing::Melodic, 54, 58},
        {"two octaves from F3 only",
         kHead + "[play]\nroots = [\"F3\", \"C4\"]\n" + kItems +
             "[[item]]\nkey = \"wide\"\nlabel.en = \"W\"\nnotes = [0, 24]\n",
         Playing::Melodic, 53, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrillReadResult read = readDrillText("t", c.text);
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
        EXPECT_EQ(read.drill.playing, c.playing);
        EXPECT_EQ(read.drill.lowestRoot, c.lowest);
        EXPECT_EQ(read.drill.highestRoot, c.highest);
        // No case sets a tempo or an option, so these two defaults must hold for each of them.
        EXPECT_EQ(read.drill.tempo, 100);
        EXPECT_EQ(read.drill.offersDirection, false);
    }
}

// A melody drill has no items, and the count of 9 is the top of the allowed range of 4 to 9.
TEST(DrillFileReading, TheMelodyEngineTakesItsNotesAndScale) {
    const DrillReadResult read =
        readDrillText("tunes",
                      "engine = \"melody\"\nname.en = \"Tunes\"\n[play]\nnotes = 9\nscale = "
                      "\"chromatic\"\ntempo = 90\n[options]\nchosen_items = false\n");
    ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
    EXPECT_EQ(read.drill.engine, drills::Engine::Melody);
    EXPECT_EQ(read.drill.melodyNotes, 9);
    EXPECT_TRUE(read.drill.melodyChromatic);
    EXPECT_EQ(read.drill.tempo, 90);
    EXPECT_FALSE(read.drill.offersChosenItems);
    EXPECT_TRUE(read.drill.items.empty());
}

// Each text is meant to hold one fault, and both its reason and its line are compared exactly.
// Changing a message in the reader, or adding a name to a list of allowed keys, scales or chords,
// therefore means changing the row here too.
TEST(DrillFileReading, EveryFaultIsNamedWithItsLine) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The header carries no mark, so that a case can add a faulty key below it and mark that line
    // instead. Faults of the item as a whole write the header out again with the mark on it.
    const std::string item = "[[item]]\nkey = \"c\"\nlabel.en = \"C\"\n";
    // The mark goes on the key for a bad value, on the header for a section that lacks something
    // or clashes with another, and on the element itself in a list written over several lines: for
    // 0, 7, 5 it is the line of the 5. The root check works on numbers: add9 spans 14, so the
    // limit is 77 - 14 = 63, D#4, and E4 is 64. Quick answer texts are compared with the label
    // standing in for a missing one, which is why a label "X" clashes with a quick text "X".
    const Case cases[] = {
        {"engine = \"keys\" #<\nname.en = \"T\"\n" + kItems,
         "unknown engine \"keys\" (allowed: name, melody, key, read)"},
        {"name.en = \"T\"\n" + kItems,
         "the file has no engine: engine = \"name\", \"melody\", \"key\" or \"read\""},
        {"engine = \"name\"\n" + kItems,
         "the file has no name: name.en = \"...\" (and name.fr = \"...\")"},
        {kHead + "nmae.en = \"T\" #<\n" + kItems,
         "unknown key \"nmae\" at the top of the file (allowed: engine, name, group, play, "
         "options, item, key, read)"},
        {"engine = \"name\"\nname = \"T\" #<\n" + kItems,
         "write \"name\" per language: name.en = \"...\" and name.fr = \"...\""},
        {"engine = \"name\"\nname.fr = \"T\" #<\n" + kItems,
         "\"name.en\" is missing: every text is given in English"},
        {kHead + "group.de = \"G\" #<\n" + kItems,
         "unknown language \"de\" in group (allowed: en, fr)"},
        {kHead + "[play]\ntempi = 100 #<\n" + kItems,
         "unknown key \"tempi\" in [play] of the name engine (allowed: style, direction, tempo, "
         "length, roots)"},
        {kHead + "[play]\ntempo = 400 #<\n" + kItems,
         "\"tempo\" is 400; it must be 20 to 300 notes a minute"},
        {kHead + "[play]\ntempo = 100.5 #<\n" + kItems,
         "\"tempo\" must be a whole number, 20 to 300 notes a minute"},
        {kHead + "[play]\nlength = 5 #<\n" + kItems,
         "\"length\" is 5; it must be 10 to 1000 hundredths of a second"},
        {kHead + "[play]\nstyle = \"block\" #<\n" + kItems,
         "unknown style \"block\" (allowed: melodic, harmonic, arpeggio-block)"},
        {kHead + "[play]\nstyle = \"harmonic\"\ndirection = \"up\" #<\n" + kItems,
         "\"direction\" is for melodic playing only (style = \"melodic\")"},
        {kHead + "[play]\nroots = [\"H3\", \"C4\"] #<\n" + kItems,
         "\"H3\" is not a note name (like F3, C#4 or Bb3; octave 4 holds middle C)"},
        {kHead + "[play]\nroots = [\"E3\", \"C4\"] #<\n" + kItems,
         "root E3 is off the piano, which goes from F3 to F5"},
        {kHead + "[play]\nroots = \"F3\" #<\n" + kItems,
         "\"roots\" must be the lowest and the highest root, like [\"F3\", \"C4\"]"},
        {kHead + "[play]\nroots = [\"C4\", \"F3\"] #<\n" + kItems,
         "the lowest root C4 is above the highest root F3"},
        {kHead + "[play]\nroots = [\"E4\", \"F4\"] #<\n" + kItems + item + "chord = \"add9\"\n",
         "the widest item spans 14 semitones, so no root may be above D#4 and the lowest root E4 "
         "is too high"},
        {kHead + "[options]\nweak_items = \"yes\" #<\n" + kItems,
         "\"weak_items\" must be true or false"},
        {kHead + "[play]\nstyle = \"harmonic\"\n[options]\ndirection = true #<\n" + kItems,
         "the \"direction\" option is for melodic playing only (style = \"melodic\" in [play])"},
        {kHead + "[options]\nrepeat = true #<\n" + kItems,
         "unknown key \"repeat\" in [options] (allowed: chosen_items, weak_items, play_answer, "
         "vary_instrument, direction, mistakes_back)"},
        {kHead + "[[item]] #<\nkey = \"a\"\nlabel.en = \"A\"\nnotes = [0, 4]\n",
         "the name engine needs at least two [[item]] sections; the file has 1"},
        {kHead, "the name engine needs at least two [[item]] sections; the file has 0"},
        {kHead + "[item] #<\nkey = \"a\"\n",
         "write each item as a section of its own headed [[item]]"},
        {kHead + kItems + "[[item]] #<\nlabel.en = \"C\"\nnotes = [0, 5]\n",
         "[[item]] has no \"key\", its name in the history, like key = \"major\""},
        {kHead + kItems + "[[item]]\nkey = \"Major\" #<\n",
         "item key \"Major\" may hold only lower-case letters, digits and hyphens"},
        {kHead + kItems + "[[item]] #<\nkey = \"a\"\nlabel.en = \"C\"\nnotes = [0, 5]\n",
         "item key \"a\" is used twice (first on line 3)"},
        {kHead + kItems + "[[item]] #<\nkey = \"c\"\nnotes = [0, 5]\n",
         "item \"c\" has no label: label.en = \"...\""},
        {kHead + kItems + item + "labl.en = \"C\" #<\n",
         "unknown key \"labl\" in [[item]] (allowed: key, label, quick, scale, chord, notes)"},
        {kHead + kItems + "[[item]] #<\nkey = \"c\"\nlabel.en = \"C\"\n",
         "item \"c\" needs its notes: scale = \"...\", chord = \"...\" or notes = [0, ...]"},
        {kHead + kItems + item + "scale = \"major\"\nchord = \"maj7\" #<\n",
         "item \"c\" gives its notes twice: use one of scale, chord and notes"},
        {kHead + kItems + item + "scale = \"majr\" #<\n",
         "unknown scale \"majr\" (allowed: major, natural-minor, harmonic-minor, melodic-minor, "
         "ionian, dorian, phrygian, lydian, mixolydian, aeolian, locrian, major-pentatonic, "
         "minor-pentatonic, blues, whole-tone, chromatic)"},
        {kHead + kItems + item + "chord = \"maj9\" #<\n",
         "unknown chord \"maj9\" (allowed: major, minor, dim, aug, sus2, sus4, 6, m6, maj7, 7, "
         "m7, m7b5, dim7, mmaj7, add9, 9)"},
        {kHead + kItems + item + "notes = [\n 2, #<\n 4]\n",
         "\"notes\" of item \"c\" must start at 0, the root"},
        {kHead + kItems + item + "notes = [\n 0,\n 7,\n 5, #<\n]\n",
         "\"notes\" of item \"c\" must rise: 5 after 7"},
        {kHead + kItems + item + "notes = [0, 7, 7] #<\n",
         "\"notes\" of item \"c\" must rise: 7 after 7"},
        {kHead + kItems + item + "notes = [0, 25] #<\n",
         "\"notes\" of item \"c\" span 25 semitones; at most 24 (two octaves)"},
        {kHead + kItems + item + "notes = [0] #<\n",
         "\"notes\" of item \"c\" need at least two notes"},
        {kHead + kItems + item + "notes = [0, \"4\"] #<\n",
         "\"notes\" of item \"c\" must be whole numbers of semitones, like [0, 4, 7]"},
        {kHead + kItems + item + "notes = [0, 3] #<\n",
         "item \"c\" has the same notes as item \"b\": a learner could not tell them apart"},
        {kHead + kItems + "[[item]] #<\nkey = \"c\"\nlabel.en = \"A\"\nnotes = [0, 5]\n",
         "items \"a\" and \"c\" have the same label"},
        {kHead + kItems +
             "[[item]] #<\nkey = \"c\"\nlabel.en = \"C\"\nquick.en = \"B\"\nnotes = [0, 5]\n",
         "items \"b\" and \"c\" have the same quick answer text \"B\""},
        {kHead + "[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nlabel.fr = \"X\"\nnotes = [0, 4]\n" +
             "[[item]] #<\nkey = \"b\"\nlabel.en = \"B\"\nlabel.fr = \"Y\"\nquick.fr = "
             "\"X\"\nnotes = [0, 3]\n",
         "items \"a\" and \"b\" have the same quick answer text \"X\""},
        {kHead + kItems + item + "label.fr = \"deux\\nlignes\" #<\nnotes = [0, 5]\n",
         "\"label.fr\" must be one line of text"},
        {kHead + kItems + item + "quick.en = \"\" #<\nnotes = [0, 5]\n", "\"quick.en\" is empty"},
        {kHead + kItems + item + "quick.en = \"Seventeen letters\" #<\nnotes = [0, 5]\n",
         "\"quick.en\" is 17 characters long; at most 16"},
        {"engine = \"melody\"\nname.en = \"M\"\n[play]\nnotes = 10 #<\n",
         "\"notes\" is 10; it must be 4 to 9 notes"},
        {"engine = \"melody\"\nname.en = \"M\"\n[play]\nstyle = \"melodic\" #<\n",
         "unknown key \"style\" in [play] of the melody engine (allowed: tempo, roots, notes, "
         "scale)"},
        {"engine = \"melody\"\nname.en = \"M\"\n[[item]] #<\nkey = \"a\"\n",
         "the melody engine has no items: remove the [[item]] sections"},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the snippet itself tells which one failed.
        SCOPED_TRACE(c.text);
        const DrillReadResult read = readDrillText("t", c.text);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.fault.reason, c.reason);
        // For texts without a mark this expects 0, as for a missing engine or a file with no
        // items.
        EXPECT_EQ(read.fault.line, markedLine(c.text));
    }
}

// Here the text cannot be parsed at all, so the wording is left open and only a non-empty reason
// and the right line are required.
TEST(DrillFileReading, SyntaxFaultsAndFileNamesAreNamedToo) {
    // In turn: a key without a value, a list never closed, a key given twice, a string never
    // closed and two keys on one line. In the unclosed string the mark is part of the string, not
    // a comment, but markedLine finds it all the same.
    const std::string syntax[] = {
        kHead + "[play]\ntempo = #<\n" + kItems,
        kHead + "[play]\nroots = [\"F3\", \"C4\" #<\n",
        kHead + "name.en = \"Again\" #<\n" + kItems,
        "engine = \"name #<\n",
        kHead + kItems + "[[item]]\nkey = \"c\" label.en = \"C\" #<\n",
    };
    for (const std::string& text : syntax) {
        SCOPED_TRACE(text);
        const DrillReadResult read = readDrillText("t", text);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(read.fault.reason.empty());
        EXPECT_EQ(read.fault.line, markedLine(text));
    }
    // The contents are good, so the fault can only be the name. It belongs to no line, hence 0.
    const DrillReadResult badName = readDrillText("My Scales", kHead + kItems);
    EXPECT_FALSE(badName.ok);
    EXPECT_EQ(badName.fault.line, 0);
    EXPECT_EQ(badName.fault.reason,
              "the file name \"My Scales\" may hold only lower-case letters, digits and hyphens "
              "before \".drill\"");
}

// Covers the tables behind the drill keys: note names to MIDI numbers and back, then the named
// scales and chords as semitones above the root.
TEST(NotePatterns, NamesAndPatternsAreThoseMusiciansUse) {
    EXPECT_EQ(drills::midiNoteOfName("F3"), 53);
    EXPECT_EQ(drills::midiNoteOfName("C4"), 60);
    EXPECT_EQ(drills::midiNoteOfName("F5"), 77);
    EXPECT_EQ(drills::midiNoteOfName("Bb3"), 58);
    // The letter may be lower case; one semitone above C4 at 60 is 61.
    EXPECT_EQ(drills::midiNoteOfName("c#4"), 61);
    // The flat may also be the Unicode flat sign: E4 is 64, so this is 63.
    EXPECT_EQ(drills::midiNoteOfName("E\u266D4"), 63);
    // C-1 is note 0, so its flat would fall to -1, the same value that stands for a name that
    // cannot be read.
    EXPECT_EQ(drills::midiNoteOfName("Cb-1"), -1);  // below MIDI 0
    // Each breaks one part of the form: nothing at all, a letter outside A to G, no octave, an
    // octave of two digits, two accidentals, the octave first, and a blank inside.
    for (const char* bad : {"", "H3", "C", "C44", "C#b4", "4C", "C 4"})
        EXPECT_EQ(drills::midiNoteOfName(bad), -1) << bad;
    // Names are written with sharps, so a flat does not survive the way back: E flat 4 reads as 63
    // and returns as D#4.
    EXPECT_EQ(drills::nameOfMidiNote(63), "D#4");
    EXPECT_EQ(drills::nameOfMidiNote(53), "F3");

    // Every pattern starts on its root and rises; every scale ends on the octave.
    for (const std::string& name : drills::scaleNames()) {
        const std::vector<int> notes = drills::scalePattern(name);
        EXPECT_EQ(notes.front(), 0) << name;
        // The octave must be part of the pattern itself, because the reader hands the pattern on
        // as the item's notes.
        EXPECT_EQ(notes.back(), 12) << name;
        EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << name;
    }
    for (const std::string& name : drills::chordNames()) {
        const std::vector<int> notes = drills::chordPattern(name);
        // An assertion, not an expectation, since front() on an empty pattern would be undefined.
        ASSERT_GE(notes.size(), 3u) << name;
        EXPECT_EQ(notes.front(), 0) << name;
        EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << name;
    }
    EXPECT_EQ(drills::scalePattern("dorian"), (std::vector<int>{0, 2, 3, 5, 7, 9, 10, 12}));
    EXPECT_EQ(drills::scalePattern("blues"), (std::vector<int>{0, 3, 5, 6, 7, 10, 12}));
    EXPECT_EQ(drills::chordPattern("m7b5"), (std::vector<int>{0, 3, 6, 10}));
    // A chord may pass the octave, here up to 14, so the chord loop has no check of the last note
    // as the scale loop does.
    EXPECT_EQ(drills::chordPattern("9"), (std::vector<int>{0, 4, 7, 10, 14}));
    // An unknown name gives an empty pattern, not an exception; "maj9" is also the unknown chord
    // in the fault table above.
    EXPECT_TRUE(drills::chordPattern("maj9").empty());
}

// A file that cannot be opened gives an empty text. That has no engine line, so the reader then
// reports a fault and the test fails there.
std::string shipped(const std::string& name) {
    // The folder macro is a string literal that joins the next literal at compile time; only then
    // is the name added.
    std::ifstream in(ZULTRA_SOURCE_DIR "/data/drills/" + name + ".drill");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// French is optional to the reader, which falls back to English, so a missing translation would
// load without a fault. The shipped files are held to more: each name, group, label and quick
// answer text is checked in its own field.
TEST(ShippedDrills, BothReadWithoutAFaultAndHaveTheirItemsInBothLanguages) {
    struct Case {
        const char* id;
        std::vector<std::string> keys;
    };
    // The keys are compared as a whole list, so order counts as well as spelling. A key is the
    // item's name in the history, so changing one does more than change a text.
    const Case cases[] = {
        {"scales-and-modes",
         {"major", "natural-minor", "harmonic-minor", "melodic-minor", "dorian", "phrygian",
          "lydian", "mixolydian", "locrian", "major-pentatonic", "minor-pentatonic", "blues",
          "whole-tone"}},
        {"more-chords",
         {"sus2", "sus4", "6", "m6", "maj7", "7", "m7", "m7b5", "dim7", "mmaj7", "aug", "add9",
          "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const DrillReadResult read = readDrillText(c.id, shipped(c.id));
        // The items are read only after this has passed, so a faulty file is reported by line and
        // reason.
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
        const DrillFile& d = read.drill;
        EXPECT_FALSE(d.name.fr.empty());
        EXPECT_FALSE(d.group.fr.empty());
        std::vector<std::string> keys;
        for (const drills::DrillItem& item : d.items) {
            keys.push_back(item.key);
            EXPECT_FALSE(item.label.fr.empty()) << item.key;
            EXPECT_FALSE(item.quick.en.empty()) << item.key;
            EXPECT_FALSE(item.quick.fr.empty()) << item.key;
        }
        EXPECT_EQ(keys, c.keys);
    }
    const DrillFile scales = readDrillText("scales-and-modes", shipped("scales-and-modes")).drill;
    EXPECT_EQ(scales.playing, Playing::Melodic);
    EXPECT_EQ(scales.direction, Direction::Up);
    EXPECT_TRUE(scales.offersDirection);
    // Natural minor and aeolian are two names for one scale, so the second item must have the same
    // notes.
    EXPECT_EQ(scales.items[1].notes, drills::scalePattern("aeolian"));
    const DrillFile chords = readDrillText("more-chords", shipped("more-chords")).drill;
    EXPECT_EQ(chords.playing, Playing::ArpeggioThenBlock);
    // The widest chords, "add9" and "9", reach 14 semitones above the root, and even from the
    // highest root that must not pass F5, note 77.
    EXPECT_LE(chords.highestRoot + 14, 77);
}

}  // namespace
