// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress window's chart and items table, and Compare's table, painted from what the
// window read.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "drills/drill_table.h"
#include "history/daily_goal.h"
#include "history/items.h"
#include "history/progress_parts.h"
#include "history/progress_window.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/shell.h"

namespace history {

// Draws the Progress and Compare windows from the figures held in `progress`, without changing
// them. paintProgress works out the layout and the days of the range, then draws the chart, the
// items table and the goal line; paintCompare builds its columns from the learners and writes a
// row for each. The chart's helpers share one drawing context, so they put pen and text alignment
// back after use. chartDate writes a day number as month and day in the order a pattern gives.
std::string chartDate(std::int64_t day, const std::string& order) {
    int y = 0, m = 0, d = 0;
    civilFromDays(day, y, m, d);
    char month[4], dayOfMonth[4];
    // The remainder keeps the text within two digits and a sign, which with the closing zero fill
    // the four bytes at most.
    std::snprintf(month, sizeof month, "%02d", m % 100);
    std::snprintf(dayOfMonth, sizeof dayOfMonth, "%02d", d % 100);
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With "DD.MM.", 7 March gives "07.03.": the pairs are replaced and other characters
        // copied. At the last character the comparison sees one letter and cannot match.
        if (order.compare(i, 2, "MM") == 0 || order.compare(i, 2, "DD") == 0) {
            text += order[i] == 'M' ? month : dayOfMonth;
            ++i;
        } else {
            text += order[i];
        }
    }
    return text;
}

}  // namespace history

namespace history::parts {

namespace {

using platform::Hwnd;
using platform::Rect;

constexpr platform::Color kGridColor = 0xD8D8D8;
constexpr platform::Color kAxisColor = 0x404040;
// A point's square is 2 * 3 + 1 = 7 pixels wide, so it has a middle pixel.
constexpr int kPointHalf = 3;
// With few points each says how many answers it stands for: a share of 3 answers reads
// differently from one of 300.
constexpr std::size_t kLabelledPoints = 10;
constexpr std::size_t kMaxDateLabels = 6;

std::string dateLabel(std::int64_t day) {
    return chartDate(day, resources::loadString(resources::IDS_CHART_DATE_FMT));
}

std::string answersText(int answers) {
    if (answers == 1)
        return resources::loadString(resources::IDS_HISTORY_ONE_ANSWER);
    return shell::formatText(resources::loadString(resources::IDS_HISTORY_ANSWERS),
                             {std::to_string(answers)});
}

void drawText(platform::Hdc dc, int x, int y, const std::string& text) {
    platform::textOut(dc, x, y, text);
}

void line(platform::Hdc dc, int x0, int y0, int x1, int y1) {
    platform::moveTo(dc, x0, y0);
    platform::lineTo(dc, x1, y1);
}

// Joins the points in the order given, so they must come sorted by day, and marks them in a second
// pass so that the squares lie on top of the line. A single point shows as a square only, and an
// empty series draws nothing. `value` picks the percentage to plot.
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
        platform::fillRect(
            dc, Rect{x - kPointHalf, y - kPointHalf, x + kPointHalf + 1, y + kPointHalf + 1},
            color);
    }
    platform::selectPen(dc, platform::kBlack);
}

