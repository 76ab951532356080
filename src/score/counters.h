// The score counters of the five topics, the score formula and the practice-time text.
#pragma once

#include <cstdint>
#include <string>

namespace score {

constexpr int kTopicCount = 5;

struct ScoreCounters {
    std::int16_t notes = 0;
    std::int16_t hits = 0;
    std::int16_t retry = 0;
    std::int16_t repeat = 0;
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
};

extern ScoreCounters counters[kTopicCount];  // in topic order
extern std::int16_t lastScore;

struct ScoreResult {
    int score = 0;
    int hitPercent = 0;
    int retryPercent = 0;
    int repeatPercent = 0;
};

ScoreResult computeScore(int notes, int hits, int retry, int repeat);
int topicScore(int topicCode);  // 1024 + topic
std::string formatElapsedTime(int hours, int minutes, int seconds);
void resetScores(const int flags[kTopicCount]);

}  // namespace score
