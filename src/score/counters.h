// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score counters of every drill of the table, the score formula and the practice-time text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drills/drill_table.h"

namespace score {

struct ScoreCounters {
    std::int16_t notes = 0;
    std::int16_t hits = 0;
    std::int16_t retry = 0;
    std::int16_t repeat = 0;
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
};

// One entry per drill of the table, in its order (the classic five first). Sized again when
// drills are added (sizeCounters) and by resetState.
extern std::vector<ScoreCounters> counters;
extern std::int16_t lastScore;

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();
// One entry per drill of the table; the counters already there keep their values.
void sizeCounters();

struct ScoreResult {
    int score = 0;
    int hitPercent = 0;
    int retryPercent = 0;
    int repeatPercent = 0;
};

ScoreResult computeScore(int notes, int hits, int retry, int repeat);
int topicScore(int drillCode);  // 1024 + drill
// The formula's result for a drill's counters as they are, leaving lastScore alone.
int currentScore(int drill);
std::string formatElapsedTime(int hours, int minutes, int seconds);
// The Reset Score dialog's five boxes: the classic drills.
void resetScores(const int flags[drills::kClassicDrillCount]);

// Notification points for the folders above the scores; app connects them at start-up, and one
// left unconnected tells nobody.
// A topic's counters or score changed for good (a session ended, a reset, a new formula).
extern void (*topicChanged)(int topic);
// All five topics are about to be reset: the last chance to log what they hold.
extern void (*beforeResetAll)();

// Any counter of a topic changed, in a session too (a note answered, a repeat).
extern void (*countersChanged)(int topic);

// Call topicChanged and countersChanged when they are connected.
void notifyTopicChanged(int topic);
void notifyCountersChanged(int topic);

}  // namespace score
