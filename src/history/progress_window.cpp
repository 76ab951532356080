// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "history/items.h"
#include "history/recorder.h"
#include "platform/file_dialog.h"
#include "platform/practice_history.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/log_file.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace history {

// Both windows paint from this one object. Code that changes it has to invalidate the window
// concerned, as nothing else brings the change to the screen.
ProgressState progress;

// Forgets the window handles without destroying the windows, so an open one has to be closed by
// other means.
void resetProgressState() {
    progress = ProgressState{};
}

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::Rect;
using platform::WParam;

// Both windows share this class and its procedure, which tells them apart by their handles.
constexpr const char* kClassName = "ZULPROGRESS";
constexpr int kWindowWidth = 612;
constexpr int kWindowHeight = 480;
constexpr int kCompareHeight = 260;
constexpr platform::Color kGridColor = 0xD8D8D8;
constexpr platform::Color kAxisColor = 0x404040;
// A point is a square of 2 * 3 + 1 = 7 pixels with the exact position in its middle.
constexpr int kPointHalf = 3;
// With few points each says how many answers it stands for: a share of 3 answers reads
// differently from one of 300.
constexpr std::size_t kLabelledPoints = 10;
constexpr std::size_t kMaxDateLabels = 6;

std::int64_t nowTime() {
    return wallClock();
}

// The number of the current local day, which changes at local midnight and not at midnight UTC.
std::int64_t today() {
    LocalOffsets offsets;
    const std::int64_t now = nowTime();
    return dayOf(now, offsets.at(now));
}

// The first parts name the ranges, in the order of kRangeDays. Part 4 adds a score log, 5 opens
// the comparison and 6 adds a learner there; 4 and 6 also serve as titles of the file dialog.
std::string buttonsPart(int index) {
    return stringPart(resources::IDS_HISTORY_BUTTONS, index);
}

