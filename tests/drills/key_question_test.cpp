// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notes of a question in a key: every key's cadence ends on its tonic triad, every degree and
// its walk to the tonic stay on the piano, and an answer counts in any octave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/key_question.h"

namespace {

using drills::Mode;

TEST(KeyQuestion, CommonKeysPreferFewerAccidentals) {
    struct Case {
        int pitchClass;
        Mode mode;
        const char* name;
    };
    const Case cases[] = {
        {0, Mode::Major, "C major"},  {1, Mode::Major, "D♭ major"},  {6, Mode::Major, "F♯ major"},
        {11, Mode::Major, "B major"}, {8, Mode::Major, "A♭ major"},  {3, Mode::Minor, "E♭ minor"},
        {1, Mode::Minor, "C♯ minor"}, {10, Mode::Minor, "B♭ minor"}, {8, Mode::Minor, "G♯ minor"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drills::keyName(drills::commonKey(c.pitchClass, c.mode)), c.name);
    }
}

TEST(KeyQuestion, EveryKeysNotesAreOnThePianoAndItsCadenceEndsOnTheTonic) {
    for (int tonic = 0; tonic < 12; ++tonic) {
        for (Mode mode : {Mode::Major, Mode::Minor}) {
            const std::vector<drills::Voicing> cadence = drills::cadenceVoicings(tonic, mode);
            ASSERT_EQ(cadence.size(), 4u);
            const int third = mode == Mode::Major ? 4 : 3;
            bool hasThird = false;
            for (int note : cadence.back()) {
                const int above = ((note - tonic) % 12 + 12) % 12;
                EXPECT_TRUE(above == 0 || above == third || above == 7) << tonic << " " << note;
                hasThird |= above == third;
            }
            EXPECT_TRUE(hasThird) << tonic;
            EXPECT_EQ(cadence.back()[0] % 12, tonic);
            for (int semitones = 0; semitones < 12; ++semitones) {
                const int note = drills::questionNote(tonic, semitones);
                for (int walked : drills::resolutionNotes(tonic, note, mode)) {
                    EXPECT_GE(walked, 53) << tonic << " degree " << semitones;
                    EXPECT_LE(walked, 77) << tonic << " degree " << semitones;
                }
                EXPECT_EQ(drills::answeredDegree(tonic, note), drills::degreeKey(semitones));
            }
        }
    }
}

TEST(KeyQuestion, AnAnswerCountsInAnyOctaveAndTheNoteResolves) {
    // D major (tonic 2): any F♯ is the third, any C♯ the seventh.
    for (int note : {42, 54, 66, 78, 90})
        EXPECT_EQ(drills::answeredDegree(2, note), "3");
    EXPECT_EQ(drills::answeredDegree(2, 61), "7");
    EXPECT_EQ(drills::answeredDegree(2, 60), "b7");
    // D major's tonic is D4 (62): the sixth, B4, walks up to D5; the fourth, G4, down to D4.
    EXPECT_EQ(drills::questionNote(2, 9), 71);
    EXPECT_EQ(drills::resolutionNotes(2, 71, Mode::Major), (std::vector<int>{71, 73, 74}));
    EXPECT_EQ(drills::resolutionNotes(2, 67, Mode::Major), (std::vector<int>{67, 66, 64, 62}));
    // C minor from G3: the fifth rises by the melodic minor to C4.
    EXPECT_EQ(drills::resolutionNotes(0, 55, Mode::Minor), (std::vector<int>{55, 57, 59, 60}));
    EXPECT_EQ(drills::questionTonic(5), 65);
    EXPECT_EQ(drills::questionTonic(6), 54);
}

TEST(KeyQuestion, TheDroneIsTheTonicBelowEveryNoteOfTheCadence) {
    for (int tonic = 0; tonic < 12; ++tonic) {
        const int drone = drills::droneNote(tonic);
        EXPECT_EQ(drone % 12, tonic);
        EXPECT_GE(drone, 31) << "low, but still a note a piano sounds clearly";
        for (drills::Mode mode : {drills::Mode::Major, drills::Mode::Minor})
            for (const drills::Voicing& chord : drills::cadenceVoicings(tonic, mode))
                for (int note : chord)
                    EXPECT_LT(drone, note) << tonic;
    }
}

}  // namespace
