// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorelog/log_window.h"

#include <algorithm>

#include "platform/window.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"

namespace scorelog {

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

// Shows the open score log as a table and turns window messages into drawing and scrolling. The
// scroll state in `view` ties the handlers together: WM_CREATE measures the font, WM_SIZE derives
// the ranges from those measures and the record count, and the scroll handlers move the first row
// or column that painting starts from. The arithmetic for ranges and steps sits in functions that
// take plain numbers and touch no window. Records and path belong to the score log code, which
// must set them before showScoreLogWindow; closing the window releases them.
constexpr int kLogMenuPosition = 4;  // before "&Help"
// Horizontal scrolling counts average character widths, not table columns, so a page moves 12
// characters.
constexpr int kColumnPage = 12;

// One state for the one log window. showScoreLogWindow resets it before each creation.
LogWindowState view;

// The items are found by command id, so inserting or deleting the log's menu bar item does not
// disturb this.
void enableLogItems(bool enable) {
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    const unsigned state =
        platform::MF_BYCOMMAND | (enable ? platform::MF_ENABLED : platform::MF_GRAYED);
    for (int id : {resources::IDM_CLOSE_SCORE_LOG, resources::IDM_PRINT_SCORE_LOG,
                   resources::IDM_COPY_SCORE_LOG})
        platform::enableMenuItem(menu, static_cast<unsigned>(id), state);
}

void onSize(Hwnd hwnd, int width, int height) {
    view.clientWidth = width;
    // The header band takes the first line, so paging counts the height below it.
    view.rowsHeight = height - view.lineHeight;
    const LogScroll s = logScrollAfterSize(scoreLogCount(), width, height, view.lineHeight,
                                           view.charWidth, view.firstRow, view.firstColumn);
    view.maxRow = s.maxRow;
    view.firstRow = s.firstRow;
    view.maxColumn = s.maxColumn;
    view.firstColumn = s.firstColumn;
    // The range is set without a redraw because the position call that follows redraws the bar
    // once for both.
    platform::setScrollRange(hwnd, platform::SB_VERT, 0, view.maxRow, false);
    platform::setScrollPos(hwnd, platform::SB_VERT, view.firstRow, true);
    platform::setScrollRange(hwnd, platform::SB_HORZ, 0, view.maxColumn, false);
    platform::setScrollPos(hwnd, platform::SB_HORZ, view.firstColumn, true);
    // Clamping may have moved the first row or column without scrolling any pixels, and the record
    // count may be new, so the whole window is repainted.
    platform::invalidateRect(hwnd, nullptr, true);
}

// Gives a right edge, to match the right-aligned text. With 8-pixel characters column 0 ends at 8
// + 14 * 8 = 120, and each scrolled character takes 8 off that.
int columnX(int column) {
    return (1 - view.firstColumn) * view.charWidth + kLogColumnRight[column] * view.charWidth;
}

void onPaint(Hwnd hwnd) {
    platform::Rect area;
    const platform::Hdc dc = platform::beginPaint(hwnd, &area);
    if (dc == 0)
        return;
    platform::setTextAlign(dc, platform::TextAlign::Right);
    // The header band stays at the top whatever row is first.
    if (area.top < view.lineHeight) {
        platform::fillRect(dc, platform::Rect{0, 0, view.clientWidth + 1, view.lineHeight},
                           kHeaderGreen);
        // Transparent text keeps the green behind the titles; opaque mode is put back for the
        // rows.
        platform::setBkMode(dc, platform::BkMode::Transparent);
        for (int c = 0; c < kLogColumns; ++c)
            platform::textOut(dc, columnX(c), 0, columnTitle(c));
        // The rule takes the last pixel line of the band, so it does not touch the first record,
        // which starts at lineHeight.
        platform::moveTo(dc, 0, view.lineHeight - 1);
        platform::lineTo(dc, view.clientWidth + 1, view.lineHeight - 1);
        platform::setBkMode(dc, platform::BkMode::Opaque);
    }
    // Rows below the client area would be clipped away; they are not drawn at all.
    const int bottom = platform::getClientRect(hwnd).height();
    int y = view.lineHeight;
    // The lower bound keeps the index valid, and a last row that is partly visible is still drawn.
    for (int i = std::max(view.firstRow, 0); i < scoreLogCount() && y < bottom; ++i) {
        const ScoreLogRecord& record = scoreLogRecords[static_cast<std::size_t>(i)];
        platform::textOut(dc, columnX(0), y, dateTimeText(record));
        for (int t = 0; t < drills::kClassicDrillCount; ++t)
            platform::textOut(dc, columnX(1 + t), y, scoreCell(record.topics[t]));
        platform::textOut(dc, columnX(6), y, timeCell(record));
        y += view.lineHeight;
    }
    platform::endPaint(hwnd, dc);
}

void onHScroll(Hwnd hwnd, unsigned code, int thumb) {
    const int step = logColumnStep(code, thumb, view.firstColumn, view.maxColumn);
    if (step == 0)
        return;
    view.firstColumn += step;
    // The header moves along with the rows here, since its titles follow the columns. A step of 12
    // with 8-pixel characters shifts the picture 96 pixels left.
    platform::scrollWindow(hwnd, -step * view.charWidth, 0, nullptr, nullptr);
    platform::setScrollPos(hwnd, platform::SB_HORZ, view.firstColumn, true);
}

void onVScroll(Hwnd hwnd, unsigned code, int thumb) {
    const int step =
        logRowStep(code, thumb, view.firstRow, view.maxRow, view.rowsHeight, view.lineHeight);
    if (step == 0)
        return;
    view.firstRow += step;
    platform::Rect rows = platform::getClientRect(hwnd);
    // The header is cut out of the scrolled rectangle, so it stays put while the records move.
    rows.top += view.lineHeight;
    platform::scrollWindow(hwnd, 0, -step * view.lineHeight, &rows, &rows);
    platform::setScrollPos(hwnd, platform::SB_VERT, view.firstRow, true);
    platform::updateWindow(hwnd);
}

void onActivate(bool active) {
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    // The command is greyed while the log window is active and usable when it is not. It is
    // addressed by position, so it must still be the item at kLogMenuPosition.
    platform::enableMenuItem(
        menu, kLogMenuPosition,
        platform::MF_BYPOSITION | (active ? platform::MF_GRAYED : platform::MF_ENABLED));
    platform::drawMenuBar(shell::mainWindow);
}

// Undoes what opening did. The zero handle tells the score log code that no log is open, so the
// next open inserts the menu item again; deleting it here keeps the two paired.
void onClose(Hwnd hwnd) {
    releaseScoreLog();
    shell::scoreLogWindow = 0;
    enableLogItems(false);
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    platform::deleteMenu(menu, kLogMenuPosition, platform::MF_BYPOSITION);
    platform::drawMenuBar(shell::mainWindow);
    platform::destroyWindow(hwnd);
}

}  // namespace

