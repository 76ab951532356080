// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Play My Answer": the answer a learner gives sounds, and after a wrong answer they do not retry,
// what they chose sounds beside what was asked, both named in a box.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace exercise {

// The piano window's timer that ends each step of an answer's sound; the session's own two
// timers are 1 and 2.
constexpr unsigned ANSWER_TIMER = 3;

// Keys sounded together, then the next step's, each for `hundredths`.
using SoundSteps = std::vector<std::vector<int>>;

// Whether the running drill plays the answers given.
bool playingAnswers();
// The running drill's topic, -1 without a session.
int runningTopic();

// Stops what an earlier answer still sounds and sounds these steps.
void soundAnswer(const SoundSteps& steps, int hundredths);
// The next step, at the answer timer.
void answerSoundTimer();
// Silences the answer's sound at once (a new question, the end of the session).
void stopAnswerSound();
// Forgets it without a sound, as a fresh process has it.
void resetAnswerSound();

// How long each step of an answer sounds for a drill of that note duration: long enough to hear,
// short enough not to hold up the next question.
int answerStepHundredths(int noteDuration);
// The running drill's note duration setting.
int runningNoteDuration();

// Sounds what was chosen, then what was asked, and names both ("You answered a minor sixth; it
// was a major sixth.") in an information box; the sound stops when the box goes.
void compareAnswer(const SoundSteps& chosen, const SoundSteps& asked, int hundredths,
                   const std::string& chosenName, const std::string& askedName);

// With "Feedback in the window", compareAnswer shows no box: it sounds both and keeps the names
// for the line, taken here (and forgotten).
struct ComparedNames {
    std::string chosen;
    std::string asked;
};
ComparedNames takeComparedNames();

// "C", "F#"... or "Do", "Fa#"... for a piano key (1 to 25).
std::string noteName(int key, bool solfege);
// The name answers are told by: in letters or solfège as the piano shows them (letters when it
// shows none), spelled as the staff writes the question's notes.
std::string spokenNoteName(int key);
// "a minor sixth" for 0 to 24 semitones.
std::string intervalName(int semitones);

}  // namespace exercise