std::string dateLabel(std::int64_t day) {
    int y = 0, m = 0, d = 0;
    civilFromDays(day, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d", m, d);
    return text;
}

std::string answersText(int answers) {
    if (answers == 1)
        return resources::loadString(resources::IDS_HISTORY_ONE_ANSWER);
    return shell::formatText(resources::loadString(resources::IDS_HISTORY_ANSWERS),
                             {std::to_string(answers)});
}

// When the history cannot be read, as when it is closed, the rows are emptied so that the window
// does not go on showing older ones.
void readRows() {
    if (!platform::historyRead(progress.rows, std::numeric_limits<std::int64_t>::min()))
        progress.rows.clear();
}

// An existing window of either kind means that the class is already there. The result of
// registering is not looked at; a class that is really missing shows when createWindow returns 0.
bool registerProgressClass() {
    if (platform::isWindow(progress.window) || platform::isWindow(progress.compareWindow))
        return true;
    platform::WindowClass c;
    c.name = kClassName;
    c.proc = PROGRESSWNDPROC;
    c.background = platform::kWindowColor;
    // Registered again after a fresh platform (tests); a second registration changes nothing.
    (void)platform::registerClass(c);
    return true;
}

Hwnd makeButton(Hwnd parent, int id, const std::string& text, int x, int y, int width, int height) {
    return platform::createWindow(
        resources::loadString(resources::IDS_BUTTON_CLASS), text,
        platform::WS_CHILD | platform::WS_VISIBLE | platform::BS_PUSHBUTTON, x, y, width, height,
        parent, id);
}

// progressLayout computes the same height as buttonRow. The two must stay equal, or the buttons
// run into the chart.
int buttonHeight(Hwnd hwnd) {
    return platform::getTextMetrics(hwnd).height + 8;
}

void createProgressButtons(Hwnd hwnd) {
    const int h = buttonHeight(hwnd);
    // Six columns fill the width: (612 - 8) / 6 = 100 pixels per step, of which a button takes 96.
    // The second row gives columns 4 and 5 to fixed buttons, so only four ranges fit before them.
    const int width = (kWindowWidth - 8) / 6;
    for (int t = 0; t < kTopicCount; ++t)
        (void)makeButton(hwnd, IDC_PROGRESS_DRILL_FIRST + t,
                         resources::loadString(resources::IDS_SHORT_TOPIC_FIRST + t), 4 + t * width,
                         4, width - 4, h);
    for (int r = 0; r < kRangeCount; ++r)
        (void)makeButton(hwnd, IDC_PROGRESS_RANGE_FIRST + r, buttonsPart(r), 4 + r * width, 8 + h,
                         width - 4, h);
    (void)makeButton(hwnd, IDC_PROGRESS_ADD_LOG, buttonsPart(4), 4 + 4 * width, 8 + h, width - 4,
                     h);
    (void)makeButton(hwnd, IDC_PROGRESS_COMPARE, buttonsPart(5), 4 + 5 * width, 8 + h, width - 4,
                     h);
}

// ---- painting ----

void drawText(platform::Hdc dc, int x, int y, const std::string& text) {
    platform::textOut(dc, x, y, text);
}

void line(platform::Hdc dc, int x0, int y0, int x1, int y1) {
    platform::moveTo(dc, x0, y0);
    platform::lineTo(dc, x1, y1);
}

// Draws the connecting lines in a first pass and the squares in a second, so that no line crosses
// a square. Points must come in rising order of days, or the line runs backwards. A single point
// shows as a square without a line, and an empty series draws nothing.
template <typename Point, typename Value>
void drawSeries(platform::Hdc dc, const std::vector<Point>& points, Value value,
                platform::Color color, std::int64_t firstDay, std::int64_t dayCount,
                const Rect& plot) {
    platform::selectPen(dc, color);
    bool first = true;
    for (const Point& p : points) {
        const int x = chartX(p.day, firstDay, dayCount, plot);
        const int y = chartY(value(p), plot);
        if (first)
            platform::moveTo(dc, x, y);
        else
            platform::lineTo(dc, x, y);
        first = false;
    }
    for (const Point& p : points) {
        const int x = chartX(p.day, firstDay, dayCount, plot);
        const int y = chartY(value(p), plot);
        // The right and bottom edges of a filled rectangle are left out, hence the + 1 that keeps
        // the square centred.
        platform::fillRect(
            dc, Rect{x - kPointHalf, y - kPointHalf, x + kPointHalf + 1, y + kPointHalf + 1},
            color);
    }
    // Black is put back so that later drawing does not take over the colour of the series.
    platform::selectPen(dc, platform::kBlack);
}

// One line above the plot area, ending at its right edge, so that it never hides a point.
void drawLegend(Hwnd hwnd, platform::Hdc dc, const Rect& plot, int lineHeight, bool withScoreLog) {
    // The colours follow the order of the legend's parts in the string table.
    const platform::Color colors[3] = {kFirstTryColor, kScoreColor, kScoreLogColor};
    const int count = withScoreLog ? 3 : 2;
    std::string labels[3];
    int width = 0;
    for (int i = 0; i < count; ++i) {
        labels[i] = stringPart(resources::IDS_HISTORY_LEGEND, i);
        if (i == 2)
            labels[i] += " " + progress.scoreLogName;
        // Each entry takes 10 pixels of colour, a gap of 4, its text and 12 pixels to the next.
        // The drawing loop must advance by the same sum, or the legend misses the plot's right
        // edge.
        width += 14 + platform::getTextExtent(hwnd, labels[i]).cx + 12;
    }
    int x = plot.right - width;
    const int y = plot.top - lineHeight - 4;
    for (int i = 0; i < count; ++i) {
        platform::fillRect(dc, Rect{x, y + lineHeight / 2 - 4, x + 10, y + lineHeight / 2 + 4},
                           colors[i]);
        drawText(dc, x + 14, y, labels[i]);
        x += 14 + platform::getTextExtent(hwnd, labels[i]).cx + 12;
    }
}

// The days the chart and the table cover: the range's first day and today.
struct Shown {
    std::vector<DayPoint> all;  // every day of the drill with practice
    // Both day numbers belong to the range.
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
};

// Paints from back to front: heading and grid, dates, the three series, then the answer counts and
// the legend. The grid would otherwise cut through the points.
void drawChart(Hwnd hwnd, platform::Hdc dc, const ProgressLayout& layout, const Shown& shown,
               int charWidth, int lineHeight) {
    const Rect& plot = layout.plot;
    platform::setBkMode(dc, platform::BkMode::Transparent);
    const std::vector<DayPoint>& all = shown.all;
    const std::int64_t firstDay = shown.firstDay;
    const std::int64_t lastDay = shown.lastDay;
    // First and last day both count, so days 100 to 106 make 7.
    const std::int64_t dayCount = lastDay - firstDay + 1;
    std::vector<DayPoint> points;
    // Days before the range would land left of the plot, since chartX does not limit its result.
    for (const DayPoint& p : all)
        if (p.day >= firstDay && p.day <= lastDay)
            points.push_back(p);

    // The heading stands at the left of the line whose right end holds the legend.
    drawText(dc, plot.left, plot.top - lineHeight - 4,
             resources::loadString(resources::IDS_MELODIC_INTERVALS + progress.drill) + " - " +
                 buttonsPart(progress.range));
    // The grid and the percentages beside it.
    platform::setTextAlign(dc, platform::TextAlign::Right);
    // Five lines, at 0, 25, 50, 75 and 100 percent. The one at 0 is drawn dark as the axis.
    for (int percent = 0; percent <= 100; percent += 25) {
        const int y = chartY(percent, plot);
        platform::selectPen(dc, percent == 0 ? kAxisColor : kGridColor);
        line(dc, plot.left, y, plot.right, y);
        drawText(dc, plot.left - 4, y - lineHeight / 2, std::to_string(percent) + "%");
    }
    // Back to left alignment, which the later texts rely on when they work out their own left
    // edge.
    platform::setTextAlign(dc, platform::TextAlign::Left);
    platform::selectPen(dc, kAxisColor);
    line(dc, plot.left, plot.top, plot.left, plot.bottom + 1);
    // Dates along the axis: as many as fit, evenly spread, the last one today.
    const std::int64_t step =
        std::max<std::int64_t>(1, (dayCount + static_cast<std::int64_t>(kMaxDateLabels) - 1) /
                                      static_cast<std::int64_t>(kMaxDateLabels));
    // Counting back from the last day is what puts a label on today. The step is the day count
    // divided by six, rounded up: 30 days give 35 / 6 = 5 and six labels, 7 days give 12 / 6 = 2
    // and four labels.
    for (std::int64_t day = lastDay; day >= firstDay; day -= step) {
        const int x = chartX(day, firstDay, dayCount, plot);
        line(dc, x, plot.bottom, x, plot.bottom + 4);
        const std::string label = dateLabel(day);
        // Centred under its tick by the average character width, without measuring the text.
        drawText(dc, x - static_cast<int>(label.size()) * charWidth / 2, plot.bottom + 4, label);
    }
    platform::selectPen(dc, platform::kBlack);

    drawSeries(
        dc, points, [](const DayPoint& p) { return p.firstRightPercent; }, kFirstTryColor, firstDay,
        dayCount, plot);
    drawSeries(
        dc, points, [](const DayPoint& p) { return std::clamp(p.score, 0, 100); }, kScoreColor,
        firstDay, dayCount, plot);
    // The score log was read as a whole, so its days are cut to the range here at each paint.
    std::vector<ScorePoint> logged;
    for (const ScorePoint& p : progress.scoreLog[progress.drill])
        if (p.day >= firstDay && p.day <= lastDay)
            logged.push_back(p);
    drawSeries(
        dc, logged, [](const ScorePoint& p) { return std::clamp(p.score, 0, 100); }, kScoreLogColor,
        firstDay, dayCount, plot);

    // Labels of points close together take turns on two lines; one that fits on neither is
    // left out, so that labels never overlap.
    int labelsEnd[2] = {std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2};
    if (points.size() <= kLabelledPoints)
        for (const DayPoint& p : points) {
            const std::string text = answersText(p.answers);
            const int width = platform::getTextExtent(hwnd, text).cx;
            const int x = chartX(p.day, firstDay, dayCount, plot) - width / 2;
            for (int row = 0; row < 2; ++row) {
                // A row is free when at least one character's width lies between its last label
                // and this one. That comparison looks only at the last label, so it depends on the
                // points coming in order of days.
                if (x < labelsEnd[row] + charWidth)
                    continue;
                // Row 0 starts one line below the dates and row 1 a line further; progressLayout
                // leaves room for these three lines.
                drawText(dc, x, plot.bottom + 4 + (1 + row) * lineHeight, text);
                labelsEnd[row] = x + width;
                break;
            }
        }
    // The name stands for a loaded score log, so its entry appears even for a drill where the log
    // has no points.
    drawLegend(hwnd, dc, plot, lineHeight, !progress.scoreLogName.empty());
}

// Lists the drill's items below the chart for the same range. Columns start at 0, 30, 38 and 50
// characters, so a longer item name would run into the count beside it.
void drawItems(platform::Hdc dc, const ProgressLayout& layout, const Shown& shown, int charWidth,
               int lineHeight) {
    const Rect& table = layout.table;
    const int columns[4] = {table.left, table.left + 30 * charWidth, table.left + 38 * charWidth,
                            table.left + 50 * charWidth};
    for (int c = 0; c < 4; ++c)
        drawText(dc, columns[c], table.top, stringPart(resources::IDS_HISTORY_ITEM_HEADINGS, c));
    platform::selectPen(dc, kAxisColor);
    line(dc, table.left, table.top + lineHeight, table.right, table.top + lineHeight);
    platform::selectPen(dc, platform::kBlack);

    LocalOffsets offsets;
    const std::int64_t now = nowTime();
    // A range of 0 days means everything. Otherwise the first day's local midnight is turned into
    // a UTC time: with an offset of 7200 seconds, day 100 begins at 100 * 86400 - 7200 = 8632800.
    const std::int64_t since = kRangeDays[progress.range] == 0
                                   ? std::numeric_limits<std::int64_t>::min()
                                   : shown.firstDay * kDaySeconds - offsets.at(now);
    const std::vector<ItemStat> items = itemStats(progress.rows, progress.drill, since);
    int y = table.top + lineHeight + 2;
    // Part 4 follows the four headings and is the text for a table without items.
    if (items.empty())
        drawText(dc, columns[0], y, stringPart(resources::IDS_HISTORY_ITEM_HEADINGS, 4));
    for (const ItemStat& s : items) {
        // Stops before a row that would be cut off at the bottom. The order from itemStats decides
        // which items are still seen in a small window.
        if (y + lineHeight > table.bottom)
            break;
        drawText(dc, columns[0], y, itemName(progress.drill, s.item));
        drawText(dc, columns[1], y, std::to_string(s.asked));
        drawText(dc, columns[2], y, std::to_string(s.firstRightPercent) + "%");
        // The last column stays blank for an item without a recorded confusion.
        if (!s.heardAs.empty())
            drawText(dc, columns[3], y, itemName(progress.drill, s.heardAs));
        y += lineHeight;
    }
}

// Works everything out again from progress at each paint, so a change of drill or range needs no
// more than an invalidated window.
void paintProgress(Hwnd hwnd) {
    const platform::Hdc dc = platform::beginPaint(hwnd);
    if (dc == 0)
        return;
    const platform::TextMetrics metrics = platform::getTextMetrics(hwnd);
    const Rect client = platform::getClientRect(hwnd);
    const ProgressLayout layout =
        progressLayout(client.width(), client.height(), metrics.aveCharWidth, metrics.height);
    platform::setTextColor(dc, platform::kBlack);
    Shown shown;
    LocalOffsets offsets;
    // All days are collected, not just those of the range, because rangeFirstDay gets them to find
    // where the chart begins. drawChart drops the ones outside.
    shown.all =
        dayPoints(progress.rows, progress.drill, std::numeric_limits<std::int64_t>::min(), offsets);
    // The chart reaches to today even when the last practice was days ago, which leaves the gap
    // visible.
    shown.lastDay = today();
    shown.firstDay = rangeFirstDay(shown.all, shown.lastDay, kRangeDays[progress.range]);
    drawChart(hwnd, dc, layout, shown, metrics.aveCharWidth, metrics.height);
    drawItems(dc, layout, shown, metrics.aveCharWidth, metrics.height);
    platform::endPaint(hwnd, dc);
}

// One line for each learner, with two kinds of sources side by side: a practice history fills
// summary, a score log only lastScore.
void paintCompare(Hwnd hwnd) {
    const platform::Hdc dc = platform::beginPaint(hwnd);
    if (dc == 0)
        return;
    const platform::TextMetrics metrics = platform::getTextMetrics(hwnd);
    const int cw = metrics.aveCharWidth;
    const int lh = metrics.height;
    platform::setTextColor(dc, platform::kBlack);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    // Name, answers of the week, one column for each drill and the weakest item. The drills use
    // columns 2 to 6 and the last column is 7, so another drill would need a wider array and a new
    // position for the weakest item.
    const int columns[8] = {4,           4 + 14 * cw, 4 + 24 * cw, 4 + 31 * cw,
                            4 + 38 * cw, 4 + 45 * cw, 4 + 52 * cw, 4 + 59 * cw};
    int y = buttonHeight(hwnd) + 12;
    for (int c = 0; c < 8; ++c)
        drawText(dc, columns[c], y, stringPart(resources::IDS_HISTORY_COMPARE_HEADINGS, c));
    line(dc, 4, y + lh, platform::getClientRect(hwnd).right - 4, y + lh);
    y += lh + 2;
    for (const ProgressState::Learner& l : progress.learners) {
        drawText(dc, columns[0], y, l.name);
        drawText(dc, columns[1], y,
                 l.scoreLogOnly ? "-" : std::to_string(l.summary.answersThisWeek));
        for (int t = 0; t < kTopicCount; ++t) {
            // A dash stands for a drill without data, which both sources mark by a negative
            // number. Scores are written bare and shares of right first answers with "%", so the
            // two are not mistaken for each other.
            std::string cell = "-";
            if (l.scoreLogOnly && l.lastScore[t] >= 0)
                cell = std::to_string(l.lastScore[t]);
            else if (!l.scoreLogOnly && l.summary.firstRightPercent[t] >= 0)
                cell = std::to_string(l.summary.firstRightPercent[t]) + "%";
            drawText(dc, columns[2 + t], y, cell);
        }
        // A negative drill means that no weakest item is known.
        if (l.summary.weakestDrill >= 0)
            drawText(dc, columns[7], y, itemName(l.summary.weakestDrill, l.summary.weakestItem));
        y += lh;
    }
    platform::endPaint(hwnd, dc);
}

// Returns an empty text when the dialog is cancelled; the callers check for it and do nothing.
std::string chooseFile(Hwnd owner, bool withHistories) {
    platform::OpenFileName request;
    request.owner = owner;
    request.title = withHistories ? buttonsPart(6) : buttonsPart(4);
    // Histories come first in the list of filters and only where they can be used: the chart's
    // extra series takes score logs alone.
    if (withHistories)
        request.filters.push_back({stringPart(resources::IDS_HISTORY_EXPORT, 4), "*.sqlite"});
    request.filters.push_back({stringPart(resources::IDS_HISTORY_EXPORT, 5), "*.ZUS"});
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    if (!platform::getOpenFileName(request))
        return "";
    // The full path gives learnerName a folder to fall back on.
    return platform::absolutePath(request.file);
}

void tell(int stringId, const std::string& path) {
    const std::string text = shell::formatText(resources::loadString(stringId), {path});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

// Only the text after the last dot counts, in upper or lower case. addLearner picks the reader by
// this, not by the contents of the file.
bool hasScoreLogExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && shell::sameIgnoringCase(path.substr(dot + 1), "ZUS");
}

// The score log's bytes; false after telling why they cannot be read.
bool readScoreLogFile(const std::string& path, std::vector<scorelog::ScoreLogRecord>& records) {
    std::vector<std::uint8_t> bytes;
    // A name may lead to a pipe or a device: only a regular file is read, and no more of it
    // than a log can hold.
    if (!platform::readFileStart(path, scorelog::kHeaderSize + scorelog::kReadLimit, bytes)) {
        tell(resources::IDS_ERROR_OPENING, path);
        return false;
    }
    const scorelog::ParsedLog parsed = scorelog::parseScoreLog(bytes.data(), bytes.size());
    if (parsed.status != scorelog::ReadStatus::Ok) {
        // A file that is no score log gets its own message; any other status is told as a reading
        // error.
        tell(parsed.status == scorelog::ReadStatus::NotValid ? resources::IDS_NOT_VALID_FILE
                                                             : resources::IDS_ERROR_READING,
             path);
        return false;
    }
    // Set only on success, so the caller's records stay as they were after a failure.
    records = parsed.records;
    return true;
}

// Takes the file name without folder and extension: "/logs/desk4.ZUS" gives "desk4". For
// "/class/desk4/history.sqlite" the bare name is "history", so the folder "desk4" is used instead.
std::string learnerName(const std::string& path) {
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    std::string folder;
    if (slash != std::string::npos) {
        const std::string parent = name.substr(0, slash);
        const std::size_t before = parent.rfind('/');
        folder = before == std::string::npos ? parent : parent.substr(before + 1);
        name = name.substr(slash + 1);
    }
    const std::size_t dot = name.rfind('.');
    // A dot at the very start is part of the name; cutting there would leave an empty one.
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    // A class shares one folder per learner, each holding the usual file name.
    if (name == "history" && !folder.empty())
        return folder;
    return name;
}

void createCompareButtons(Hwnd hwnd) {
    (void)makeButton(hwnd, IDC_COMPARE_ADD, buttonsPart(6), 4, 4, 140, buttonHeight(hwnd));
}

}  // namespace