// With 100 records, a height of 336 and 16-pixel lines, 20 rows fit and maxRow is 81: the last
// position shows records 81 to 99 and one blank line. Zero font measures give no division by zero.
LogScroll logScrollAfterSize(int recordCount, int clientWidth, int clientHeight, int lineHeight,
                             int charWidth, int firstRow, int firstColumn) {
    LogScroll s;
    const int rowsHeight = clientHeight - lineHeight;
    const int rows = lineHeight > 0 ? rowsHeight / lineHeight : 0;
    s.maxRow = std::max(recordCount - rows + 1, 0);
    // A window enlarged while scrolled to the end pulls the first row back into the new range.
    s.firstRow = std::min(firstRow, s.maxRow);
    // At 8 pixels a character the table ends at 600. A width of 400 gives 200 / 8 + 2 = 27, which
    // puts the last right edge at 392, one character inside the window.
    s.maxColumn =
        charWidth > 0
            ? std::max((kLogColumnRight[kLogColumns - 1] * charWidth - clientWidth) / charWidth + 2,
                       0)
            : 0;
    s.firstColumn = std::min(firstColumn, s.maxColumn);
    return s;
}

namespace {

// The step of a scroll code: a line, a page back or forward, to the released thumb, or to either
// end (Home and End); clamped
// so that the first row or column stays within 0 .. max.
int scrollStep(unsigned code, int thumb, int first, int max, int pageBack, int pageForward) {
    int step = 0;
    switch (code) {
        case platform::SB_LINEUP:
            step = -1;
            break;
        case platform::SB_LINEDOWN:
            step = 1;
            break;
        case platform::SB_PAGEUP:
            step = pageBack;
            break;
        case platform::SB_PAGEDOWN:
            step = pageForward;
            break;
        case platform::SB_THUMBPOSITION:
            // The thumb reports an absolute position, which becomes a distance from the current
            // one.
            step = thumb - first;
            break;
        case platform::SB_TOP:
            step = -first;
            break;
        case platform::SB_BOTTOM:
            step = max - first;
            break;
        // Other codes leave the step at 0, and the scroll handlers then do nothing.
        default:
            break;
    }
    // From row 75 of at most 81, a page of 20 is cut to 6. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires.
    return std::clamp(step, -first, std::max(max - first, -first));
}

}  // namespace

