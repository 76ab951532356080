// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Notes written as the music names them: intervals by their quality, chords by their kind on
// every root, scales and keys up to seven sharps and seven flats, melodies in their key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/key_spelling.h"
#include "drills/spelling.h"

namespace {

using drills::WrittenNote;

std::string names(const std::vector<WrittenNote>& notes) {
    std::string out;
    for (const WrittenNote& n : notes)
        out += (out.empty() ? "" : " ") + drills::writtenName(n);
    return out;
}

std::vector<int> midis(const std::vector<WrittenNote>& notes) {
    std::vector<int> out;
    for (const WrittenNote& n : notes)
        out.push_back(n.midi());
    return out;
}

struct IntervalCase {
    int lower;  // MIDI
    const char* interval;
    int semitones;
    const char* written;
};

TEST(Spelling, EveryIntervalQualityAboveANote) {
    const IntervalCase cases[] = {
        {60, "P1", 0, "C4 C4"},
        {60, "A1", 1, "C4 C♯4"},
        {60, "d2", 0, "C4 D𝄫4"},
        {60, "m2", 1, "C4 D♭4"},
        {60, "M2", 2, "C4 D4"},
        {60, "A2", 3, "C4 D♯4"},
        {60, "d3", 2, "C4 E𝄫4"},
        {60, "m3", 3, "C4 E♭4"},
        {60, "M3", 4, "C4 E4"},
        {60, "A3", 5, "C4 E♯4"},
        {60, "d4", 4, "C4 F♭4"},
        {60, "P4", 5, "C4 F4"},
        {60, "A4", 6, "C4 F♯4"},
        {60, "d5", 6, "C4 G♭4"},
        {60, "P5", 7, "C4 G4"},
        {60, "A5", 8, "C4 G♯4"},
        {60, "d6", 7, "C4 A𝄫4"},
        {60, "m6", 8, "C4 A♭4"},
        {60, "M6", 9, "C4 A4"},
        {60, "A6", 10, "C4 A♯4"},
        {60, "d7", 9, "C4 B𝄫4"},
        {60, "m7", 10, "C4 B♭4"},
        {60, "M7", 11, "C4 B4"},
        {60, "A7", 12, "C4 B♯4"},
        {60, "d8", 11, "C4 C♭5"},
        {60, "P8", 12, "C4 C5"},
        {60, "m9", 13, "C4 D♭5"},
        {60, "M10", 16, "C4 E5"},
        {60, "P15", 24, "C4 C6"},
        {64, "m6", 8, "E4 C5"},  // the minor sixth the staff is first tried with
        {59, "m3", 3, "B3 D4"},  // the octave turns at C
    };
    for (const IntervalCase& c : cases) {
        const drills::Interval interval = drills::parseInterval(c.interval);
        ASSERT_TRUE(drills::isInterval(interval)) << c.interval;
        EXPECT_EQ(drills::intervalText(interval), c.interval);
        EXPECT_EQ(drills::semitonesOf(interval), c.semitones) << c.interval;
        // Above the lower note as written: C4 stays C4 even where B♯3 would take fewer signs.
        const WrittenNote lower =
            drills::writtenAs(c.lower, drills::spellInKey(c.lower % 12, drills::Key{}));
        const std::vector<WrittenNote> pair = {lower, drills::noteAbove(lower, interval)};
        EXPECT_EQ(names(pair), c.written) << c.interval;
        EXPECT_EQ(midis(pair), (std::vector<int>{c.lower, c.lower + c.semitones})) << c.interval;
    }
}

TEST(Spelling, TheLowerNoteOfAnIntervalAsSimplyAsItsQualityAllows) {
    const IntervalCase cases[] = {
        {61, "m3", 3, "C♯4 E4"},   // a black lower note spelled as the simpler pair
        {61, "M3", 4, "D♭4 F4"},   //
        {66, "A4", 6, "G♭4 C5"},   // G♭–C is the augmented fourth, F♯–B♯ the harder one
        {71, "d5", 6, "B4 F5"},    //
        {63, "A2", 3, "E♭4 F♯4"},  // an augmented second stays one
        {60, "d3", 2, "B♯3 D4"},   // fewer signs than C–E𝄫
        {60, "m3", 3, "C4 E♭4"},   // but never at the cost of a plain C
    };
    for (const IntervalCase& c : cases) {
        const std::vector<WrittenNote> pair =
            drills::spellInterval(c.lower, drills::parseInterval(c.interval));
        EXPECT_EQ(names(pair), c.written) << c.interval;
        EXPECT_EQ(midis(pair), (std::vector<int>{c.lower, c.lower + c.semitones})) << c.interval;
    }
}

TEST(Spelling, IntervalTextsThatAreNone) {
    for (const char* text : {"P3", "M5", "m1", "P16", "x3", "M", "", "m0", "M99"})
        EXPECT_EQ(drills::parseInterval(text).number, 0) << text;
}

struct TwoNotesCase {
    int first, second;
    const char* written;
};

TEST(Spelling, IntervalsAskedBySizeAlone) {
    const TwoNotesCase cases[] = {
        {64, 72, "E4 C5"},    // minor sixth
        {72, 64, "C5 E4"},    // and downwards, in the order played
        {65, 71, "F4 B4"},    // a tritone on F is the augmented fourth ...
        {59, 65, "B3 F4"},    // ... and on B the diminished fifth
        {60, 66, "C4 F♯4"},   // as simple either way: the augmented fourth
        {62, 63, "D4 E♭4"},   // a minor second, not an augmented unison
        {61, 70, "D♭4 B♭4"},  // a major sixth
        {60, 79, "C4 G5"},    // a twelfth
    };
    for (const TwoNotesCase& c : cases)
        EXPECT_EQ(names(drills::spellTwoNotes(c.first, c.second)), c.written)
            << c.first << " " << c.second;
}

// The notes of a chord of that kind and inversion on a root, in close position upwards.
std::vector<int> closeChord(int root, const std::vector<drills::Interval>& tones, int inversion) {
    std::vector<int> notes;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const std::size_t t = (i + static_cast<std::size_t>(inversion)) % tones.size();
        int note = root + drills::semitonesOf(tones[t]);
        while (!notes.empty() && note <= notes.back())
            note += 12;
        notes.push_back(note);
    }
    return notes;
}

