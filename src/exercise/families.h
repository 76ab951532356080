// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two state machines that every drill runs on: the sequential family (notes one
// after another, answered in order) and the simultaneous family (notes together, any order).
// A drill describes itself once and hands each session message to its family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exercise {

struct DrillDescription {
    int drill = 0;                  // its index in the drill table
    std::int16_t* state = nullptr;  // the module's state word
    int (*noteCount)() = nullptr;   // N
    int (*duration)() = nullptr;    // d, hundredths of a second
    int (*wait)() = nullptr;        // w after the last right note (sequential only)
    int (*reference)() = nullptr;   // the reference mark setting
    int (*timedTest)() = nullptr;   // the timed-test setting
    int (*testLength)() = nullptr;  // minutes
    void (*start)() = nullptr;      // the module's own EXM_START steps (ranges, box)
    void (*build)() = nullptr;      // fills the question record with a new question
    // Sequential only: after starting the next note, go on to the answered/waiting decision at
    // once (melodic intervals) instead of only after the last note (melody).
    bool decideAfterEveryNote = false;
    // "Play My Answer" after a wrong key that is not retried: sounds and names the key beside the
    // note or question expected (`expected` is the index of the note that was to come).
    void (*compareWrongKey)(int key, int expected) = nullptr;
    // Drills of files: the item asked, by its key, for the practice history (none: the history
    // names it from the notes, as for the classic drills).
    const std::string& (*askedItem)() = nullptr;
    // Simultaneous only, drills of files played "arpeggio then block": each note alone for this
    // many hundredths, upwards, before all of them together (none or 0: together at once).
    int (*arpeggioStep)() = nullptr;
    // "Feedback in the window": the name of what was asked, told after a right answer ("a major
    // third"); none, the line says "Right." alone.
    std::string (*askedName)() = nullptr;
    // Simultaneous only, drills heard in a key: chords of MIDI notes that sound one after another
    // before the question, each for `preludeStep` hundredths, then `preludePause` of silence
    // (none or no chords: the question at once). A repeat plays them again.
    const std::vector<std::vector<int>>& (*prelude)() = nullptr;
    int (*preludeStep)() = nullptr;
    int (*preludePause)() = nullptr;
    // Simultaneous only: hundredths between a right answer and the next question (none: a
    // second), so that what the answer sets sounding is heard to its end.
    int (*answeredPause)() = nullptr;
    // Simultaneous only: a MIDI note that sounds with the question's notes and stops with them,
    // off the keys (the bass of a phrase's last chord); none or -1: nothing more.
    int (*heldNote)() = nullptr;
    // Simultaneous only: the question is read from the staff, not heard. Nothing sounds until
    // every note is played; then the question sounds through the pause after the answer.
    bool silent = false;
};

void sequentialHandle(const DrillDescription& module, std::int16_t message, std::int16_t param,
                      std::int16_t refresh);
void simultaneousHandle(const DrillDescription& module, std::int16_t message, std::int16_t param,
                        std::int16_t refresh);

// Every question timer passes here. A duration typed as 0 or less (or read so from a file) would
// make the drill run through its notes on zero-length timers, or wait for 65 s after a wrap:
// anything below a tenth of a second is held to a tenth, anything above the timer's reach to
// that reach.
constexpr int kShortestNoteDuration = 10;  // hundredths of a second
// The longest the question timer holds: the host takes ten times the hundredths as a 16-bit
// millisecond count, so a longer duration would wrap to a few milliseconds.
constexpr int kLongestNoteDuration = 0xFFFF / 10;
int questionTimerHundredths(int hundredths);

// A quick answer that settles the question (right, or wrong and not retried): the notes still
// unanswered go through the ordinary key handling, so that the question ends up marked and the
// pause follows, but the score and the practice history count the one answer given, a hit when
// `hit` is 1.
void settleByQuickAnswer(int drill, int noteCount, int hit);

// Whether a prelude (a drill in a key's cadence) is sounding, or its pause before the question.
bool preludePlaying();

// Shared steps the module-specific code also uses.
void refreshScore(int drill);  // EXM_SCORE_REFRESH to the score window when it is open
bool sessionRunning();         // false once EXM_END has been handled inside a send
void closeQuickBox();

}  // namespace exercise
