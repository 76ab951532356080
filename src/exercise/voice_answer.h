// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers sung or played into a microphone: when a stream of heard pitches counts as a note, which
// key it answers, and how far off a wrong one was. Plain rules on hundredths of a MIDI note
// (6900 is A4), with no device and no session, so that a table can hold them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace exercise {

// The thresholds the learner sets; the defaults suit a voice in an ordinary room.
struct VoiceRules {
    int confidence = 800;     // thousandths: a frame the detector is less sure of is no pitch
    int gateDb = -50;         // dB full scale: quieter is silence (the detector applies it)
    int tolerance = 50;       // cents either side of the note asked that still answer it
    int stableFrames = 3;     // frames in a row on one pitch before it counts as a note
    bool foldOctaves = true;  // a note answers in any octave (a bass singing a soprano's note)
    bool headphones = false;  // listening goes on while the program's own notes sound
};

// The settings' limits; a value outside them (typed, or read from a hand-edited file) is held
// to them.
constexpr int kFewestStableFrames = 1;
constexpr int kMostStableFrames = 20;
constexpr int kSmallestTolerance = 10;
constexpr int kLargestTolerance = 100;
VoiceRules heldToLimits(VoiceRules rules);

// Decides when the heard pitches make a note: `stableFrames` frames in a row each within the
// tolerance of the first of them. A note counts once: holding it, or wavering within the
// tolerance, gives nothing more; moving to another pitch (singing legato) or a silence ends it.
class NoteListener {
  public:
    explicit NoteListener(const VoiceRules& rules) : rules_(rules) {}
    // A frame with a pitch; the note's pitch (this frame's) when this frame makes it count.
    std::optional<int> heard(int hundredths, int confidence);
    // A frame without a pitch: what was heard ended.
    void silence();

  private:
    VoiceRules rules_;
    std::vector<int> run_;
    std::optional<int> taken_;
};

// What a heard note answers, with the notes as MIDI numbers.
struct HeardAnswer {
    int note = 0;  // the MIDI note it presses: the one expected when right
    bool right = false;
    int centsOff = 0;  // signed, heard minus expected, after folding the octave
};
// Judged against the note expected. Folding moves the heard note by octaves to the nearest of the
// expected one. A wrong note presses the nearest semitone, never the expected one itself (a note
// a little out of tune beyond a tight tolerance is wrong on its neighbour); without folding, a note
// off the piano's keys (`lowest` to `highest`) is moved by octaves onto them to be marked.
HeardAnswer judgeHeard(int heardHundredths, int expectedNote, const VoiceRules& rules, int lowest,
                       int highest);

// How far off a note was, in words: "a quarter-tone flat", "a semitone sharp", "a whole tone
// flat", "5 semitones sharp", "an octave low" (the program's language).
std::string offWords(int centsOff);

// The tuner's readout: "A4 +12", "C#3 -40", of a heard pitch.
std::string tunerText(int hundredths);

}  // namespace exercise