TEST(Spelling, EveryChordKindOnEveryRootAndInversion) {
    for (const std::string& kind : drills::chordKinds()) {
        const std::vector<drills::Interval> tones = drills::chordTones(kind);
        ASSERT_FALSE(tones.empty()) << kind;
        for (int root = 60; root < 72; ++root) {
            for (int inversion = 0; inversion < static_cast<int>(tones.size()); ++inversion) {
                const std::vector<int> notes = closeChord(root, tones, inversion);
                const std::vector<WrittenNote> chord = drills::spellChord(notes, kind, inversion);
                const std::string what = kind + " on " + std::to_string(root) + "/" +
                                         std::to_string(inversion) + ": " + names(chord);
                ASSERT_EQ(midis(chord), notes) << what;
                // The bass is the inversion's tone: each note stands its tone's letters and
                // fifths from the written root.
                const std::size_t bassTone = static_cast<std::size_t>(inversion);
                const int rootFifths = chord[0].spelling.fifths - drills::fifthsOf(tones[bassTone]);
                const int rootLetter =
                    (chord[0].spelling.letter() - (tones[bassTone].number - 1) % 7 + 14) % 7;
                for (std::size_t i = 0; i < chord.size(); ++i) {
                    const drills::Interval tone = tones[(i + bassTone) % tones.size()];
                    EXPECT_EQ(chord[i].spelling.fifths, rootFifths + drills::fifthsOf(tone))
                        << what;
                    EXPECT_EQ(chord[i].spelling.letter(), (rootLetter + tone.number - 1) % 7)
                        << what;
                    EXPECT_LE(std::abs(chord[i].spelling.accidental()), 1) << what;
                }
            }
        }
    }
}

struct ChordCase {
    std::vector<int> notes;
    const char* kind;
    int inversion;
    const char* written;
};

TEST(Spelling, ChordsByTheirKind) {
    const ChordCase cases[] = {
        {{60, 63, 67}, "minor", 0, "C4 E♭4 G4"},
        {{61, 64, 68}, "minor", 0, "C♯4 E4 G♯4"},
        {{61, 65, 68}, "major", 0, "D♭4 F4 A♭4"},
        {{59, 62, 65}, "diminished", 0, "B3 D4 F4"},
        {{68, 72, 76}, "augmented", 0, "A♭4 C5 E5"},
        {{59, 62, 65, 67}, "dominant7", 1, "B3 D4 F4 G4"},
        {{66, 69, 72, 76}, "halfdiminished7", 0, "F♯4 A4 C5 E5"},
        {{68, 71, 74, 77}, "diminished7", 0, "G♯4 B4 D5 F5"},
        {{64, 67, 72}, "major", 1, "E4 G4 C5"},
        {{60, 65, 67}, "sus4", 0, "C4 F4 G4"},
        {{62, 64, 69}, "sus2", 0, "D4 E4 A4"},
        {{60, 64, 67, 74}, "add9", 0, "C4 E4 G4 D5"},
        {{65, 69, 72, 75, 79}, "9", 0, "F4 A4 C5 E♭5 G5"},
        {{63, 66, 70, 74}, "mmaj7", 0, "E♭4 G♭4 B♭4 D5"},
        {{60, 64, 67}, "minor", 0, ""},  // not of that kind
        {{60, 64, 67}, "major", 3, ""},  // a triad has no third inversion
        {{60, 64, 67}, "cluster", 0, ""},
    };
    for (const ChordCase& c : cases)
        EXPECT_EQ(names(drills::spellChord(c.notes, c.kind, c.inversion)), c.written) << c.kind;
}

