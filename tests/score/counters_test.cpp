// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/counters.h"

#include <gtest/gtest.h>

#include "support/program_state.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>

#include "settings/settings_record.h"

namespace {

using score::computeScore;
using score::counters;
using score::lastScore;

// The counters, lastScore and the settings record are globals shared by these tests, so each one
// starts from a program reset, then gets divisors 4 and 8 with both zero flags off.
class CountersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The formula reads the settings record; keep any configuration this run might touch
        // away from the user's.
        testsupport::resetProgramState();
        setOptions(4, 8, 0, 0);
    }
    static void setOptions(int retryValue, int repeatValue, int retryZero, int repeatZero) {
        settings::record.retryValue = static_cast<std::int16_t>(retryValue);
        settings::record.repeatValue = static_cast<std::int16_t>(repeatValue);
        settings::record.retryZero = static_cast<std::int16_t>(retryZero);
        settings::record.repeatZero = static_cast<std::int16_t>(repeatZero);
    }
    testsupport::XdgHome configHome{"XDG_CONFIG_HOME", "score"};
};

struct FormulaCase {
    // Becomes the end of the test's name, so it has to be unique in the table and hold only
    // characters gtest accepts there.
    const char* label;
    int notes, hits, retry, repeat;
    int retryValue, repeatValue, retryZero, repeatZero;
    int score, hitPercent, retryPercent, repeatPercent;
};

// Adds WithParamInterface rather than TestWithParam because CountersTest already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class Formula : public CountersTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(Formula, GivesPercentagesAndScore) {
    const FormulaCase& c = GetParam();
    setOptions(c.retryValue, c.repeatValue, c.retryZero, c.repeatZero);
    // No row expects 1234, so a computeScore that left lastScore alone would fail, even in a row
    // whose score is 0.
    lastScore = 1234;
    const score::ScoreResult r = computeScore(c.notes, c.hits, c.retry, c.repeat);
    EXPECT_EQ(r.hitPercent, c.hitPercent);
    EXPECT_EQ(r.retryPercent, c.retryPercent);
    EXPECT_EQ(r.repeatPercent, c.repeatPercent);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(lastScore, c.score);
}

// Percentages truncate, and so does each divided term: 15 of 20 is 75, less 20 / 4 = 5 and 10 / 8
// = 1, gives 69. With 1 retry in 14 notes, 7 / 4 takes off just 1, leaving 99. A divisor of zero
// or below, or a set zero flag, drops its term; zero notes give zero throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, Formula,
    ::testing::Values(
        FormulaCase{"Defaults", 20, 15, 4, 2, 4, 8, 0, 0, 69, 75, 20, 10},
        FormulaCase{"TruncatedNotRounded", 3, 2, 0, 0, 4, 8, 0, 0, 66, 66, 0, 0},
        FormulaCase{"SevenPercentRetrySubtractsOne", 14, 14, 1, 0, 4, 8, 0, 0, 99, 100, 7, 0},
        FormulaCase{"TenRepeats", 1, 0, 0, 10, 4, 8, 0, 0, -125, 0, 0, 1000},
        FormulaCase{"AllHits", 400, 400, 0, 0, 4, 8, 0, 0, 100, 100, 0, 0},
        FormulaCase{"NoNotes", 0, 5, 3, 2, 4, 8, 0, 0, 0, 0, 0, 0},
        FormulaCase{"ZeroDivisorsDropTerms", 20, 15, 4, 2, 0, 0, 0, 0, 75, 75, 20, 10},
        FormulaCase{"NegativeDivisorsDropTerms", 20, 15, 4, 2, -4, -1, 0, 0, 75, 75, 20, 10},
        FormulaCase{"ZeroFlagsDropTerms", 20, 15, 4, 2, 4, 8, 1, 1, 75, 75, 20, 10},
        FormulaCase{"OnlyRetryDropped", 20, 15, 4, 2, 4, 8, 1, 0, 74, 75, 20, 10},
        FormulaCase{"LargestCountersDoNotOverflow", 32767, 32767, 32767, 0, 1, 8, 0, 0, 0, 100, 100,
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

// 32767 retries against one note are 3276700 percent, divided by 1. The result keeps the full
// value, while lastScore stops at the lowest 16-bit number instead of wrapping.
TEST_F(CountersTest, ScoreBeyond16BitsIsHeldAtTheLimitInLastScore) {
    setOptions(1, 1, 0, 0);
    const score::ScoreResult r = computeScore(1, 0, 32767, 0);
    EXPECT_EQ(r.score, -3276700);
    EXPECT_EQ(lastScore, -32768);
}

// A topic id is 1024 plus the index into counters. Each call overwrites lastScore, so consecutive
// calls expect different values.
TEST_F(CountersTest, TopicScoreUsesThatTopicAndSetsLastScore) {
    counters[2] = score::ScoreCounters{20, 15, 4, 2, 0, 0, 0};
    counters[0] = score::ScoreCounters{10, 10, 0, 0, 0, 0, 0};
    EXPECT_EQ(score::topicScore(1024 + 2), 69);
    EXPECT_EQ(lastScore, 69);
    EXPECT_EQ(score::topicScore(1024 + 4), 0);  // no notes
    EXPECT_EQ(lastScore, 0);
    EXPECT_EQ(score::topicScore(1024), 100);
    EXPECT_EQ(lastScore, 100);
}

struct TimeCase {
    int hours, minutes, seconds;
    const char* text;
};

class ElapsedTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ElapsedTime, CarriesAndPads) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(score::formatElapsedTime(c.hours, c.minutes, c.seconds), c.text);
}

// Seconds carry into minutes before minutes carry into hours: 32767 seconds are 546 minutes and 7
// seconds, making 33313 minutes, or 555:13:07. Hours can outgrow two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedTime,
    ::testing::Values(TimeCase{0, 59, 75, "01:00:15"}, TimeCase{1, 130, 20, "03:10:20"},
                      TimeCase{0, 59, 60, "01:00:00"}, TimeCase{0, 0, 0, "00:00:00"},
                      TimeCase{0, 0, 59, "00:00:59"}, TimeCase{0, 32767, 32767, "555:13:07"},
                      TimeCase{123, 4, 5, "123:04:05"}));

TEST_F(CountersTest, ResetClearsChosenTopicsOnly) {
    const score::ScoreCounters full{20, 15, 4, 2, 1, 70, 80};
    for (auto& c : counters)
        c = full;
    lastScore = 42;
    // One flag per topic, indexed like counters. Neighbours differ, so clearing the wrong index
    // shows up.
    const int flags[drills::kClassicDrillCount] = {1, 0, 1, 0, 1};
    score::resetScores(flags);

    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic) {
        const score::ScoreCounters& c = counters[topic];
        const score::ScoreCounters expected = flags[topic] ? score::ScoreCounters{} : full;
        SCOPED_TRACE(topic);
        EXPECT_EQ(c.notes, expected.notes);
        EXPECT_EQ(c.hits, expected.hits);
        EXPECT_EQ(c.retry, expected.retry);
        EXPECT_EQ(c.repeat, expected.repeat);
        EXPECT_EQ(c.hours, expected.hours);
        EXPECT_EQ(c.minutes, expected.minutes);
        EXPECT_EQ(c.seconds, expected.seconds);
    }
    EXPECT_EQ(lastScore, 42);

    // The repeats are gone too: one right answer now scores 100.
    counters[0].notes = 1;
    counters[0].hits = 1;
    // Had the 4 retries and 2 repeats survived, this single note would score 100 - 400 / 4 - 200 /
    // 8 = -25.
    EXPECT_EQ(score::topicScore(1024), 100);
}

}  // namespace
