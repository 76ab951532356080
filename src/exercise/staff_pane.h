// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff under the piano: after each answer it writes the question, spelled as the music
// names it, and a wrong answer beside it in red; with "Show the question on the staff" it writes
// the question before it plays. It shows for the drills whose setting asks for it, and the main
// window grows by its height while it does.
#pragma once

#include <string>
#include <vector>

#include "drills/spelling.h"
#include "platform/staff.h"

namespace exercise {

// A wrong answer's colour on the staff.
constexpr platform::Color kStaffAnswerColor = 0xCC0000;

// ---- what the drills tell it ----
// A session of this drill starts: the staff shows or hides as the drill's setting says.
void staffSessionStarted(int drill);
// A new question is built (not a replay): an earlier wrong answer is forgotten, and the question
// is written at once when the learner reads before hearing.
void staffQuestionAsked(int drill);
// A key that was not due: what the learner played so far, with it, is their answer.
void staffWrongKey(int key, bool sequential);
// A quick answer that was wrong: the notes of what was chosen, as keys.
void staffWrongNotes(const std::vector<int>& keys);
// The question is answered: written, with the first wrong answer beside it.
void staffQuestionComplete();

// A key (1 to 25) as the staff writes it beside the question now asked: a note of the question
// as the question is spelled, another in the question's key, or with the simpler accidental.
drills::WrittenNote spelledKey(int key);
// Its name without the octave, in letters ("F♯") or in solfège ("Fa♯").
std::string spelledKeyName(int key, bool solfege);

// ---- the window ----
// At start-up, once the main window's children are made: the staff as the classic drills'
// setting has it, so that a fresh start looks as the classic window does.
void openStaffPane();
// Settings > Staff was left with OK: the running drill's (or the classic drills') setting again.
void staffSettingsApplied();
// Whether the staff pane shows now, and its handle (0 before it first showed).
bool staffShown();
// Forgets it all, for a fresh start in the same process.
void resetStaffPane();

// ---- plain rules ----
// The alteration a key signature gives a letter (0 C ... 6 B): sharps from F, flats from B.
int signatureAlteration(int letter, int signature);
// The column as the staff draws it: every note with its accidental written where neither the
// signature nor an earlier note of the same letter and octave in the bar already says it.
// `bar` carries what was written before across the columns of one bar (start it empty).
struct BarMemory {
    std::vector<int> alteration = std::vector<int>(7 * 11, 99);  // by letter and octave; 99 none
};
platform::StaffColumn staffColumn(const std::vector<drills::WrittenNote>& notes, int signature,
                                  BarMemory& bar);
// "C4, E♭4, G4".
std::string notesText(const std::vector<drills::WrittenNote>& notes);
// What a screen reader says of the staff: "Staff: C4, E♭4, G4", and "...; your answer: ..."
// after a wrong answer.
std::string staffName(const std::vector<drills::WrittenNote>& asked,
                      const std::vector<drills::WrittenNote>& answered);

}  // namespace exercise
