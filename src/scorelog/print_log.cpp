// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorelog/print_log.h"

#include "platform/printing.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/log_file.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace scorelog {

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

// Prints the open log's records as a paged table on a printer context and reports whether the
// document was completed. The geometry is worked out first, and a page that is too small ends the
// job before it starts. During the job a modeless dialog offers cancelling: ABORTPROC pumps
// messages so that the dialog can react, PRINTDLGPROC sets the shared cancel flag, and the record
// loop checks it.
constexpr int kTableWidth = 72;
// Three lines go to the page head, so the smallest accepted page still holds three records.
constexpr int kMinLinesPerPage = 6;
constexpr std::size_t kMaxDocumentName = 31;
constexpr int kFirstRecordLine = 3;

int printCancelled = 0;
// Zero means no dialog exists. Whoever destroys it also clears this, so it is not destroyed twice.
Hwnd printingDialog = 0;

void message(int stringId) {
    shell::showMessage(stringId, nullptr, platform::MB_ICONEXCLAMATION);
}

void printPageHead(platform::Hdc dc, const PrintGeometry& page, int pageNumber) {
    platform::setTextAlign(dc, platform::TextAlign::Left);
    const std::string title =
        shell::formatText(resources::loadString(resources::IDS_PRINT_TITLE_FMT),
                          {resources::kProductName, scoreLogPath, std::to_string(pageNumber)});
    platform::textOut(dc, page.margin, 0, title);
    // Left in force on return: printRecord relies on right alignment and does not set it.
    platform::setTextAlign(dc, platform::TextAlign::Right);
    for (int c = 0; c < kPrintColumns; ++c)
        platform::textOut(dc, page.columnRight[c], 2 * page.lineHeight, columnTitle(c));
}

void printRecord(platform::Hdc dc, const PrintGeometry& page, int line,
                 const ScoreLogRecord& record) {
    const int y = line * page.lineHeight;
    platform::textOut(dc, page.columnRight[0], y, dateTimeText(record));
    for (int t = 0; t < drills::kClassicDrillCount; ++t)
        platform::textOut(dc, page.columnRight[1 + t], y, scoreCell(record.topics[t]));
    platform::textOut(dc, page.columnRight[6], y, timeCell(record));
}

}  // namespace

PrintGeometry printGeometry(const platform::TextMetrics& font, int horzRes, int vertRes) {
    PrintGeometry g;
    g.lineHeight = font.height + font.externalLeading;
    g.charWidth = font.aveCharWidth;
    // Returning here avoids dividing by zero and leaves `fits` false, so the job is refused.
    if (g.lineHeight <= 0 || g.charWidth <= 0)
        return g;
    g.charsPerLine = horzRes / g.charWidth;
    g.linesPerPage = vertRes / g.lineHeight;
    // With 800 pixels and 10-pixel characters, 80 fit on a line: the margin is 10 * (8 / 2) = 40
    // and the last column ends at 760.
    g.margin = g.charWidth * ((g.charsPerLine - kTableWidth) / 2);
    for (int c = 0; c < kPrintColumns; ++c)
        g.columnRight[c] = g.margin + kPrintColumnRight[c] * g.charWidth;
    g.fits = g.margin >= 0 && g.linesPerPage >= kMinLinesPerPage;
    return g;
}

std::string printDocumentName(const std::string& path) {
    // The end of the path is kept, since that is where the file name stands.
    return path.size() > kMaxDocumentName ? path.substr(path.size() - kMaxDocumentName) : path;
}

int printScoreLog() {
    const platform::Hdc dc = platform::printDlg(shell::mainWindow);
    if (dc == 0)
        return 0;
    return printScoreLogOn(dc);
}