// Stacks buttons, chart and table from the top down. For 612 by 480 with characters of 8 by 16,
// the buttons end at 60, the plot runs from 84 to 301 and the table from 359 to 476.
ProgressLayout progressLayout(int width, int height, int charWidth, int lineHeight) {
    ProgressLayout l;
    const int buttonRow = lineHeight + 8;
    // Two rows of buttons with 4 pixels above, between and below them.
    l.buttons = Rect{0, 0, width, 2 * buttonRow + 12};
    const int left = 6 * charWidth + 8;
    const int plotTop = l.buttons.bottom + lineHeight + 8;
    // The chart gets 55 percent of the height under the buttons, but at least four lines of text,
    // even if the table is then pushed out of a low window.
    const int chartHeight = std::max((height - plotTop) * 11 / 20, 4 * lineHeight);
    l.plot = Rect{left, plotTop, width - 12, plotTop + chartHeight};
    // Three lines for the dates and the two rows of answer counts, plus some space.
    const int tableTop = l.plot.bottom + 3 * lineHeight + 10;
    // Without the lower limit a low window would give the table a negative height.
    l.table = Rect{8, tableTop, width - 8, std::max(height - 4, tableTop)};
    return l;
}

// Callers pass days within the range, as the result is not limited to the plot.
int chartX(std::int64_t day, std::int64_t firstDay, std::int64_t dayCount, const Rect& plot) {
    if (dayCount <= 0)
        return plot.left;
    // Each day owns an equal slot; its point sits in the slot's middle.
    const std::int64_t slot2 = 2 * (day - firstDay) + 1;
    // Counting in half slots keeps the middle exact in integers. With 7 days on 700 pixels the
    // first day sits at 1 * 700 / 14 = 50 and the last at 13 * 700 / 14 = 650, so no point touches
    // an edge.
    return plot.left + static_cast<int>(slot2 * plot.width() / (2 * dayCount));
}