// One line above the plot area, ending at its right edge, so that it never hides a point.
void drawLegend(Hwnd hwnd, platform::Hdc dc, const Rect& plot, int lineHeight, bool withScoreLog) {
    const platform::Color colors[3] = {kFirstTryColor, kScoreColor, kScoreLogColor};
    // The colours and the parts of the legend text share an index, so the score log has to stay
    // last to be left out.
    const int count = withScoreLog ? 3 : 2;
    std::string labels[3];
    int width = 0;
    for (int i = 0; i < count; ++i) {
        labels[i] = stringPart(resources::IDS_HISTORY_LEGEND, i);
        if (i == 2)
            labels[i] += " " + progress.scoreLogName;
        // An entry takes 10 pixels of colour, a gap of 4, its text and 12 more before the next.
        // The second loop must step by the same sum, or the legend no longer ends at the right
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

// The days the chart covers: the range's first day and today.
struct Shown {
    std::vector<DayPoint> all;  // every day of the drill with practice
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
};

std::string chosenName() {
    return progress.drill >= 0 ? drills::drillName(progress.drill) : progress.drillId;
}

// The grid and axes go down before the series, which they would otherwise cross.
void drawChart(Hwnd hwnd, platform::Hdc dc, const ProgressLayout& layout, const Shown& shown,
               int charWidth, int lineHeight) {
    const Rect& plot = layout.plot;
    platform::setBkMode(dc, platform::BkMode::Transparent);
    const std::vector<DayPoint>& all = shown.all;
    const std::int64_t firstDay = shown.firstDay;
    const std::int64_t lastDay = shown.lastDay;
    // Both ends count: days 100 to 106 are 7.
    const std::int64_t dayCount = lastDay - firstDay + 1;
    std::vector<DayPoint> points;
    // The list holds the drill's whole history, and days before the range have no place on this
    // axis.
    for (const DayPoint& p : all)
        if (p.day >= firstDay && p.day <= lastDay)
            points.push_back(p);

    drawText(dc, plot.left, plot.top - lineHeight - 4,
             chosenName() + " - " + buttonsPart(progress.range));
    // The grid and the percentages beside it.
    platform::setTextAlign(dc, platform::TextAlign::Right);
    // Five lines, at 0, 25, 50, 75 and 100; the one at 0 doubles as the horizontal axis.
    for (int percent = 0; percent <= 100; percent += 25) {
        const int y = chartY(percent, plot);
        platform::selectPen(dc, percent == 0 ? kAxisColor : kGridColor);
        line(dc, plot.left, y, plot.right, y);
        drawText(dc, plot.left - 4, y - lineHeight / 2, std::to_string(percent) + "%");
    }
    platform::setTextAlign(dc, platform::TextAlign::Left);
    platform::selectPen(dc, kAxisColor);
    line(dc, plot.left, plot.top, plot.left, plot.bottom + 1);
    // Dates along the axis: as many as fit, evenly spread, the last one today.
    const std::int64_t step =
        std::max<std::int64_t>(1, (dayCount + static_cast<std::int64_t>(kMaxDateLabels) - 1) /
                                      static_cast<std::int64_t>(kMaxDateLabels));
    // Going backwards from the last day is what puts a label on today; the first day may go
    // without one.
    for (std::int64_t day = lastDay; day >= firstDay; day -= step) {
        const int x = chartX(day, firstDay, dayCount, plot);
        line(dc, x, plot.bottom, x, plot.bottom + 4);
        const std::string label = dateLabel(day);
        drawText(dc,
                 keptWithin(x, static_cast<int>(label.size()) * charWidth, layout.client.left + 2,
                            layout.client.right - 2),
                 plot.bottom + 4, label);
    }
    platform::selectPen(dc, platform::kBlack);

    drawSeries(
        dc, points, [](const DayPoint& p) { return p.firstRightPercent; }, kFirstTryColor, firstDay,
        dayCount, plot);
    drawSeries(
        dc, points, [](const DayPoint& p) { return std::clamp(p.score, 0, 100); }, kScoreColor,
        firstDay, dayCount, plot);
    std::vector<ScorePoint> logged;
    // The logged series has entries for the classic drills only, and none before a log is added,
    // so the index is checked against its size. Other drills get an empty series.
    if (progress.drill >= 0 && progress.drill < static_cast<int>(progress.scoreLog.size()))
        for (const ScorePoint& p : progress.scoreLog[static_cast<std::size_t>(progress.drill)])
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
            // Kept inside the window: a count at the right edge is read whole.
            const int x = keptWithin(chartX(p.day, firstDay, dayCount, plot), width,
                                     layout.client.left + 2, layout.client.right - 2);
            for (int row = 0; row < 2; ++row) {
                // A gap of one character is kept: with charWidth 8 and a label ending at 100, the
                // next has to start at 108 or later, or it tries the other line.
                if (x < labelsEnd[row] + charWidth)
                    continue;
                // The dates take the first line under the axis, so the counts use the second and
                // third.
                drawText(dc, x, plot.bottom + 4 + (1 + row) * lineHeight, text);
                labelsEnd[row] = x + width;
                break;
            }
        }
    drawLegend(hwnd, dc, plot, lineHeight, !progress.scoreLogName.empty());
}

void drawItems(platform::Hdc dc, const ProgressLayout& layout, int charWidth, int lineHeight) {
    const Rect table = itemsTable(layout.table, lineHeight);
    // With charWidth 8 the columns start 0, 240, 304 and 400 pixels from the table's left.
    const int columns[4] = {table.left, table.left + 30 * charWidth, table.left + 38 * charWidth,
                            table.left + 50 * charWidth};
    for (int c = 0; c < 4; ++c)
        drawText(dc, columns[c], table.top, stringPart(resources::IDS_HISTORY_ITEM_HEADINGS, c));
    platform::selectPen(dc, kAxisColor);
    line(dc, table.left, table.top + lineHeight, table.right, table.top + lineHeight);
    platform::selectPen(dc, platform::kBlack);

    const std::vector<ItemStat>& items = progress.items;
    int y = table.top + lineHeight + 2;
    // The fifth part of the headings is the text for an empty table.
    if (items.empty())
        drawText(dc, columns[0], y, stringPart(resources::IDS_HISTORY_ITEM_HEADINGS, 4));
    // A negative position would turn into a huge index when cast, hence the floor of 0. One past
    // the end shows no rows.
    const std::size_t first = static_cast<std::size_t>(std::max(progress.firstItem, 0));
    for (std::size_t i = first; i < items.size(); ++i) {
        const ItemStat& s = items[i];
        // A row that would be cut at the bottom is not begun.
        if (y + lineHeight > table.bottom)
            break;
        drawText(dc, columns[0], y, itemName(progress.drill, s.item));
        drawText(dc, columns[1], y, std::to_string(s.asked));
        drawText(dc, columns[2], y, std::to_string(s.firstRightPercent) + "%");
        if (!s.heardAs.empty())
            drawText(dc, columns[3], y, itemName(progress.drill, s.heardAs));
        y += lineHeight;
    }
}

}  // namespace

