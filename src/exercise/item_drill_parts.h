// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the drills of drill files share between their two rooms: the drills of items and of
// melodies (item_drill.cpp), and the key engine's questions, cadence and drone (key_drill.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/voicing.h"
#include "exercise/families.h"

namespace exercise::item_parts {

// item_drill.cpp
const drills::DrillFile& file();
int noteDuration();
// The place in the drill's items of the next question's item: one due again, else drawn.
int pickItem();
// Whether the drill in a key asks phrases rather than degrees.
bool phrases();
const std::string& askedKey();
std::string labelOf(int itemIndex);
void openItemQuickBox();
void compareItemKey(int key, int expected);

// key_drill.cpp
drills::Mode keyMode();
std::vector<drills::Voicing> phraseVoicings(int itemIndex);
int degreeOf(int itemIndex);
extern DrillDescription keyDescription;
// The key engine's messages, after a quick answer's.
void keyMessage(std::int16_t message, std::int16_t param, std::int16_t refresh);

}  // namespace exercise::item_parts
