// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of answers sung or played: when heard pitches make a note, what it answers, and the
// words of how far off it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/audio_input_dialog.h"
#include "exercise/voice_answer.h"

namespace {

using exercise::HeardAnswer;
using exercise::NoteListener;
using exercise::VoiceRules;

// Both markers are negative so they cannot be mistaken for a pitch. The test loop below turns them
// into calls and never passes the numbers themselves to the listener.
constexpr int kSilence = -1;
constexpr int kUnsure = -2;  // a frame the detector is not sure of (A4)

struct ListenCase {
    const char* what;
    int stableFrames;
    std::vector<int> frames;  // hundredths, kSilence or kUnsure
    std::vector<int> notes;   // what counted, in order
};

// A row of frames close in pitch becomes a note on the frame that completes it, and the value
// given is that last frame's pitch, not an average: 6000, 6010, 5990 gives 5990. A jump starts a
// new row with the frame that jumped, so 6100, 6105, 6098 gives 6098. Once counted, a note is held
// through small drifts, an unsure frame or one stray octave. Silence ends it, and so does another
// pitch that settles.
TEST(NoteListener, ANoteCountsOnceWhenStableForItsFrames) {
    const ListenCase cases[] = {
        {"three steady frames", 3, {6000, 6010, 5990}, {5990}},
        {"two are not enough", 3, {6000, 6000, kSilence, 6000, 6000}, {}},
        {"a jump beyond the tolerance starts again", 3, {6000, 6100, 6105, 6098}, {6098}},
        {"a held note counts once", 3, {6000, 6000, 6000, 6000, 6020, 5980, 6000}, {6000}},
        {"legato to another note", 3, {6000, 6000, 6000, 6200, 6200, 6200}, {6000, 6200}},
        {"the same note after a silence",
         3,
         {6000, 6000, 6000, kSilence, 6000, 6000, 6000},
         {6000, 6000}},
        {"an unsure frame breaks the row", 3, {6000, 6000, kUnsure, 6000, 6000, 6000}, {6000}},
        {"an unsure frame does not end a note held",
         3,
         {6000, 6000, 6000, kUnsure, 6000, 6000, 6000},
         {6000}},
        {"an octave slip inside a note held",
         3,
         {6000, 6000, 6000, 7200, 6000, 6000, 6000},
         {6000}},
        {"a scoop counts where it arrived", 3, {5967, 5971, 5979, 5988, 5996}, {5979}},
        {"one frame is enough when set so", 1, {6000, 6000, 6200}, {6000, 6200}},
        {"a glide settles nowhere", 3, {6000, 6040, 6080, 6120, 6160}, {}},
    };
    for (const ListenCase& c : cases) {
        VoiceRules rules;
        // Only the frame count is set here, so the expected notes also depend on the default
        // tolerance and confidence limit of VoiceRules.
        rules.stableFrames = c.stableFrames;
        // Each case needs its own listener, because a held note or half-finished row would carry
        // over into the next.
        NoteListener listener(rules);
        std::vector<int> notes;
        for (int frame : c.frames) {
            if (frame == kSilence) {
                listener.silence();
                continue;
            }
            const bool unsure = frame == kUnsure;
            // A result comes back only on the frame where a note counts. The second argument is
            // the confidence: 950 for ordinary frames, 500 for unsure ones.
            if (const auto note = listener.heard(unsure ? 6900 : frame, unsure ? 500 : 950))
                notes.push_back(*note);
        }
        EXPECT_EQ(notes, c.notes) << c.what;
    }
}

TEST(JudgeHeard, RightWithinTheToleranceWrongOnTheNearestOtherKey) {
    struct Case {
        // Heard pitches are in hundredths of a semitone, while expected and note are whole key
        // numbers, so 6040 against key 60 is 40 cents sharp.
        int heard, expected;
        bool fold;
        int tolerance;
        bool right;
        int note, cents;
    };
    // With folding, the distance is brought within half an octave: 7300 for 60 is 1300 off, folded
    // to 100. A distance equal to the tolerance is still right. A wrong answer must never be
    // marked on the expected key, so 6030 at tolerance 20 moves to 61 although 60 is nearest.
    // Marks off the keyboard move by an octave: unfolded 4800 lands on 48, then 60, which is the
    // expected key, and so ends on 61.
    const Case cases[] = {
        {6000, 60, true, 50, true, 60, 0},
        {6040, 60, true, 50, true, 60, 40},
        {5950, 60, true, 50, true, 60, -50},
        {6060, 60, true, 50, false, 61, 60},
        {5900, 60, true, 50, false, 59, -100},
        {4800, 60, true, 50, true, 60, 0},      // a bass an octave down
        {8410, 60, true, 50, true, 60, 10},     // two octaves up
        {7300, 60, true, 50, false, 61, 100},   // folded: a semitone sharp
        {6600, 60, true, 50, false, 54, -600},  // a tritone reads as below
        {6030, 60, true, 20, false, 61, 30},    // out of a tight tolerance: the neighbour
        {5970, 60, true, 20, false, 59, -30},
        {4800, 60, false, 50, false, 61, -1200},  // an octave low, off the keys, not the note
        {7750, 77, true, 20, false, 66, 50},      // past the last key: an octave down
        {5150, 53, false, 20, false, 63, -150},   // below the first key: an octave up
        {7200, 60, false, 50, false, 72, 1200},   // on the keys: marked where it was sung
    };
    for (const Case& c : cases) {
        VoiceRules rules;
        rules.foldOctaves = c.fold;
        rules.tolerance = c.tolerance;
        // The last two arguments are the first and last keys of the keyboard, both of which can be
        // marked.
        const HeardAnswer a = exercise::judgeHeard(c.heard, c.expected, rules, 53, 77);
        EXPECT_EQ(a.right, c.right) << c.heard << " for " << c.expected;
        EXPECT_EQ(a.note, c.note) << c.heard << " for " << c.expected;
        EXPECT_EQ(a.centsOff, c.cents) << c.heard << " for " << c.expected;
    }
}

TEST(OffWords, HowFarOffInWords) {
    struct Case {
        int cents;
        const char* words;
    };
    // The distance is rounded to the nearest 50 cents, halves going outwards: 24 rounds to nothing
    // and is "a little", 30 and 60 both become a quarter-tone, 75 a semitone. Whole octaves say
    // high or low instead of sharp or flat, but 1300 stays in semitones.
    const Case cases[] = {
        {20, "a little sharp"},
        {-24, "a little flat"},
        {-30, "a quarter-tone flat"},
        {60, "a quarter-tone sharp"},
        {75, "a semitone sharp"},
        {-100, "a semitone flat"},
        {150, "three quarter-tones sharp"},
        {-200, "a whole tone flat"},
        {210, "a whole tone sharp"},
        {300, "3 semitones sharp"},
        {-600, "6 semitones flat"},
        {1200, "an octave high"},
        {-1200, "an octave low"},
        {-2400, "2 octaves low"},
        {1300, "13 semitones sharp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercise::offWords(c.cents), c.words) << c.cents;
}

TEST(TunerText, NoteNameAndCents) {
    struct Case {
        int hundredths;
        const char* text;
    };
    // The nearest note is named and a half goes to the upper one, so the cents run from -50 to
    // +49: 4750 is C3 -50, while 4749 is B2 +49.
    const Case cases[] = {
        {6900, "A4 \u00b10"}, {6912, "A4 +12"},     {6060, "C#4 -40"}, {4750, "C3 -50"},
        {4749, "B2 +49"},     {2100, "A0 \u00b10"}, {8399, "C6 -1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercise::tunerText(c.hundredths), c.text) << c.hundredths;
}

TEST(VoiceRules, SettingsOutOfRangeAreHeldToTheirLimits) {
    struct Case {
        VoiceRules in;
        int confidence, gate, tolerance, frames;
    };
    // The braces fill VoiceRules by position, so reordering its members would change these cases.
    // The limits shown are 0 to 1000 for confidence, -100 to 0 for the gate, 10 to 100 for
    // tolerance and 1 to 20 for frames.
    const Case cases[] = {
        {{800, -50, 50, 3, true, false}, 800, -50, 50, 3},
        {{1500, 10, 0, 0, true, false}, 1000, 0, 10, 1},
        {{-3, -300, 500, 99, true, false}, 0, -100, 100, 20},
    };
    for (const Case& c : cases) {
        const VoiceRules r = exercise::heldToLimits(c.in);
        EXPECT_EQ(r.confidence, c.confidence);
        EXPECT_EQ(r.gateDb, c.gate);
        EXPECT_EQ(r.tolerance, c.tolerance);
        EXPECT_EQ(r.stableFrames, c.frames);
    }
}

TEST(LevelMeter, LengthFromTheLevel) {
    struct Case {
        int tenths, full, length;
    };
    // The scale runs downwards: 0 fills the meter and 600 or more empties it, so 150 of 600 leaves
    // three quarters, 75 of 100. Values below 0 are held at full length.
    const Case cases[] = {{0, 180, 180},  {300, 180, 90},  {600, 180, 0},
                          {1000, 180, 0}, {-20, 180, 180}, {150, 100, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(exercise::meterLength(c.tenths, c.full), c.length) << c.tenths;
}

}  // namespace