// 100 percent falls on plot.top and 0 on plot.bottom - 1, the last row inside. In a plot 101
// pixels high, each percent is one pixel. Values outside 0 to 100 are held at the edge.
int chartY(int percent, const Rect& plot) {
    const int p = std::clamp(percent, 0, 100);
    return plot.bottom - 1 - p * (plot.height() - 1) / 100;
}

// Reads month, day, two-digit year and time; day is written only when the result is true.
bool scoreLogDay(const std::string& stamp, std::int64_t& day) {
    int month = 0, dayOfMonth = 0, year = 0, hour = 0, minute = 0;
    char end = 0;
    // Exactly five fields must match. The sixth, a single character, is there to catch trailing
    // text: it would make the count 6 and the stamp is refused.
    if (std::sscanf(stamp.c_str(), "%2d-%2d-%2d %2d:%2d%c", &month, &dayOfMonth, &year, &hour,
                    &minute, &end) != 5)
        return false;
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31 || year < 0 || year > 99)
        return false;
    // Two-digit years from 70 belong to the 1900s and the others to the 2000s, so 70 is 1970, 26
    // is 2026 and 69 is 2069.
    day = daysFromCivil(year >= 70 ? 1900 + year : 2000 + year, month, dayOfMonth);
    return true;
}

// Reads the rows afresh on each call, also when the window is already open, so asking for it again
// brings the newest answers.
void showProgress() {
    readRows();
    if (platform::isWindow(progress.window)) {
        platform::invalidateWindow(progress.window);
        platform::setActiveWindow(progress.window);
        return;
    }
    registerProgressClass();
    const Hwnd hwnd = platform::createWindow(
        kClassName, resources::loadString(resources::IDS_HISTORY_PROGRESS_TITLE),
        platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX, 0, 0, kWindowWidth,
        kWindowHeight, 0, 0);
    if (hwnd == 0)
        return;
    // Set before the window is shown, so that later calls find it and do not create a second one.
    progress.window = hwnd;
    createProgressButtons(hwnd);
    shell::placeWindow(shell::mainWindow, hwnd);
    platform::showWindow(hwnd, platform::ShowCmd::Show);
    platform::updateWindow(hwnd);
}

