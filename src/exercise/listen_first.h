// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Listening first: before a new lesson's first question, each of its items is played and named
// in the window's line, three times running, with nothing to answer; then the questions begin in
// the same session. Hearing the items named before being asked them is what makes a first
// lesson learnable rather than a guessing game.
#pragma once

#include <cstdint>

namespace exercise {

// How many times each item is played.
constexpr int kListenRepeats = 3;
// The pause after each example, in hundredths of a second.
constexpr int kListenPause = 80;

// Starts the drill of the table at `drill` (a drill of a file with items) with its listening
// block; a drill of melodies or of reading starts at once, having nothing to play first.
void startListeningFirst(int drill);

// Whether the running session is still in its listening block.
bool inListeningBlock();
// Forgets a block, as a fresh process has none.
void resetListeningBlock();

}  // namespace exercise