// Keeps the last line of the table free for the goal text, which paintProgress writes at exactly
// that height; the two must change together. In a table lower than one line the bottom stops at
// the top, so the height does not go negative.
Rect itemsTable(const Rect& table, int lineHeight) {
    if (goalLineText().empty())
        return table;
    Rect items = table;
    items.bottom = std::max(items.top, items.bottom - lineHeight);
    return items;
}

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
    shown.all = progress.points;
    shown.lastDay = today();
    // The same call that readView uses for the items, so chart and table follow the same range.
    shown.firstDay = rangeFirstDay(shown.all, shown.lastDay, kRangeDays[progress.range]);
    drawChart(hwnd, dc, layout, shown, metrics.aveCharWidth, metrics.height);
    drawItems(dc, layout, metrics.aveCharWidth, metrics.height);
    const std::string goal = goalLineText();
    if (!goal.empty())
        drawText(dc, layout.table.left, layout.table.bottom - metrics.height, goal);
    if (progress.pace.last >= 0) {
        // On the chart's title line, at its right end.
        const std::string pace = shell::formatText(
            resources::loadString(resources::IDS_READ_PACE),
            {std::to_string(progress.pace.last), std::to_string(progress.pace.best)});
        const int width = platform::getTextExtent(hwnd, pace).cx;
        drawText(dc, std::max(layout.plot.left, layout.plot.right - width),
                 layout.plot.top - metrics.height - 4, pace);
    }
    platform::endPaint(hwnd, dc);
}

