// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading drill's rules: which notes a clef, a range and the accidentals leave to ask, where
// an item may go, how the question is written, its pace; and the read engine's drill files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/reading.h"

namespace {

using drills::ReadChoice;
using drills::ReadClef;

drills::Key majorKey(int signature) {
    return drills::keyOfSignature(signature, drills::Mode::Major);
}

// The result is what survives three limits at once: the clef's own span, the asked range with both
// ends included, and the notes allowed by the accidentals or the key. When nothing survives the
// list is empty, so whoever draws a note from it has to expect that.
TEST(ReadableNotes, KeepToTheClefTheRangeAndTheKey) {
    struct Case {
        const char* what;
        // In order: clef, lowest and highest MIDI note, accidentals allowed, key signatures drawn.
        // The signature below counts only when the last flag is set.
        ReadChoice choice;
        int signature;
        std::vector<int> notes;
    };
    const Case cases[] = {
        // The treble clef starts at A3 whatever the range asks.
        {"treble, naturals", {ReadClef::Treble, 53, 62, false, false}, 0, {57, 59, 60, 62}},
        // The bass clef stops at E4.
        {"bass, naturals", {ReadClef::Bass, 60, 77, false, false}, 0, {60, 62, 64}},
        {"bass, accidentals", {ReadClef::Bass, 60, 77, true, false}, 0, {60, 61, 62, 63, 64}},
        // Both clefs: the range alone, never past the piano's F3 to F5.
        {"both, the piano's ends",
         {ReadClef::Both, 40, 90, false, false},
         0,
         {53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77}},
        // In D major the naturals give way to F♯ and C♯.
        {"D major", {ReadClef::Treble, 60, 67, false, true}, 2, {61, 62, 64, 66, 67}},
        // A drawn key means nothing without key signatures: the naturals.
        {"a key without signatures",
         {ReadClef::Treble, 60, 67, false, false},
         2,
         {60, 62, 64, 65, 67}},
        {"a range within one note", {ReadClef::Treble, 61, 61, false, false}, 0, {}},
        {"a range upside down", {ReadClef::Treble, 70, 60, true, false}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drills::readableNotes(c.choice, majorKey(c.signature)), c.notes);
    }
}

// A root is kept only if root plus offset is readable for every offset, not just for the root
// itself. With naturals from 60 to 72, the triad on 65 gives 65, 69 and 72 and stays; the one on
// 67 needs 74 and goes.
TEST(ReadRoots, PutEveryNoteOfTheItemOnAReadableNote) {
    struct Case {
        const char* what;
        std::vector<int> offsets;
        ReadChoice choice;
        std::vector<int> roots;
    };
    // Leaves 60, 62, 64, 65, 67, 69, 71 and 72 to build on. The augmented triad fails on each of
    // them: 60 needs 68, for example, and 65 needs 73.
    const ReadChoice naturals{ReadClef::Treble, 60, 72, false, false};
    const Case cases[] = {
        {"a minor second in C: E–F and B–C", {0, 1}, naturals, {64, 71}},
        {"a major triad in C: C, F and G", {0, 4, 7}, naturals, {60, 65}},  // G–B–D is past C5
        {"an augmented triad has no natural root", {0, 4, 8}, naturals, {}},
        {"with accidentals any root that keeps the top in range",
         {0, 4, 8},
         {ReadClef::Treble, 60, 72, true, false},
         {60, 61, 62, 63, 64}},
        {"an octave wider than the range", {0, 12}, {ReadClef::Treble, 60, 70, true, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drills::readRoots(c.offsets, c.choice, majorKey(0)), c.roots);
    }
}

// The key's spelling comes first, then the quality or kind of an interval or chord. The flat flag
// decides only for a single black key outside a drawn key: 61 becomes C♯4 or D♭4 by it, while 66
// in D major stays F♯4 even with the flag set.
TEST(WriteRead, SpellsTheQuestionAsTheKeyOrItsKindAsks) {
    struct Case {
        const char* what;
        std::vector<int> notes;
        int signature;
        bool flat;
        std::vector<std::string> names;
    };
    // The octave number belongs to the written letter, not to the sounding key: 71 is B4 by itself
    // but C♭5 in G♭ major.
    const Case cases[] = {
        {"a natural", {60}, 0, false, {"C4"}},
        {"a black key, sharp", {61}, 0, false, {"C♯4"}},
        {"a black key, flat", {61}, 0, true, {"D♭4"}},
        {"B flat, flat", {70}, 0, true, {"B♭4"}},
        {"in D major F sharp whatever was drawn", {66}, 2, true, {"F♯4"}},
        {"in G flat major B is C flat", {71}, -6, false, {"C♭5"}},
        {"a diatonic interval in the key", {62, 66}, 2, false, {"D4", "F♯4"}},
        {"a minor third off the key by its quality", {60, 63}, 0, false, {"C4", "E♭4"}},
        {"a chord off the key by its kind", {62, 66, 69}, 0, false, {"D4", "F♯4", "A4"}},
        {"a tritone F–B in C is an augmented fourth", {65, 71}, 0, false, {"F4", "B4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (const drills::WrittenNote& n :
             drills::writeRead(c.notes, majorKey(c.signature), c.flat))
            names.push_back(drills::writtenName(n));
        EXPECT_EQ(names, c.names);
    }
}

// The pace is notes times 60000 over milliseconds, rounded: 1 note in 90000 ms is 0.67 and gives
// 1, 1 in 200000 ms is 0.3 and gives 0. Zero time must give 0 without a division, and a negative
// count gives 0 too.
TEST(NotesPerMinute, RoundsToTheNearestAndGivesNothingForNoTime) {
    struct Case {
        std::int64_t notes;
        std::int64_t ms;
        int perMinute;
    };
    const Case cases[] = {{30, 60000, 30}, {100, 300000, 20}, {7, 20000, 21}, {1, 90000, 1},
                          {1, 200000, 0},  {5, 0, 0},         {0, 60000, 0},  {-3, 60000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(drills::notesPerMinute(c.notes, c.ms), c.perMinute) << c.notes << "/" << c.ms;
}

// Reads from the source tree, so the build has to define ZULTRA_SOURCE_DIR as a string literal for
// it to join the path. A file that cannot be opened comes back as an empty string, with no error
// raised here.
std::string shipped(const std::string& name) {
    std::ifstream in(ZULTRA_SOURCE_DIR "/data/drills/" + name + ".drill");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReadDrillFiles, TheShippedOnesReadWithTheirClefAndRangeInBothLanguages) {
    struct Case {
        const char* id;
        ReadClef clef;
        int lowest, highest;
        std::size_t items;
    };
    // These rows repeat what the data files say. A change there to a clef, a range or the number
    // of items has to be made here as well.
    const Case cases[] = {
        {"read-notes-treble", ReadClef::Treble, 60, 77, 1},
        {"read-notes-bass", ReadClef::Bass, 53, 64, 1},
        {"read-notes-both", ReadClef::Both, 53, 77, 1},
        {"read-intervals", ReadClef::Treble, 60, 77, 12},
        {"read-chords", ReadClef::Treble, 60, 77, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const drills::DrillReadResult read = drills::readDrillText(c.id, shipped(c.id));
        // Stops the test at the first file that does not read, since the drill's fields mean
        // little after a fault; the message carries the reader's own line and reason.
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
        const drills::DrillFile& d = read.drill;
        EXPECT_EQ(d.engine, drills::Engine::Read);
        EXPECT_EQ(d.readClef, c.clef);
        EXPECT_EQ(d.readLowest, c.lowest);
        EXPECT_EQ(d.readHighest, c.highest);
        EXPECT_EQ(d.items.size(), c.items);
        EXPECT_EQ(d.group.en, "Reading");
        EXPECT_EQ(d.group.fr, "Lecture");
        EXPECT_FALSE(d.name.fr.empty());
        for (const drills::DrillItem& item : d.items)
            EXPECT_FALSE(item.label.fr.empty()) << item.key;
    }
}

TEST(ReadDrillFiles, FaultsAreNamedWithTheirLine) {
    const std::string head = "engine = \"read\"\nname.en = \"R\"\n";
    // Goes after the faulty section in each row that uses it, so that its own lines do not shift
    // the expected number.
    const std::string item = "[[item]]\nkey = \"n\"\nlabel.en = \"N\"\nnotes = [0]\n";
    struct Case {
        std::string text;
        int line;
        std::string reason;
    };
    // A bad value or key is reported on its own line and a section that does not fit the engine on
    // its header's or key's line, while something absent from the whole file has no line and gives
    // 0.
    const Case cases[] = {
        {head + "[read]\nclef = \"alto\"\n" + item, 4, "clef"},
        {head + "[read]\nrange = [\"C2\", \"C4\"]\n" + item, 4, "off the piano"},
        {head + "[read]\nrange = [\"C5\", \"C4\"]\n" + item, 4, "is above the highest note"},
        {head + "[read]\ntimed = 61\n" + item, 4, "minutes"},
        {head + "[read]\ntempo = 100\n" + item, 4, "unknown key"},
        {head, 0, "the read engine needs an [[item]] section"},
        {"engine = \"name\"\nname.en = \"N\"\n[read]\nclef = \"bass\"\n", 3,
         "for the read engine only"},
        {head + "[play]\ntempo = 100\n" + item, 4, "[play] of the read engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const drills::DrillReadResult read = drills::readDrillText("r", c.text);
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.fault.line, c.line);
        // Only a part of the reason is compared, so the wording around it may change freely.
        EXPECT_NE(read.fault.reason.find(c.reason), std::string::npos) << read.fault.reason;
    }
    // One note is an item of the read engine; the settings default to what the file says.
    const drills::DrillReadResult read = drills::readDrillText(
        "r", head +
                 "[read]\nclef = \"both\"\naccidentals = true\nkey_signatures = true\n"
                 "timed = 5\n" +
                 item);
    ASSERT_TRUE(read.ok) << read.fault.reason;
    // A list holding the single offset 0, the root alone, not an empty list.
    EXPECT_EQ(read.drill.items.at(0).notes, std::vector<int>{0});
    EXPECT_TRUE(read.drill.readAccidentals);
    EXPECT_TRUE(read.drill.readKeySignatures);
    EXPECT_EQ(read.drill.readTimedMinutes, 5);
}

}  // namespace
