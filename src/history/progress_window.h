// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress window: for one drill, a chart by day of the share of right first answers and of
// the score, over a chosen range, and a table of the drill's items with the weakest first. The
// same window class shows Compare, one row per learner's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "history/stats.h"
#include "platform/types.h"

namespace history {

// Control ids of the window's controls.
enum : int {
    IDC_PROGRESS_DRILLS = 2601,       // the drop-down list of the drills that have answers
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
    platform::Rect table;    // the items table, its scroll bar at the right
    platform::Rect client;   // the whole client area: no text goes past it
};
ProgressLayout progressLayout(int width, int height, int charWidth, int lineHeight);
// How many item rows the table shows below its heading; pure.
int visibleItemRows(const platform::Rect& table, int lineHeight);
// A chart's date in the order the language writes it: "MM" the month and "DD" the day of the
// month, two digits each ("MM-DD" in English, "DD/MM" in French); pure.
std::string chartDate(std::int64_t day, const std::string& order);
// Where a text of the width centred on x goes so that it stays within [left, right); pure.
int keptWithin(int x, int width, int left, int right);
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

// A drill in the window's list: one with answers in the history.
struct DrillChoice {
    int drill = -1;  // its index in the drill table; -1: a drill this run does not have
    std::string id;  // its stable id
};
// The history's drills as the list shows them: the drills of the table in its order (the
// classic five first), then those this run does not have, by id. Pure.
std::vector<DrillChoice> drillChoices(const std::vector<platform::DrillAnswers>& stored);

// What the window shows; one instance. The view's figures are read from the store when the
// choice changes and let go when the window closes.
struct ProgressState {
    platform::Hwnd window = 0;
    platform::Hwnd compareWindow = 0;
    int drill = 0;        // the chosen drill's index in the table, -1 for one it does not have
    std::string drillId;  // the chosen drill's id
    int range = 1;
    std::vector<DrillChoice> drills;
    std::vector<DayPoint> points;  // every day of the chosen drill with practice
    std::vector<ItemStat> items;   // the chosen drill's items over the range, the weakest first
    int firstItem = 0;             // the first item row shown: the table scrolls
    // A reading drill's notes per minute over the range; none for the other drills.
    PaceSummary pace;
    // Score logs keep the classic drills only: one series for each.
    std::vector<std::vector<ScorePoint>> scoreLog =
        std::vector<std::vector<ScorePoint>>(drills::kClassicDrillCount);
    std::string scoreLogName;
    struct Learner {
        std::string name;
        bool scoreLogOnly = false;
        LearnerSummary summary;
        // Score logs: the week's last score of each classic drill, -1 for none.
        std::vector<int> lastScore = std::vector<int>(drills::kClassicDrillCount, -1);
    };
    std::vector<Learner> learners;
};
extern ProgressState progress;

void resetProgressState();
// Reads the drill list and the chosen drill's figures again (the history changed).
void reloadProgress();
// The window, when open, shows the history as it is now.
void refreshProgress();
// Lets go of what the window holds of the history.
void releaseProgressView();

// Score > Progress... and the score window's button: opens the window, or brings it forward
// with the history read again.
void showProgress();
// Adds a score log file as a series; false after telling why it cannot be read.
bool addScoreLogSeries(const std::string& path);
// Score > Compare...: the window, then a learner's file for it.
void showCompare();
// Adds a learner's history file or score log to Compare; false after telling why it cannot.
bool addLearner(const std::string& path);
// A learner's history file read without a word: 0, or the id of the string that says why it
// cannot be read ("%s" the file).
int readLearnerFile(const std::string& path, std::vector<platform::AnswerRow>& rows);
// Adds a learner of rows read already, under this name.
void addLearnerRows(const std::string& name, const std::vector<platform::AnswerRow>& rows);
// Opens Compare without asking for a file (a class folder fills it).
void openCompareWindow();

platform::LResult PROGRESSWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                  platform::LParam lParam);

}  // namespace history
