// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress window: for one drill, a chart by day of the share of right first answers and of
// the score, over a chosen range, and a table of the drill's items with the weakest first. The
// same window class shows Compare, one row per learner's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/stats.h"
#include "platform/types.h"

namespace history {

// Control ids of the window's buttons.
enum : int {
    IDC_PROGRESS_DRILL_FIRST = 2601,  // 2601 + topic
    IDC_PROGRESS_RANGE_FIRST = 2611,  // 7, 30, 90 days, everything
    IDC_PROGRESS_ADD_LOG = 2620,
    IDC_PROGRESS_COMPARE = 2621,
    IDC_COMPARE_ADD = 2622,
};
constexpr int kRangeCount = 4;
constexpr int kRangeDays[kRangeCount] = {7, 30, 90, 0};  // 0: everything

// The series colours, so that tests can find them on the surface.
constexpr platform::Color kFirstTryColor = 0x1F5FBF;
constexpr platform::Color kScoreColor = 0xE07010;
constexpr platform::Color kScoreLogColor = 0x209040;

// Where things go in a client area of the given size; pure.
struct ProgressLayout {
    platform::Rect buttons;  // the two rows of buttons
    platform::Rect plot;     // the chart's plot area (inside the axes)
    platform::Rect table;    // the items table
};
ProgressLayout progressLayout(int width, int height, int charWidth, int lineHeight);
// The x of a day's point and the y of a percentage in the plot area; pure.
int chartX(std::int64_t day, std::int64_t firstDay, std::int64_t dayCount,
           const platform::Rect& plot);
int chartY(int percent, const platform::Rect& plot);

// A score log's entries as a series: per day, the mean score of the drill's entries.
struct ScorePoint {
    std::int64_t day = 0;
    int score = 0;
};
// Pure: the day of a score log's "MM-DD-YY HH:MM" stamp (years 70-99 are 19xx); false when the
// text is not such a stamp.
bool scoreLogDay(const std::string& stamp, std::int64_t& day);

// What the window shows; one instance.
struct ProgressState {
    platform::Hwnd window = 0;
    platform::Hwnd compareWindow = 0;
    int drill = 0;
    int range = 1;
    std::vector<platform::AnswerRow> rows;
    std::vector<ScorePoint> scoreLog[kTopicCount];
    std::string scoreLogName;
    struct Learner {
        std::string name;
        bool scoreLogOnly = false;
        LearnerSummary summary;
        int lastScore[kTopicCount] = {-1, -1, -1, -1, -1};  // score logs: the week's last score
    };
    std::vector<Learner> learners;
};
extern ProgressState progress;

void resetProgressState();

// Score > Progress... and the score window's button: opens the window, or brings it forward
// with the history read again.
void showProgress();
// Adds a score log file as a series; false after telling why it cannot be read.
bool addScoreLogSeries(const std::string& path);
// Score > Compare...: the window, then a learner's file for it.
void showCompare();
// Adds a learner's history file or score log to Compare; false after telling why it cannot.
bool addLearner(const std::string& path);

platform::LResult PROGRESSWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                  platform::LParam lParam);

}  // namespace history
