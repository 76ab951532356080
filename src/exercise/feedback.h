// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Feedback in the window": a right or wrong answer is told in a line of the main window, under
// the piano where the lower panes stand, instead of in a box. A wrong answer then waits, as the
// box's question did, for the learner's choice: Space (or the Repeat button) tries again, and
// any other answer goes on as a No would. The line is a static text, which a screen reader
// reads by its text.
#pragma once

#include <functional>
#include <string>

namespace exercise {

// The running drill's choice: off for the classic drills unless chosen, on for the drills of
// files unless chosen off.
bool feedbackInWindow();

// The line, made at a session's start when the drill tells in the window, and gone at its end
// (the lower panes hidden meanwhile).
void openFeedbackLine();
void closeFeedbackLine();
// Tells the daily goal's figures anew, after an answer counted.
void refreshFeedbackLine();
// Its text now; empty without a line.
std::string feedbackText();

// "Right: a major third", or "Right." without a name.
void tellRight(const std::string& askedName);
// "Wrong: you answered ..., it was ... - Space to try again", or without the names when there
// are none. The wrong answer waits: `retry` runs at the learner's Space or Repeat, `goOn` at
// their next answer (which goes no further).
void tellWrong(const std::string& chosenName, const std::string& askedName,
               std::function<void()> retry, std::function<void()> goOn);
// A line that is no answer's: what a listening block plays now ("" clears it).
void tellListening(const std::string& text);
// Adds a sentence to what the line tells now (how far off a sung note was).
void addToFeedbackLine(const std::string& text);
// Whether a wrong answer told in the window waits for the learner's choice.
bool wrongWaiting();
// At Space or Repeat: runs the waiting retry; false when nothing waits.
bool takeRetry();
// At any other answer: runs the waiting go-on; false when nothing waits.
bool settleWrong();
// Whether the question now asked has had a wrong answer told (a right one then stays untold).
bool toldWrongThisQuestion();
// A new question: nothing told of it yet.
void newQuestionTold();

}  // namespace exercise