int logRowStep(unsigned code, int thumb, int firstRow, int maxRow, int rowsHeight, int lineHeight) {
    // A window too low for one full row still pages by one record.
    const int page = lineHeight > 0 ? rowsHeight / lineHeight : 0;
    // A rows height of 320 with 16-pixel lines pages by 20 either way; a height of 10 gives page 0
    // and so a step of 1.
    return scrollStep(code, thumb, firstRow, maxRow, -page < 0 ? -page : -1, page > 0 ? page : 1);
}

int logColumnStep(unsigned code, int thumb, int firstColumn, int maxColumn) {
    return scrollStep(code, thumb, firstColumn, maxColumn, -kColumnPage, kColumnPage);
}

const LogWindowState& logWindowState() {
    return view;
}

// Call it once per opened log: onClose deletes a single item, so a second insertion would stay in
// the menu bar.
void insertLogMenuItem() {
    platform::insertMenu(platform::getMenu(shell::mainWindow), kLogMenuPosition,
                         platform::MF_BYPOSITION | platform::MF_STRING, resources::IDM_LOG,
                         resources::loadString(resources::IDS_LOG_MENU));
    platform::drawMenuBar(shell::mainWindow);
}

void showScoreLogWindow() {
    Hwnd log = shell::scoreLogWindow;
    if (log == 0) {
        // It opens over the piano: at the piano's client origin, with its client size.
        const platform::Point origin = platform::clientToScreen(shell::pianoWindow, {0, 0});
        const platform::Rect piano = platform::getClientRect(shell::pianoWindow);
        // Must come before createWindow, which sends WM_CREATE before it returns; a later reset
        // would wipe the font measures.
        view = LogWindowState{};
        log = platform::createWindow(
            resources::loadString(resources::IDS_SCORE_CLASS), "",
            platform::WS_OVERLAPPEDWINDOW | platform::WS_VSCROLL | platform::WS_HSCROLL, origin.x,
            origin.y, piano.width(), piano.height(), 0, 0);
        if (log == 0)
            return;
        // A nonzero handle is what marks a log as open elsewhere, so it is stored only after
        // creation succeeded.
        shell::scoreLogWindow = log;
        platform::showWindow(log, platform::ShowCmd::Show);
        platform::updateWindow(log);
    } else {
        // Restored first, because the client size of a minimised window is of no use for the
        // scroll ranges.
        if (platform::isIconic(log))
            platform::openIcon(log);
        const platform::Rect client = platform::getClientRect(log);
        // The size may be unchanged, but the records may not be: a WM_SIZE sent by hand makes
        // onSize recompute the ranges and repaint.
        platform::sendMessage(log, platform::WM_SIZE, platform::SIZE_RESTORED,
                              platform::makeLong(client.width(), client.height()));
    }
    platform::setWindowText(log,
                            resources::loadString(resources::IDS_SCORE_LOG_CAPTION) + scoreLogPath);
    enableLogItems(true);
}

LResult SCOREWNDPROC(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::WM_CREATE: {
            view.firstRow = 0;
            view.firstColumn = 0;
            // Needed before the first WM_SIZE, whose range calculation divides by these measures.
            const platform::TextMetrics metrics = platform::getTextMetrics(hwnd);
            view.lineHeight = metrics.height + metrics.externalLeading;
            view.charWidth = metrics.aveCharWidth;
            return 0;
        }
        case platform::WM_SIZE:
            onSize(hwnd, platform::loWord(lParam), platform::hiWord(lParam));
            return 0;
        case platform::WM_ACTIVATE:
            onActivate(wParam != platform::WA_INACTIVE);
            return 0;
        case platform::WM_PAINT:
            onPaint(hwnd);
            return 0;
        case platform::WM_HSCROLL:
            onHScroll(hwnd, static_cast<unsigned>(wParam),
                      static_cast<std::int16_t>(platform::loWord(lParam)));
            return 0;
        case platform::WM_VSCROLL:
            // The cast restores the sign of the 16-bit thumb position: 0xFFFF becomes -1, which
            // the step clamp turns into row 0.
            onVScroll(hwnd, static_cast<unsigned>(wParam),
                      static_cast<std::int16_t>(platform::loWord(lParam)));
            return 0;
        case platform::WM_CLOSE:
            onClose(hwnd);
            return 0;
        default:
            break;
    }
    return platform::defWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace scorelog