// Replaces the score log shown before. The file is read completely first, so a failure leaves the
// old series and its name in place.
bool addScoreLogSeries(const std::string& path) {
    std::vector<scorelog::ScoreLogRecord> records;
    if (!readScoreLogFile(path, records))
        return false;
    // A day may hold several records, and the chart shows one point for each day, the average of
    // its scores.
    struct Sum {
        int total = 0;
        int count = 0;
    };
    // The map sorts by day, which gives drawSeries its points in order whatever the order in the
    // log.
    std::map<std::int64_t, Sum> days[kTopicCount];
    for (const scorelog::ScoreLogRecord& r : records) {
        std::int64_t day = 0;
        // A record whose date cannot be read is skipped, and the rest of the log still counts.
        if (!scoreLogDay(scorelog::dateTimeText(r), day))
            continue;
        for (int t = 0; t < kTopicCount; ++t)
            if (r.topics[t].present == 1) {
                days[t][day].total += r.topics[t].score;
                ++days[t][day].count;
            }
    }
    for (int t = 0; t < kTopicCount; ++t) {
        progress.scoreLog[t].clear();
        // An entry comes into being together with its first score, so count is at least 1 here.
        // The division drops the fraction: 70, 75 and 76 give 221 / 3 = 73.
        for (const auto& [day, sum] : days[t])
            progress.scoreLog[t].push_back({day, sum.total / sum.count});
    }
    progress.scoreLogName = learnerName(path);
    if (platform::isWindow(progress.window))
        platform::invalidateWindow(progress.window);
    return true;
}

