// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress and Compare windows: their controls, their sizes and their procedure.
#include "history/progress_window.h"

#include <algorithm>
#include <cstdio>

#include "history/class_folder.h"
#include "history/progress_parts.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace history {

// Builds and drives two windows of one class that share the state declared here: a drill's chart
// with a scrolling table of items, and a comparison of learners. Input arrives in PROGRESSWNDPROC,
// which changes the choice in the state, has the figures read again, fits the scroll bar to them
// and asks for a repaint. The procedure tells the windows apart by their stored handles, so a
// handle is stored as soon as its window exists and cleared before the window is destroyed. The
// layout functions are plain arithmetic on the sizes they are given.
ProgressState progress;

void resetProgressState() {
    progress = ProgressState{};
}

namespace parts {

int buttonHeight(platform::Hwnd hwnd) {
    return platform::getTextMetrics(hwnd).height + 8;
}

}  // namespace parts

namespace {

using parts::buttonHeight;
using parts::buttonsPart;
using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::Rect;
using platform::WParam;

constexpr const char* kClassName = "ZULPROGRESS";
constexpr int kWindowWidth = 612;
constexpr int kWindowHeight = 480;
constexpr int kCompareHeight = 260;
constexpr int kDropDownRows = 12;

bool registerProgressClass() {
    // While either window lives the class is in use and already registered, so nothing is done.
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

Hwnd drillList(Hwnd hwnd) {
    return platform::getDlgItem(hwnd, IDC_PROGRESS_DRILLS);
}

// A sixth of the initial window width: (612 - 8) / 6 = 100. The row holds four ranges and two more
// buttons, and the drill list above spans three of these widths. Resizing the window does not
// change it.
int buttonWidth() {
    return (kWindowWidth - 8) / 6;
}

void createProgressControls(Hwnd hwnd) {
    const int h = buttonHeight(hwnd);
    const int width = buttonWidth();
    for (int r = 0; r < kRangeCount; ++r)
        (void)makeButton(hwnd, IDC_PROGRESS_RANGE_FIRST + r, buttonsPart(r), 4 + r * width, 8 + h,
                         width - 4, h);
    (void)makeButton(hwnd, IDC_PROGRESS_ADD_LOG, buttonsPart(4), 4 + 4 * width, 8 + h, width - 4,
                     h);
    (void)makeButton(hwnd, IDC_PROGRESS_COMPARE, buttonsPart(5), 4 + 5 * width, 8 + h, width - 4,
                     h);
}

ProgressLayout layoutOf(Hwnd hwnd) {
    const platform::TextMetrics metrics = platform::getTextMetrics(hwnd);
    const Rect client = platform::getClientRect(hwnd);
    return progressLayout(client.width(), client.height(), metrics.aveCharWidth, metrics.height);
}

// The highest first row that still fills the table: 30 items with 6 rows shown give 24. It is 0
// when everything fits. The rows are counted in itemsTable, which gives up its last line while a
// daily goal is set.
int itemsScrollMax(Hwnd hwnd) {
    const ProgressLayout layout = layoutOf(hwnd);
    const int lineHeight = platform::getTextMetrics(hwnd).height;
    const int shown = visibleItemRows(parts::itemsTable(layout.table, lineHeight), lineHeight);
    return std::max(0, static_cast<int>(progress.items.size()) - shown);
}

// The window's scroll bar moves the items table, the one part that can outgrow the window; its
// range is the rows that do not fit.
void placeItemsBar(Hwnd hwnd) {
    const int max = itemsScrollMax(hwnd);
    // The first row must be brought back into range whenever the items or the window size change.
    // A first row of 24 becomes 10 when the window grows until only 10 rows do not fit.
    progress.firstItem = std::clamp(progress.firstItem, 0, max);
    platform::setScrollRange(hwnd, platform::SB_VERT, 0, max, false);
    (void)platform::setScrollPos(hwnd, platform::SB_VERT, progress.firstItem, true);
}

// Made again with each reading: the list has no way to lose its entries.
void fillDrillList(Hwnd hwnd) {
    // The old list goes first, because drillList finds the control by its id and the new one takes
    // the same id.
    if (const Hwnd old = drillList(hwnd))
        platform::destroyWindow(old);
    const Hwnd list = platform::createWindow(
        "combobox", "", platform::WS_CHILD | platform::WS_VISIBLE, 4, 4, 3 * buttonWidth() - 4,
        buttonHeight(hwnd) * kDropDownRows, hwnd, IDC_PROGRESS_DRILLS);
    // Stays -1, no selection, when the chosen drill is not among the entries.
    int chosen = -1;
    for (std::size_t i = 0; i < progress.drills.size(); ++i) {
        const DrillChoice& c = progress.drills[i];
        (void)platform::comboAddString(list, drillListName(c.drill, c.id));
        // Drills of the table are matched by index. Those this run does not have all carry -1 as
        // their index, so only the id can tell them apart.
        if (c.drill >= 0 ? c.drill == progress.drill : c.id == progress.drillId)
            chosen = static_cast<int>(i);
    }
    (void)platform::comboSetCurSel(list, chosen);
}

// The history read again for the window: its list, its chart and its items.
void refresh(Hwnd hwnd) {
    // The reading comes first: the list is filled from progress.drills and the scroll range is
    // worked out from progress.items.
    reloadProgress();
    fillDrillList(hwnd);
    placeItemsBar(hwnd);
    platform::invalidateWindow(hwnd);
}

void chooseDrill(Hwnd hwnd) {
    const int index = platform::comboGetCurSel(drillList(hwnd));
    // The list was filled in the order of progress.drills, so its selection is an index into that
    // vector. No selection gives a negative index and leaves the view as it was.
    if (index < 0 || index >= static_cast<int>(progress.drills.size()))
        return;
    progress.drill = progress.drills[static_cast<std::size_t>(index)].drill;
    progress.drillId = progress.drills[static_cast<std::size_t>(index)].id;
    parts::readView();
    // Another drill has another number of items, so the scroll range must follow before the
    // repaint.
    placeItemsBar(hwnd);
    platform::invalidateWindow(hwnd);
}

// Turns a scroll code into a new first row. Steps may run past either end, since the clamp below
// brings them back: a page up of 6 from row 2 gives -4, then 0.
void scrollItems(Hwnd hwnd, int code, int thumb) {
    const int max = itemsScrollMax(hwnd);
    // At least one row, so that paging still moves in a window too low to show any.
    const int page =
        std::max(1, visibleItemRows(layoutOf(hwnd).table, platform::getTextMetrics(hwnd).height));
    int first = progress.firstItem;
    switch (code) {
        case platform::SB_LINEUP:
            --first;
            break;
        case platform::SB_LINEDOWN:
            ++first;
            break;
        case platform::SB_PAGEUP:
            first -= page;
            break;
        case platform::SB_PAGEDOWN:
            first += page;
            break;
        case platform::SB_THUMBPOSITION:
        case platform::SB_THUMBTRACK:
            first = thumb;
            break;
        case platform::SB_TOP:
            first = 0;
            break;
        case platform::SB_BOTTOM:
            first = max;
            break;
        default:
            // Other codes, such as the end of a drag, move nothing.
            return;
    }
    first = std::clamp(first, 0, max);
    // Nothing is repainted when the row stays the same, as with repeated line-downs at the bottom.
    if (first == progress.firstItem)
        return;
    progress.firstItem = first;
    (void)platform::setScrollPos(hwnd, platform::SB_VERT, first, true);
    platform::invalidateWindow(hwnd);
}

void createCompareButtons(Hwnd hwnd) {
    (void)makeButton(hwnd, IDC_COMPARE_ADD, buttonsPart(6), 4, 4, 140, buttonHeight(hwnd));
}

constexpr std::uint32_t kCompareStyle = platform::WS_CAPTION | platform::WS_SYSMENU |
                                        platform::WS_MINIMIZEBOX | platform::WS_MAXIMIZEBOX |
                                        platform::WS_THICKFRAME;
// Compare has no scroll bar; the vertical one belongs to the items table.
constexpr std::uint32_t kProgressStyle = kCompareStyle | platform::WS_VSCROLL;

}  // namespace

ProgressLayout progressLayout(int width, int height, int charWidth, int lineHeight) {
    ProgressLayout l;
    l.client = Rect{0, 0, width, height};
    // The same height as buttonHeight gives, so the controls and this layout agree. The two must
    // change together.
    const int buttonRow = lineHeight + 8;
    l.buttons = Rect{0, 0, width, 2 * buttonRow + 12};
    const int left = 6 * charWidth + 8;
    const int plotTop = l.buttons.bottom + lineHeight + 8;
    // The chart takes 11/20 of the height below the buttons, but no less than four lines: 396 * 11
    // / 20 = 217. In a low window it may therefore reach past the client's bottom.
    const int chartHeight = std::max((height - plotTop) * 11 / 20, 4 * lineHeight);
    l.plot = Rect{left, plotTop, std::max(width - 12, left + 1), plotTop + chartHeight};
    const int tableTop = l.plot.bottom + 3 * lineHeight + 10;
    // The lower bounds keep the table from turning inside out in a tiny window: its bottom never
    // rises above its top, nor its right edge past its left.
    l.table = Rect{8, tableTop, std::max(width - 8, 9), std::max(height - 4, tableTop)};
    return l;
}

int visibleItemRows(const Rect& table, int lineHeight) {
    if (lineHeight <= 0)
        return 0;
    // The heading takes one line and 2 pixels, and a partly visible row is not counted: a table
    // from 359 to 476 with lines of 16 has 99 pixels left, which is 6 rows.
    return std::max(0, (table.bottom - (table.top + lineHeight + 2)) / lineHeight);
}

int keptWithin(int x, int width, int left, int right) {
    // The left edge wins when the text is wider than the space. With x 590, width 60 and limits 56
    // and 600, the centred start 560 is moved back to 540.
    return std::max(left, std::min(x - width / 2, right - width));
}

int chartX(std::int64_t day, std::int64_t firstDay, std::int64_t dayCount, const Rect& plot) {
    if (dayCount <= 0)
        return plot.left;
    // Each day owns an equal slot; its point sits in the slot's middle.
    const std::int64_t slot2 = 2 * (day - firstDay) + 1;
    return plot.left + static_cast<int>(slot2 * plot.width() / (2 * dayCount));
}

int chartY(int percent, const Rect& plot) {
    const int p = std::clamp(percent, 0, 100);
    // Both ends fall on pixels inside the plot: from 84 to 301, 0 percent is at 300, 50 at 192 and
    // 100 at 84.
    return plot.bottom - 1 - p * (plot.height() - 1) / 100;
}

bool scoreLogDay(const std::string& stamp, std::int64_t& day) {
    int month = 0, dayOfMonth = 0, year = 0, hour = 0, minute = 0;
    char end = 0;
    // The last conversion catches trailing text: a sixth value read means the stamp goes on after
    // the minutes, so exactly five must be read. On failure the caller's day is left untouched.
    if (std::sscanf(stamp.c_str(), "%2d-%2d-%2d %2d:%2d%c", &month, &dayOfMonth, &year, &hour,
                    &minute, &end) != 5)
        return false;
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31 || year < 0 || year > 99)
        return false;
    day = daysFromCivil(year >= 70 ? 1900 + year : 2000 + year, month, dayOfMonth);
    return true;
}