int printScoreLogOn(platform::Hdc dc) {
    const PrintGeometry page = printGeometry(
        platform::getDcTextMetrics(dc), platform::getDeviceCaps(dc, platform::DeviceCap::HorzRes),
        platform::getDeviceCaps(dc, platform::DeviceCap::VertRes));
    if (!page.fits) {
        message(resources::IDS_PAGE_TOO_SMALL);
        platform::deleteDc(dc);
        return 0;
    }
    // A flag left at 1 by an earlier cancelled job would stop this one at its first check.
    printCancelled = 0;
    platform::setAbortProc(dc, ABORTPROC);
    // Nothing but the context exists yet, so a failure here has no document to abort and no window
    // to enable again.
    if (platform::startDoc(dc, printDocumentName(scoreLogPath)) <= 0) {
        message(resources::IDS_PRINTER_UNAVAILABLE);
        platform::deleteDc(dc);
        return 0;
    }
    printingDialog = platform::createDialog(resources::dialogTemplate(resources::DLG_PRINTING),
                                            shell::mainWindow, PRINTDLGPROC);
    // ABORTPROC dispatches messages during the job, so the main window is kept from taking input
    // until the end.
    platform::enableWindow(shell::mainWindow, false);

    int pageNumber = 1;
    int line = 0;
    int result = platform::startPage(dc);
    if (result > 0) {
        for (const ScoreLogRecord& record : scoreLogRecords) {
            if (line == page.linesPerPage) {
                ++pageNumber;
                result = platform::endPage(dc);
                if (result <= 0)
                    break;
                result = platform::startPage(dc);
                if (result <= 0)
                    break;
                line = 0;
            }
            if (line == 0) {
                printPageHead(dc, page, pageNumber);
                line = kFirstRecordLine;
            }
            printRecord(dc, page, line, record);
            ++line;
            if (printCancelled == 1)
                break;
        }
    }
    // A page call that gave 0 has failed as surely as a negative one, and so has a last page or
    // document that the printer did not take.
    int outcome = 0;
    // A failed page call or a cancel skips the normal ending and falls through to the abort below.
    if (result > 0 && printCancelled == 0) {
        result = platform::endPage(dc);
        if (result > 0)
            result = platform::endDoc(dc);
        // The flag is read again because a cancel can arrive while the last page or the document
        // is being ended.
        outcome = result > 0 && printCancelled == 0 ? 1 : 0;
    }
    if (outcome == 0) {
        platform::abortDoc(dc);
        // A result still above zero means no page call failed, so it was the cancel that stopped
        // the job.
        message(result > 0 ? resources::IDS_PRINT_CANCELED : resources::IDS_PRINT_ERROR);
    }
    // Enabled before the dialog goes; with its owner still disabled, Windows would activate some
    // other window.
    platform::enableWindow(shell::mainWindow, true);
    if (printingDialog != 0) {
        platform::destroyWindow(printingDialog);
        printingDialog = 0;
    }
    platform::deleteDc(dc);
    return outcome;
}

// Any WM_COMMAND counts as a cancel, whatever its id. The dialog goes at once, while the job
// itself stops at its next check of the flag.
LResult PRINTDLGPROC(Hwnd dialog, unsigned message, WParam, LParam) {
    if (message != platform::WM_COMMAND)
        return 0;
    printCancelled = 1;
    platform::enableWindow(shell::mainWindow, true);
    platform::destroyWindow(dialog);
    printingDialog = 0;
    return 1;
}

// True lets printing go on, false aborts it. Before the dialog exists there is nothing to cancel
// with, so no messages are pumped.
bool ABORTPROC(platform::Hdc, int) {
    if (printingDialog == 0)
        return true;
    platform::Msg msg;
    while (printCancelled == 0 && platform::peekMessage(msg, true)) {
        if (msg.message == platform::WM_QUIT) {
            // The program's own loop must still see it.
            platform::postQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The handle is tested on each pass because an earlier message may have destroyed the
        // dialog. A message the dialog took is already handled and must not be dispatched again.
        if (printingDialog != 0 && platform::isDialogMessage(printingDialog, msg))
            continue;
        platform::translateMessage(msg);
        platform::dispatchMessage(msg);
    }
    return printCancelled == 0;
}

}  // namespace scorelog