// Opens the window or brings it to the front, then asks for a file in both cases. Cancelling
// leaves the window as it is.
void showCompare() {
    if (!platform::isWindow(progress.compareWindow)) {
        registerProgressClass();
        const Hwnd hwnd = platform::createWindow(
            kClassName, resources::loadString(resources::IDS_HISTORY_COMPARE_TITLE),
            platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX, 0, 0,
            kWindowWidth, kCompareHeight, 0, 0);
        if (hwnd == 0)
            return;
        // The handle must be stored before the window is shown. The window procedure knows the
        // comparison by it and would otherwise paint the Progress chart here.
        progress.compareWindow = hwnd;
        // A new window starts empty; learners stay in progress after the old window closes and
        // would appear again.
        progress.learners.clear();
        createCompareButtons(hwnd);
        shell::placeWindow(shell::mainWindow, hwnd);
        platform::showWindow(hwnd, platform::ShowCmd::Show);
        platform::updateWindow(hwnd);
    } else {
        platform::setActiveWindow(progress.compareWindow);
    }
    const std::string path = chooseFile(progress.compareWindow, true);
    if (!path.empty())
        (void)addLearner(path);
}

// Fills a local learner and appends it only when its file was read, so a failure adds no
// half-filled line. The same file chosen twice gives two lines.
bool addLearner(const std::string& path) {
    ProgressState::Learner learner;
    learner.name = learnerName(path);
    const std::int64_t now = nowTime();
    if (hasScoreLogExtension(path)) {
        std::vector<scorelog::ScoreLogRecord> records;
        if (!readScoreLogFile(path, records))
            return false;
        learner.scoreLogOnly = true;
        LocalOffsets offsets;
        // Today and the six days before it make up the week.
        const std::int64_t weekStart = dayOf(now, offsets.at(now)) - 6;
        for (const scorelog::ScoreLogRecord& r : records) {
            std::int64_t day = 0;
            if (!scoreLogDay(scorelog::dateTimeText(r), day) || day < weekStart)
                continue;
            // Later records overwrite earlier ones, so the score kept for each drill is the last
            // in the order of the file.
            for (int t = 0; t < kTopicCount; ++t)
                if (r.topics[t].present == 1)
                    learner.lastScore[t] = r.topics[t].score;
        }
    } else {
        std::vector<platform::AnswerRow> rows;
        // SQLite opens whatever it is given; a pipe would hold the program for ever.
        if (platform::checkRegularFile(path, std::numeric_limits<std::uint64_t>::max()) !=
            platform::FileCheck::Ok) {
            tell(resources::IDS_ERROR_OPENING, path);
            return false;
        }
        const platform::HistoryOpenResult result = platform::historyReadFile(path, rows);
        if (result != platform::HistoryOpenResult::Opened) {
            // The same mapping as in the export: result values from CannotCreate on pick
            // consecutive texts.
            const int reason =
                result == platform::HistoryOpenResult::NoStore
                    ? resources::IDS_ERROR_OPENING
                    : resources::IDS_HISTORY_REASON_FIRST + static_cast<int>(result) -
                          static_cast<int>(platform::HistoryOpenResult::CannotCreate);
            tell(reason, path);
            return false;
        }
        learner.summary = summarise(rows, now);
    }
    // From here on the learner lives in the shared list, which paintCompare reads.
    progress.learners.push_back(learner);
    if (platform::isWindow(progress.compareWindow))
        platform::invalidateWindow(progress.compareWindow);
    return true;
}

