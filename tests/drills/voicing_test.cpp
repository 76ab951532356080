// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Chords named by numerals, spelled by their key, and voiced in four voices: every voicing in its
// range, the upper voices moving at most a fourth, common tones held, the bass on the root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drills/voicing.h"

namespace {

using drills::Mode;

// Checks the numeral tables, the spelling and the voicing in turn, each on top of the one before.
// A numeral and a mode give a chord as semitones: its root above the tonic and its notes above
// that root. Spelling turns those numbers into note names under a key signature, and voicing turns
// them into pitches, four to a chord. The voicing tests mostly compare no fixed pitches: a shared
// helper walks each progression and checks its rules between neighbouring chords, so another
// voicing that keeps the rules passes too.
TEST(Voicing, NumeralsGiveTheirChords) {
    struct Case {
        const char* numeral;
        Mode mode;
        int root;
        std::vector<int> notes;  // empty: not a numeral
    };
    // Roots count from the tonic in both modes, so the mode decides what a plain numeral means. In
    // minor, VI, III and VII stand on 8, 3 and 10, while vii°7 stands on the raised seventh, 11.
    const Case cases[] = {
        {"I", Mode::Major, 0, {0, 4, 7}},
        {"ii", Mode::Major, 2, {0, 3, 7}},
        {"IV", Mode::Major, 5, {0, 4, 7}},
        {"V7", Mode::Major, 7, {0, 4, 7, 10}},
        {"vi", Mode::Major, 9, {0, 3, 7}},
        {"vii°", Mode::Major, 11, {0, 3, 6}},
        {"viiø7", Mode::Major, 11, {0, 3, 6, 10}},
        {"ii7", Mode::Major, 2, {0, 3, 7, 10}},
        {"Imaj7", Mode::Major, 0, {0, 4, 7, 11}},
        {"bVII", Mode::Major, 10, {0, 4, 7}},
        {"♭VI", Mode::Major, 8, {0, 4, 7}},
        {"i", Mode::Minor, 0, {0, 3, 7}},
        {"iv", Mode::Minor, 5, {0, 3, 7}},
        {"V7", Mode::Minor, 7, {0, 4, 7, 10}},
        {"VI", Mode::Minor, 8, {0, 4, 7}},
        {"III", Mode::Minor, 3, {0, 4, 7}},
        {"VII", Mode::Minor, 10, {0, 4, 7}},
        {"vii°7", Mode::Minor, 11, {0, 3, 6, 9}},
        {"ii°", Mode::Minor, 2, {0, 3, 6}},
        {"", Mode::Major, 0, {}},
        {"VIII", Mode::Major, 0, {}},
        {"IV9", Mode::Major, 0, {}},
        {"V°", Mode::Major, 0, {}},
    };
    for (const Case& c : cases) {
        const drills::KeyChord chord = drills::chordOfNumeral(c.numeral, c.mode);
        EXPECT_EQ(chord.notes, c.notes) << c.numeral;
        // For text that is no numeral only the empty notes matter; the root in its row is a filler
        // and is not compared.
        if (!c.notes.empty()) {
            EXPECT_EQ(chord.root, c.root) << c.numeral;
        }
    }
}

// The signature counts sharps as positive and flats as negative: -3 in minor is C minor, 2 in
// major is D major.
std::string spelled(const char* numeral, int signature, Mode mode) {
    const drills::Key key = drills::keyOfSignature(signature, mode);
    std::string out;
    for (const drills::Spelling& note :
         drills::spellChord(drills::chordOfNumeral(numeral, mode), key)) {
        out += (out.empty() ? "" : "–") + drills::noteNameInKey(note, key);
    }
    return out;
}

TEST(Voicing, ChordsAreSpelledByTheirKey) {
    // The signature of C minor has B♭, so the raised third of V must carry its natural sign; the F
    // of the D♭ chord below needs none.
    EXPECT_EQ(spelled("V", -3, Mode::Minor), "G–B♮–D");
    EXPECT_EQ(spelled("V7", -3, Mode::Minor), "G–B♮–D–F");
    EXPECT_EQ(spelled("I", -5, Mode::Major), "D♭–F–A♭");
    EXPECT_EQ(spelled("IV", 2, Mode::Major), "G–B–D");
    EXPECT_EQ(spelled("V7", 6, Mode::Major), "C♯–E♯–G♯–B");
    EXPECT_EQ(spelled("V7", 7, Mode::Major), "G♯–B♯–D♯–F♯");
    EXPECT_EQ(spelled("V", 7, Mode::Minor), "E♯–G𝄪–B♯");         // A♯ minor
    EXPECT_EQ(spelled("iv", -7, Mode::Minor), "D♭–F♭–A♭");       // A♭ minor
    EXPECT_EQ(spelled("vii°7", -6, Mode::Minor), "D♮–F–A♭–C♭");  // E♭ minor
    EXPECT_EQ(spelled("bVII", -6, Mode::Major), "F♭–A♭–C♭");     // G♭ major
    EXPECT_EQ(spelled("ii", -7, Mode::Major), "D♭–F♭–A♭");       // C♭ major
}

// The rules every voiced progression keeps, checked chord by chord.
void expectVoiceLed(const std::vector<drills::KeyChord>& chords, int tonic,
                    const std::string& what) {
    const drills::VoiceRanges ranges;
    const std::vector<drills::Voicing> voicings = drills::voiceProgression(chords, tonic, ranges);
    // A fatal failure leaves this helper only, before chords and voicings are indexed side by
    // side; the caller goes on with its next progression.
    ASSERT_EQ(voicings.size(), chords.size()) << what;
    for (std::size_t i = 0; i < voicings.size(); ++i) {
        const drills::Voicing& v = voicings[i];
        const drills::KeyChord& chord = chords[i];
        std::ostringstream at;
        at << what << " chord " << i;
        EXPECT_GE(v[0], ranges.lowestBass) << at.str();
        EXPECT_LE(v[0], ranges.highestBass) << at.str();
        // The remainder of a negative number is negative in C++, so 12 is added before the second
        // one. A bass of 43 on tonic 48 with root 7 gives -12, hence 0.
        EXPECT_EQ(((v[0] - tonic - chord.root) % 12 + 12) % 12, 0) << at.str() << ": root";
        for (int voice = 1; voice < 4; ++voice) {
            EXPECT_GE(v[voice], ranges.lowestUpper) << at.str();
            EXPECT_LE(v[voice], ranges.highestUpper) << at.str();
            // Voice 1 is compared with the bass as well, and two voices on the same pitch also
            // fail.
            EXPECT_GT(v[voice], v[voice - 1]) << at.str() << ": crossing";
        }
        // Every note is the chord's, and each of its notes but a seventh chord's fifth sounds.
        for (std::size_t n = 0; n < chord.notes.size(); ++n) {
            // Index 2 is the fifth, which only a chord of four notes may leave out; a triad must
            // sound complete.
            if (chord.notes.size() == 4 && n == 2)
                continue;
            bool sounds = false;
            // The octave does not matter, and a test against zero needs no correction for negative
            // differences: -24 % 12 is 0 as well.
            for (int note : v)
                sounds |= ((note - tonic - chord.root - chord.notes[n]) % 12 == 0);
            EXPECT_TRUE(sounds) << at.str() << ": note " << n << " missing";
        }
        if (i == 0)
            continue;
        const drills::Voicing& last = voicings[i - 1];
        EXPECT_LE(std::abs(v[0] - last[0]), 7) << at.str() << ": bass leap";
        // The bass is left out because it must go to the new root even when both chords share its
        // old note.
        for (int voice = 1; voice < 4; ++voice) {
            EXPECT_LE(std::abs(v[voice] - last[voice]), 5) << at.str() << ": leap";
            // A note of both chords stays in the voice that had it.
            bool common = false;
            for (int n : chord.notes) {
                common |= ((last[voice] - tonic - chord.root - n) % 12 + 12) % 12 == 0;
            }
            if (common) {
                EXPECT_EQ(v[voice], last[voice]) << at.str() << ": common tone moved";
            }
        }
    }
}

std::vector<drills::KeyChord> chordsOf(const std::vector<std::string>& numerals, Mode mode) {
    std::vector<drills::KeyChord> out;
    for (const std::string& n : numerals)
        out.push_back(drills::chordOfNumeral(n, mode));
    return out;
}

TEST(Voicing, CadencesAndProgressionsAreVoiceLedInEveryKey) {
    const std::vector<std::vector<std::string>> major = {
        {"I", "IV", "V", "I"},  {"I", "vi", "IV", "V"}, {"I", "V", "vi", "IV"},
        {"ii", "V", "I"},       {"vi", "IV", "I", "V"}, {"I", "IV", "V7", "I"},
        {"ii7", "V7", "Imaj7"}, {"I", "IV", "I"},       {"I", "V", "vi"}};
    const std::vector<std::vector<std::string>> minor = {
        {"i", "iv", "V", "i"}, {"i", "VI", "III", "VII"}, {"i", "iv", "V7", "i"}, {"i", "V", "VI"}};
    // Every tonic of the keys, from the lowest the bass takes to an octave above.
    for (int tonic = 40; tonic < 52; ++tonic) {
        const std::string key = " on " + std::to_string(tonic);
        expectVoiceLed(drills::cadenceChords(Mode::Major), tonic, "major cadence" + key);
        expectVoiceLed(drills::cadenceChords(Mode::Minor), tonic, "minor cadence" + key);
        for (const auto& p : major)
            expectVoiceLed(chordsOf(p, Mode::Major), tonic, p[1] + key);
        for (const auto& p : minor)
            expectVoiceLed(chordsOf(p, Mode::Minor), tonic, p[1] + key);
    }
}

TEST(Voicing, TheCadenceEndsOnTheTonicTriadAndResolvesItsSeventh) {
    // The tonic 48 is a multiple of 12, so a pitch modulo 12 is its distance above the tonic: 11
    // is the leading tone, 5 the seventh of V7, and 3 the minor third.
    const std::vector<drills::Voicing> cadence =
        drills::voiceProgression(drills::cadenceChords(Mode::Minor), 48);
    ASSERT_EQ(cadence.size(), 4u);
    // Without this flag the test would pass when no upper voice held the leading tone, since the
    // check of its resolution would never run.
    bool leadingTone = false;
    for (int voice = 1; voice < 4; ++voice) {
        const int pc = cadence[2][voice] % 12;
        if (pc == 11) {
            leadingTone = true;
            // Compared as an exact pitch, so a fall to the C an octave lower would fail.
            EXPECT_EQ(cadence[3][voice], cadence[2][voice] + 1);  // B♮ rises to C
        }
        if (pc == 5) {
            EXPECT_EQ(cadence[3][voice] % 12, 3);  // F falls to E♭
        }
        const int last = cadence[3][voice] % 12;
        EXPECT_TRUE(last == 0 || last == 3 || last == 7) << cadence[3][voice];
    }
    EXPECT_TRUE(leadingTone);
    EXPECT_EQ(cadence[3][0] % 12, 0);
    // A chord without notes cannot be voiced, and the result is then an empty progression.
    EXPECT_TRUE(drills::voiceProgression({drills::KeyChord{}}, 48).empty());
}

}  // namespace
