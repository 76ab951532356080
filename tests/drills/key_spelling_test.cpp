// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Notes named as their key names them, across keys up to seven sharps and seven flats, and the
// degrees a note walks to reach its tonic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "drills/key_spelling.h"

namespace {

using drills::Mode;

struct SpellCase {
    int signature;
    Mode mode;
    int pitchClass;
    const char* name;  // in the key, with a natural where the signature alters the letter
};

TEST(KeySpelling, NotesAcrossKeys) {
    const SpellCase cases[] = {
        {2, Mode::Major, 6, "F♯"},    // D major's own third
        {-5, Mode::Major, 6, "G♭"},   // D♭ major's fourth
        {0, Mode::Major, 6, "F♯"},    // the raised fourth of C
        {0, Mode::Major, 10, "B♭"},   // and its lowered seventh
        {-3, Mode::Minor, 11, "B♮"},  // C minor's leading tone
        {-3, Mode::Minor, 8, "A♭"},   // C minor's own sixth
        {-3, Mode::Minor, 9, "A♮"},   // and its raised one
        {6, Mode::Major, 5, "E♯"},    // F♯ major's seventh
        {6, Mode::Major, 0, "B♯"},    // and its raised fourth
        {6, Mode::Major, 4, "E♮"},    // and its ♭7: the signature's E♯ undone
        {7, Mode::Major, 5, "E♯"},    // C♯ major
        {7, Mode::Major, 0, "B♯"},    // C♯ major's seventh
        {7, Mode::Major, 7, "F𝄪"},    // and its raised fourth
        {-6, Mode::Major, 11, "C♭"},  // G♭ major's fourth
        {-7, Mode::Major, 4, "F♭"},   // C♭ major's fourth
        {-7, Mode::Major, 9, "B𝄫"},   // C♭ major's ♭7
        {-7, Mode::Major, 11, "C♭"},  // its tonic
        {6, Mode::Minor, 2, "C𝄪"},    // D♯ minor's leading tone
        {7, Mode::Minor, 9, "G𝄪"},    // A♯ minor's leading tone
        {-6, Mode::Minor, 2, "D♮"},   // E♭ minor's leading tone
        {-7, Mode::Minor, 8, "A♭"},   // A♭ minor's tonic
        {-7, Mode::Minor, 7, "G♮"},   // and its leading tone
        {4, Mode::Minor, 3, "D♯"},    // C♯ minor's leading tone: in the signature already
    };
    for (const SpellCase& c : cases) {
        const drills::Key key = drills::keyOfSignature(c.signature, c.mode);
        const drills::Spelling note = drills::spellInKey(c.pitchClass, key);
        EXPECT_EQ(note.pitchClass(), c.pitchClass) << drills::keyName(key);
        EXPECT_EQ(drills::noteNameInKey(note, key), c.name)
            << drills::keyName(key) << " pitch class " << c.pitchClass;
    }
    // Without a key the natural is never written.
    EXPECT_EQ(drills::noteName(drills::spellInKey(11, drills::keyOfSignature(-3, Mode::Minor))),
              "B");
}

TEST(KeySpelling, EveryKeyHasItsTonicAndSevenLetters) {
    const std::set<std::string> expected = {
        "C♭ major", "G♭ major", "D♭ major", "A♭ major", "E♭ major", "B♭ major",
        "F major",  "C major",  "G major",  "D major",  "A major",  "E major",
        "B major",  "F♯ major", "C♯ major", "A♭ minor", "E♭ minor", "B♭ minor",
        "F minor",  "C minor",  "G minor",  "D minor",  "A minor",  "E minor",
        "B minor",  "F♯ minor", "C♯ minor", "G♯ minor", "D♯ minor", "A♯ minor"};
    std::set<std::string> names;
    for (const drills::Key& key : drills::allKeys()) {
        names.insert(drills::keyName(key));
        static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
        static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
        const int* scale = key.mode == Mode::Major ? kMajor : kMinor;
        // The scale's seven notes use seven letters, and only the signature's accidentals.
        std::set<int> letters;
        const int sign = key.signature() > 0 ? 1 : -1;
        int altered = 0;
        for (int i = 0; i < 7; ++i) {
            const drills::Spelling note =
                drills::spellInKey((key.tonic.pitchClass() + scale[i]) % 12, key);
            letters.insert(note.letter());
            if (note.accidental() != 0) {
                EXPECT_EQ(note.accidental(), sign) << drills::keyName(key);
                ++altered;
            }
        }
        EXPECT_EQ(letters.size(), 7u) << drills::keyName(key);
        EXPECT_EQ(altered, std::abs(key.signature())) << drills::keyName(key);
    }
    EXPECT_EQ(names, expected);
}

TEST(KeySpelling, DegreeKeysRoundTrip) {
    for (int semitones = 0; semitones < 12; ++semitones) {
        EXPECT_EQ(drills::semitonesOfDegree(drills::degreeKey(semitones + 24)), semitones);
    }
    EXPECT_EQ(drills::degreeKey(6), "#4");
    EXPECT_EQ(drills::degreeKey(-2), "b7");
    EXPECT_EQ(drills::semitonesOfDegree("8"), -1);
    EXPECT_EQ(drills::semitonesOfDegree(""), -1);
}

TEST(KeySpelling, ResolutionWalksByStepToTheNearestTonic) {
    struct Case {
        int semitones;
        Mode mode;
        std::vector<int> walk;
    };
    const Case cases[] = {
        {0, Mode::Major, {0}},
        {2, Mode::Major, {2, 0}},
        {4, Mode::Major, {4, 2, 0}},
        {5, Mode::Major, {5, 4, 2, 0}},
        {7, Mode::Major, {7, 9, 11, 12}},
        {9, Mode::Major, {9, 11, 12}},
        {11, Mode::Major, {11, 12}},
        {1, Mode::Major, {1, 0}},
        {6, Mode::Major, {6, 7, 9, 11, 12}},
        {10, Mode::Major, {10, 11, 12}},
        {3, Mode::Minor, {3, 2, 0}},
        {7, Mode::Minor, {7, 9, 11, 12}},  // up by the melodic minor
        {8, Mode::Minor, {8, 9, 11, 12}},
        {5, Mode::Minor, {5, 3, 2, 0}},
        {11, Mode::Minor, {11, 12}},
        {19, Mode::Major, {7, 9, 11, 12}},  // any octave
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drills::resolution(c.semitones, c.mode), c.walk) << c.semitones;
    }
}

}  // namespace
