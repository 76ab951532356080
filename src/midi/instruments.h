// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the built-in synthesiser plays: its instruments' names, and the switching point between
// drills where a newly chosen SoundFont takes over.
#pragma once

#include <string>
#include <vector>

namespace midi {

// The name of `program` (0-127) in the SoundFont that plays, or its General MIDI name when the
// font does not name it; "" while the Out port is not the built-in synthesiser (another device's
// instruments are its own).
std::string instrumentName(int program);
// What the patch pane and the Patch dialog call `program`: its instrument's name on the built-in
// synthesiser, else its General MIDI name (what a General MIDI device plays); "" out of range.
std::string patchName(int program);

// The programs a drill of `topic` plays: those it varies among when its "Vary the instrument" is
// on, else the patch when Send Program Change is on, else the synthesiser's first program.
std::vector<int> drillPrograms(int topic);

// Before a drill's first note: a SoundFont chosen since the last drill takes over (the patch pane
// names its instrument), or is reported when it cannot be used, and the drill's programs are
// loaded and kept.
void atDrillStart(int topic);
// Before each new question (not a repeat or a retry): a drill that varies the instrument sends
// the next one's program change, and the patch pane names it.
void beforeQuestion();
// After the drill: the patch that the settings name is sent again when the drill varied it.
void afterDrill();

// Pure: the program for a question, from the ticked set and a random number.
int pickProgram(const std::vector<int>& programs, unsigned random);

}  // namespace midi