void refreshProgress() {
    if (platform::isWindow(progress.window))
        refresh(progress.window);
}

void showProgress() {
    if (platform::isWindow(progress.window)) {
        refresh(progress.window);
        platform::setActiveWindow(progress.window);
        return;
    }
    registerProgressClass();
    const Hwnd hwnd = platform::createWindow(
        kClassName, resources::loadString(resources::IDS_HISTORY_PROGRESS_TITLE), kProgressStyle, 0,
        0, kWindowWidth, kWindowHeight, 0, 0);
    if (hwnd == 0)
        return;
    // Stored before the controls and the reading, because the procedure and refreshProgress know
    // the window by this handle.
    progress.window = hwnd;
    createProgressControls(hwnd);
    refresh(hwnd);
    shell::placeWindow(shell::mainWindow, hwnd);
    platform::showWindow(hwnd, platform::ShowCmd::Show);
    platform::updateWindow(hwnd);
}

void openCompareWindow() {
    if (!platform::isWindow(progress.compareWindow)) {
        registerProgressClass();
        const Hwnd hwnd = platform::createWindow(
            kClassName, resources::loadString(resources::IDS_HISTORY_COMPARE_TITLE), kCompareStyle,
            0, 0, kWindowWidth, kCompareHeight, 0, 0);
        if (hwnd == 0)
            return;
        progress.compareWindow = hwnd;
        // Only a newly made window starts empty; one already open keeps its learners.
        progress.learners.clear();
        createCompareButtons(hwnd);
        shell::placeWindow(shell::mainWindow, hwnd);
        platform::showWindow(hwnd, platform::ShowCmd::Show);
        platform::updateWindow(hwnd);
    } else {
        platform::setActiveWindow(progress.compareWindow);
    }
}