namespace {

// Compare's drill columns: the classic five always, then every other drill a learner has
// answers for this week, by index and then by id.
struct CompareColumn {
    // An index of 0 or more names a drill of this run and leaves id empty; with -1 the id names
    // the drill.
    int drill = -1;
    std::string id;
};

std::vector<CompareColumn> compareColumns() {
    std::vector<CompareColumn> columns;
    for (int d = 0; d < drills::kClassicDrillCount; ++d)
        columns.push_back({d, ""});
    // One learner with figures is enough for a column, and the break keeps a second learner from
    // adding it again.
    for (int d = drills::kClassicDrillCount; d < drills::drillCount(); ++d)
        for (const ProgressState::Learner& l : progress.learners)
            if (d < static_cast<int>(l.summary.firstRightPercent.size()) &&
                l.summary.firstRightPercent[static_cast<std::size_t>(d)] >= 0) {
                columns.push_back({d, ""});
                break;
            }
    // A map used as a set: it merges ids that several learners share and sorts them. The values
    // are not read.
    std::map<std::string, bool> others;
    for (const ProgressState::Learner& l : progress.learners)
        for (const auto& [id, percent] : l.summary.otherDrillsPercent)
            others[id] = true;
    for (const auto& [id, there] : others)
        columns.push_back({-1, id});
    return columns;
}

// A dash stands for no figure, which differs from 0%. A score log's figures are plain scores and
// get no percent sign.
std::string compareCell(const ProgressState::Learner& l, const CompareColumn& c) {
    if (c.drill < 0) {
        const auto found = l.summary.otherDrillsPercent.find(c.id);
        return found == l.summary.otherDrillsPercent.end() ? "-"
                                                           : std::to_string(found->second) + "%";
    }
    const std::size_t d = static_cast<std::size_t>(c.drill);
    if (l.scoreLogOnly)
        return d < l.lastScore.size() && l.lastScore[d] >= 0 ? std::to_string(l.lastScore[d]) : "-";
    // A negative figure means there is none, and the list of figures may be shorter than the
    // drill's index, so both are tested.
    return d < l.summary.firstRightPercent.size() && l.summary.firstRightPercent[d] >= 0
               ? std::to_string(l.summary.firstRightPercent[d]) + "%"
               : "-";
}

}  // namespace

void paintCompare(Hwnd hwnd) {
    const platform::Hdc dc = platform::beginPaint(hwnd);
    if (dc == 0)
        return;
    const platform::TextMetrics metrics = platform::getTextMetrics(hwnd);
    const int cw = metrics.aveCharWidth;
    const int lh = metrics.height;
    platform::setTextColor(dc, platform::kBlack);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    const std::vector<CompareColumn> drillColumns = compareColumns();
    // Name, answers this week, one column a drill, the weakest item.
    std::vector<int> x = {4, 4 + 14 * cw};
    // One turn more than there are drills, for the weakest item's column. With five drills and cw
    // 8 the starts run from 4 + 192 = 196 to 196 + 5 * 56 = 476, which is x.back().
    for (std::size_t c = 0; c <= drillColumns.size(); ++c)
        x.push_back(4 + 24 * cw + static_cast<int>(c) * 7 * cw);
    int y = buttonHeight(hwnd) + 12;
    drawText(dc, x[0], y, stringPart(resources::IDS_HISTORY_COMPARE_HEADINGS, 0));
    drawText(dc, x[1], y, stringPart(resources::IDS_HISTORY_COMPARE_HEADINGS, 1));
    for (std::size_t c = 0; c < drillColumns.size(); ++c) {
        const CompareColumn& column = drillColumns[c];
        // The classic drills' headings begin at part 2 and the weakest item's is part 7, so the
        // text has room for five classic drills. Other columns take their name from drillListName.
        drawText(dc, x[2 + c], y,
                 column.drill >= 0 && column.drill < drills::kClassicDrillCount
                     ? stringPart(resources::IDS_HISTORY_COMPARE_HEADINGS, 2 + column.drill)
                     : drillListName(column.drill, column.id));
    }
    drawText(dc, x.back(), y, stringPart(resources::IDS_HISTORY_COMPARE_HEADINGS, 7));
    line(dc, 4, y + lh, platform::getClientRect(hwnd).right - 4, y + lh);
    y += lh + 2;
    for (const ProgressState::Learner& l : progress.learners) {
        drawText(dc, x[0], y, l.name);
        drawText(dc, x[1], y, l.scoreLogOnly ? "-" : std::to_string(l.summary.answersThisWeek));
        for (std::size_t c = 0; c < drillColumns.size(); ++c)
            drawText(dc, x[2 + c], y, compareCell(l, drillColumns[c]));
        // Below 0 there is no weakest drill and the cell stays blank; itemName needs the index to
        // know the item's notation.
        if (l.summary.weakestDrill >= 0)
            drawText(dc, x.back(), y, itemName(l.summary.weakestDrill, l.summary.weakestItem));
        y += lh;
    }
    platform::endPaint(hwnd, dc);
}

}  // namespace history::parts