// Serves both windows. A window counts as the Progress window unless its handle is the stored
// compareWindow, which also holds for messages sent while either one is being created.
LResult PROGRESSWNDPROC(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    const bool compare = hwnd == progress.compareWindow;
    switch (message) {
        case platform::WM_PAINT:
            if (compare)
                paintCompare(hwnd);
            else
                paintProgress(hwnd);
            return 0;
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            // Drill and range buttons have consecutive ids, so the distance from the first is the
            // index. The two id ranges must not overlap each other or the single buttons.
            if (id >= IDC_PROGRESS_DRILL_FIRST && id < IDC_PROGRESS_DRILL_FIRST + kTopicCount) {
                progress.drill = id - IDC_PROGRESS_DRILL_FIRST;
                platform::invalidateWindow(hwnd);
            } else if (id >= IDC_PROGRESS_RANGE_FIRST &&
                       id < IDC_PROGRESS_RANGE_FIRST + kRangeCount) {
                progress.range = id - IDC_PROGRESS_RANGE_FIRST;
                platform::invalidateWindow(hwnd);
            } else if (id == IDC_PROGRESS_ADD_LOG) {
                const std::string path = chooseFile(hwnd, false);
                if (!path.empty())
                    (void)addScoreLogSeries(path);
            } else if (id == IDC_PROGRESS_COMPARE) {
                // Opens the comparison and goes straight on to its file dialog.
                showCompare();
            } else if (id == IDC_COMPARE_ADD) {
                const std::string path = chooseFile(hwnd, true);
                if (!path.empty())
                    (void)addLearner(path);
            }
            return 0;
        }
        case platform::WM_CLOSE:
            // Clearing the handle lets the next request create a new window. Only the handle goes:
            // the rows, the chosen drill and range and the score log remain for the next opening.
            if (compare)
                progress.compareWindow = 0;
            else
                progress.window = 0;
            platform::destroyWindow(hwnd);
            return 0;
        default:
            // Messages not handled above, such as moving and activation, get the platform's usual
            // treatment.
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace history