void showCompare() {
    // With a class folder set, the whole class comes at once; "Add..." still takes one more.
    if (compareClassFolder())
        return;
    openCompareWindow();
    const std::string path = parts::chooseFile(progress.compareWindow, true);
    if (!path.empty())
        (void)addLearner(path);
}

LResult PROGRESSWNDPROC(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    // Taken once at the start, so WM_CLOSE can clear the stored handle and still know which window
    // it is closing.
    const bool compare = hwnd == progress.compareWindow;
    switch (message) {
        case platform::WM_PAINT:
            if (compare)
                parts::paintCompare(hwnd);
            else
                parts::paintProgress(hwnd);
            return 0;
        case platform::WM_SIZE:
            // During creation the handle is not stored yet, so this step is skipped; refresh sets
            // the bar afterwards.
            if (!compare && hwnd == progress.window)
                placeItemsBar(hwnd);
            platform::invalidateWindow(hwnd);
            return 0;
        case platform::WM_VSCROLL:
            if (!compare)
                scrollItems(hwnd, static_cast<int>(wParam),
                            static_cast<int>(platform::loWord(lParam)));
            return 0;
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            if (id == IDC_PROGRESS_DRILLS) {
                // The list sends other notifications under the same id; only a changed selection
                // reads the store again.
                if (platform::hiWord(lParam) == platform::CBN_SELCHANGE)
                    chooseDrill(hwnd);
            } else if (id >= IDC_PROGRESS_RANGE_FIRST &&
                       id < IDC_PROGRESS_RANGE_FIRST + kRangeCount) {
                // The button ids run in the order of kRangeDays: 2612 gives range 1, which is 30
                // days.
                progress.range = id - IDC_PROGRESS_RANGE_FIRST;
                parts::readView();
                placeItemsBar(hwnd);
                platform::invalidateWindow(hwnd);
            } else if (id == IDC_PROGRESS_ADD_LOG) {
                const std::string path = parts::chooseFile(hwnd, false);
                if (!path.empty())
                    (void)addScoreLogSeries(path);
            } else if (id == IDC_PROGRESS_COMPARE) {
                showCompare();
            } else if (id == IDC_COMPARE_ADD) {
                const std::string path = parts::chooseFile(hwnd, true);
                if (!path.empty())
                    (void)addLearner(path);
            }
            return 0;
        }
        case platform::WM_CLOSE:
            if (compare) {
                progress.compareWindow = 0;
                // Swapping with an empty vector gives back the memory too, which clear would keep.
                std::vector<ProgressState::Learner>().swap(progress.learners);
            } else {
                progress.window = 0;
                releaseProgressView();
            }
            platform::destroyWindow(hwnd);
            return 0;
        default:
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace history