TEST(Spelling, KeysOfSevenSharpsAndSevenFlats) {
    using drills::Mode;
    const std::vector<int> up = {0, 2, 4, 5, 7, 9, 11, 12};
    const std::vector<int> minorUp = {0, 2, 3, 5, 7, 8, 10, 12};
    struct KeyCase {
        int signature;
        Mode mode;
        int tonic;
        const std::vector<int>* steps;
        const char* written;
    };
    const KeyCase cases[] = {
        {7, Mode::Major, 61, &up, "C♯4 D♯4 E♯4 F♯4 G♯4 A♯4 B♯4 C♯5"},
        {-7, Mode::Major, 59, &up, "C♭4 D♭4 E♭4 F♭4 G♭4 A♭4 B♭4 C♭5"},
        {7, Mode::Minor, 70, &minorUp, "A♯4 B♯4 C♯5 D♯5 E♯5 F♯5 G♯5 A♯5"},
        {-7, Mode::Minor, 68, &minorUp, "A♭4 B♭4 C♭5 D♭5 E♭5 F♭5 G♭5 A♭5"},
        {0, Mode::Major, 60, &up, "C4 D4 E4 F4 G4 A4 B4 C5"},
    };
    for (const KeyCase& c : cases) {
        std::vector<int> notes;
        for (int step : *c.steps)
            notes.push_back(c.tonic + step);
        EXPECT_EQ(
            names(drills::spellNotesInKey(notes, drills::keyOfSignature(c.signature, c.mode))),
            c.written)
            << c.signature;
    }
    // The degrees outside the key: C♯ major's raised fourth, C♭ major's lowered seventh.
    const drills::Key sharps = drills::keyOfSignature(7, Mode::Major);
    const drills::Key flats = drills::keyOfSignature(-7, Mode::Major);
    EXPECT_EQ(names(drills::spellNotesInKey({67}, sharps)), "F𝄪4");
    EXPECT_EQ(names(drills::spellNotesInKey({69}, flats)), "B𝄫4");
}

struct NotesCase {
    std::vector<int> notes;
    const char* written;
};

TEST(Spelling, ScalesAndChordsOfTheDrillFiles) {
    const NotesCase cases[] = {
        {{62, 64, 65, 67, 69, 71, 72, 74}, "D4 E4 F4 G4 A4 B4 C5 D5"},        // dorian
        {{61, 63, 65, 66, 68, 70, 72, 73}, "D♭4 E♭4 F4 G♭4 A♭4 B♭4 C5 D♭5"},  // major
        {{74, 72, 71, 69, 67, 65, 64, 62}, "D5 C5 B4 A4 G4 F4 E4 D4"},        // downwards
        {{60, 62, 64, 66, 68, 70, 72}, "C4 D4 E4 F♯4 G♯4 B♭4 C5"},            // whole-tone
        {{57, 60, 62, 63, 64, 67, 69}, "A3 C4 D4 E♭4 E4 G4 A4"},              // blues
        {{64, 66, 67, 69, 71, 72, 75, 76}, "E4 F♯4 G4 A4 B4 C5 D♯5 E5"},      // harmonic minor
        {{60, 64, 67, 69}, "C4 E4 G4 A4"},   // a sixth chord on its bass, not a seventh above
        {{65, 68, 72, 74}, "F4 A♭4 C5 D5"},  // m6
        {{67, 71, 74, 77}, "G4 B4 D5 F5"},   // 7
        {{64, 67, 72}, "E4 G4 C5"},          // an inversion found by its root
        {{66, 70}, "G♭4 B♭4"},  // two notes are an interval: of F♯–A♯ and G♭–B♭, nearer C
    };
    for (const NotesCase& c : cases)
        EXPECT_EQ(names(drills::spellNotes(c.notes)), c.written);
}

TEST(Spelling, MelodiesInTheirKey) {
    const NotesCase cases[] = {
        {{62, 66, 69, 73, 71}, "D4 F♯4 A4 C♯5 B4"},     // D major
        {{65, 70, 69, 67}, "F4 B♭4 A4 G4"},             // F major
        {{61, 63, 66, 68, 70}, "C♯4 D♯4 F♯4 G♯4 A♯4"},  // B major holds them all, with fewer
                                                        // signs than F♯ or G♭ major
        {{60, 61, 62}, "C4 D♭4 D4"},                    // no key holds them: C, as simply
        {{66, 68, 70, 71, 73, 75, 77}, "F♯4 G♯4 A♯4 B4 C♯5 D♯5 E♯5"},  // six sharps, not flats
    };
    for (const NotesCase& c : cases)
        EXPECT_EQ(names(drills::spellMelody(c.notes)), c.written);
}

}  // namespace
