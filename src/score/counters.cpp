// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/counters.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "score/score_window.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace score {

// Keeps the counters of each drill and turns them into scores. Answers are scored as a hit
// percentage less weighted retry and repeat percentages, with the weights read from the settings
// at each call. Counters sit in a vector indexed by drill, which has to be sized to the drill list
// before further drills are used. Other parts learn of changes through function pointers that may
// stay null.
void (*topicChanged)(int topic) = nullptr;
void (*beforeResetAll)() = nullptr;
void (*countersChanged)(int topic) = nullptr;

void notifyTopicChanged(int topic) {
    if (topicChanged != nullptr)
        topicChanged(topic);
}

std::vector<ScoreCounters> counters(drills::kClassicDrillCount);
std::int16_t lastScore = 0;

// Unlike sizeCounters, which keeps the counts of drills that remain, this clears every drill.
void resetState() {
    counters.assign(static_cast<std::size_t>(drills::drillCount()), ScoreCounters{});
    lastScore = 0;
    drillRow = -1;
}

void sizeCounters() {
    counters.resize(static_cast<std::size_t>(drills::drillCount()));
}

namespace {

constexpr int kFirstDrillCode = 1024;

// A score leaves the 16-bit range only when retries or repeats exceed 327 times the notes;
// such a score is held at the nearest 16-bit limit rather than wrapping to the other sign.
std::int16_t clampToInt16(int value) {
    return static_cast<std::int16_t>(std::clamp(value,
                                                int{std::numeric_limits<std::int16_t>::min()},
                                                int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

namespace {

// With 20 notes, 15 hits, 5 retries and 4 repeats the percentages are 75, 25 and 20; a retryValue
// of 2 takes off 12 and a repeatValue of 3 takes off 6, leaving 57. The tests for values above
// zero also prevent a division by zero.
ScoreResult scoreFormula(int notes, int hits, int retry, int repeat) {
    ScoreResult result;
    if (notes == 0)
        return result;
    // 16-bit counters times 100 fit easily in int; C++ division truncates toward zero.
    result.hitPercent = hits * 100 / notes;
    result.retryPercent = retry * 100 / notes;
    result.repeatPercent = repeat * 100 / notes;
    result.score = result.hitPercent;
    const settings::SettingsRecord& options = settings::record;
    if (options.retryZero == 0 && options.retryValue > 0)
        result.score -= result.retryPercent / options.retryValue;
    if (options.repeatZero == 0 && options.repeatValue > 0)
        result.score -= result.repeatPercent / options.repeatValue;
    return result;
}

}  // namespace

// Also stores lastScore, which currentScore avoids by calling scoreFormula directly. Only the
// stored copy is clamped.
ScoreResult computeScore(int notes, int hits, int retry, int repeat) {
    const ScoreResult result = scoreFormula(notes, hits, retry, repeat);
    lastScore = notes == 0 ? 0 : clampToInt16(result.score);
    return result;
}

int currentScore(int drill) {
    if (drill < 0 || drill >= static_cast<int>(counters.size()))
        return 0;
    const ScoreCounters& c = counters[static_cast<std::size_t>(drill)];
    return scoreFormula(c.notes, c.hits, c.retry, c.repeat).score;
}

void notifyCountersChanged(int topic) {
    if (countersChanged != nullptr)
        countersChanged(topic);
}

int topicScore(int drillCode) {
    const int drill = drillCode - kFirstDrillCode;
    if (drill < 0 || drill >= static_cast<int>(counters.size()))
        return 0;
    const ScoreCounters& c = counters[static_cast<std::size_t>(drill)];
    return computeScore(c.notes, c.hits, c.retry, c.repeat).score;
}

std::string formatElapsedTime(int hours, int minutes, int seconds) {
    // Seconds carry before minutes, so 0, 59, 75 becomes 01:00:15. Hours have no upper limit.
    if (seconds > 59) {
        minutes += seconds / 60;
        seconds %= 60;
    }
    if (minutes > 59) {
        hours += minutes / 60;
        minutes %= 60;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%02i:%02i:%02i", hours, minutes, seconds);
    return text;
}

// Expects one flag per classic drill and a counters vector at least that long. Each row is cleared
// before it is redrawn and announced.
void resetScores(const int flags[drills::kClassicDrillCount]) {
    for (int drill = 0; drill < drills::kClassicDrillCount; ++drill) {
        if (flags[drill] == 0)
            continue;
        counters[static_cast<std::size_t>(drill)] = ScoreCounters{};
        refreshScoreRow(shell::scoreWindow, kFirstDrillCode + drill);
        notifyTopicChanged(drill);
    }
}

}  // namespace score
