// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading drill: a note, an interval or a chord is written on the staff, and the learner
// plays it on the piano, the computer keyboard or a MIDI keyboard. The exact notes count, in any
// order; the question sounds only once it is played right. Timed, the session ends after its
// minutes and tells the notes read a minute.
#pragma once

#include <cstdint>
#include <vector>

#include "drills/spelling.h"
#include "platform/staff.h"

namespace exercise {

void readDrillModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

// Whether the drill of the table at `drill` is one of the read engine.
bool isReadDrill(int drill);
// Whether a session of a reading drill runs now.
bool readDrillRunning();
// After prepareFileDrill: false, after telling the user, when no chosen item fits the range.
bool prepareReadDrill();

// The question as the staff writes it.
struct ReadQuestion {
    platform::Clef clef = platform::Clef::Treble;
    int signature = 0;
    drills::Key key;
    std::vector<drills::WrittenNote> notes;
};
const ReadQuestion& readQuestion();
// The staff's clef for the reading drill of the table at `drill`, as its options choose.
platform::Clef readClefOf(int drill);

// The session timed out: it ends, and the learner is told the notes read a minute.
void readTimedOut();

}  // namespace exercise
