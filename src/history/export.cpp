// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/export.h"

#include <cstdio>
#include <limits>

#include "drills/drill_table.h"
#include "history/daily_goal.h"
#include "history/items.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/file_dialog.h"
#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace history {

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

// The columns' names are part of the file format (formulas refer to them), so they are not
// translated texts.
constexpr const char* kHeading =
    "time,session,drill,asked,asked_code,first_answer,first_answer_code,right_first_try,retries,"
    "repeats,reaction_seconds,notes,drill_id\r\n";

}  // namespace

// Blanks alone need no quotes. A value such as say "hi" comes out as "say ""hi""", while plain
// text is returned unchanged.
std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

std::string field(const std::string& value) {
    return csvField(value);
}

// Built from integers, so the decimal point does not turn into a comma under another locale. The
// sign is written apart because -250 / 1000 is 0 and would lose it: -250 gives "-0.250", 1234
// gives "1.234". Widening before the negation keeps the smallest int from overflowing.
std::string seconds(int ms) {
    const long long size = ms < 0 ? -static_cast<long long>(ms) : ms;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", ms < 0 ? "-" : "", size / 1000, size % 1000);
    return text;
}

void tell(int stringId, const std::string& path) {
    const std::string text = shell::formatText(resources::loadString(stringId), {path});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

// One resource string holds the dialog's texts by position: 0 the title, 1 and 2 the filter, 3 the
// extension. A translation must keep that order.
std::string exportPart(int index) {
    return stringPart(resources::IDS_HISTORY_EXPORT, index);
}

// The rows of the history, open or not; false after telling why there are none to read.
bool allRows(std::vector<platform::AnswerRow>& rows) {
    // The lowest possible start time leaves no row out.
    if (platform::historyIsOpen())
        return platform::historyRead(rows, std::numeric_limits<std::int64_t>::min());
    const std::string path = historyPath();
    // Nothing kept yet: an export of the heading alone.
    if (!platform::fileExists(path))
        return true;
    const platform::HistoryOpenResult result = platform::historyReadFile(path, rows);
    if (result == platform::HistoryOpenResult::Opened)
        return true;
    // NoStore has a general message. The other results pick theirs by distance from CannotCreate,
    // so the strings from IDS_HISTORY_REASON_FIRST on must stay in the order of the enum:
    // CannotCreate takes the first, the value after it the second.
    tell(result == platform::HistoryOpenResult::NoStore
             ? resources::IDS_ERROR_OPENING
             : resources::IDS_HISTORY_REASON_FIRST + static_cast<int>(result) -
                   static_cast<int>(platform::HistoryOpenResult::CannotCreate),
         path);
    return false;
}

// The file and the two SQLite keeps beside it: nothing of the history is left.
bool removeHistoryFiles() {
    bool removed = true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = historyPath() + suffix;
        // A file that is not there counts as removed, and a failure does not stop the loop, so the
        // remaining files are still tried.
        if (platform::fileExists(path) && std::remove(path.c_str()) != 0)
            removed = false;
    }
    return removed;
}

void deleteHistory(Hwnd dialog) {
    // The second button, No, is the default, so a stray Enter deletes nothing.
    const int answer = shell::showMessage(
        resources::IDS_HISTORY_DELETE_CONFIRM, nullptr,
        platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    if (answer != platform::IDYES)
        return;
    // An open history is emptied through the store that holds it; the files themselves are removed
    // only while it is closed.
    const bool deleted =
        platform::historyIsOpen() ? platform::historyDeleteAll() : removeHistoryFiles();
    if (!deleted) {
        tell(resources::IDS_ERROR_WRITING, historyPath());
        return;
    }
    // Done only after a successful deletion, so the progress view does not go on showing rows that
    // are gone.
    refreshProgress();
    // The daily goal's days and streak were read from what is now gone.
    loadDailyGoal();
    platform::setFocus(platform::getDlgItem(dialog, resources::IDC_OK));
}

void applySettings(Hwnd dialog) {
    const bool keep = platform::isDlgButtonChecked(dialog, resources::IDC_HISTORY_KEEP) != 0;
    // The defaults file is written only when the box differs from the saved setting. A failed
    // write returns before the history is opened or closed, so what runs does not part from what
    // is saved.
    if (keep != keepSetting() && !writeKeepSetting(keep)) {
        tell(resources::IDS_ERROR_WRITING,
             platform::profilePath(resources::loadString(resources::IDS_DEFAULTS_FILE)));
        return;
    }
    // Reached with an unchanged setting too, so OK with the box checked calls openHistory again.
    if (keep)
        openHistory();
    else
        closeHistory();
}

}  // namespace

std::string isoLocalTime(std::int64_t time, LocalOffsets& offsets) {
    // Beyond what a calendar of int years holds (a damaged row): the stored number.
    constexpr std::int64_t kCalendarLimit = std::int64_t{1} << 52;
    // The limit also keeps the addition of the offset below from overflowing.
    if (time > kCalendarLimit || time < -kCalendarLimit)
        return std::to_string(time);
    const std::int64_t local = time + offsets.at(time);
    const std::int64_t day = dayOf(time, offsets.at(time));
    // The seconds since local midnight. With an offset of 3600, the time 84600 is 88200 locally,
    // which falls on the next day and leaves 1800, printed as 00:30:00.
    const std::int64_t second = local - day * kDaySeconds;
    int y = 0, m = 0, d = 0;
    civilFromDays(day, y, m, d);
    char text[40];
    // 34205 seconds give 09:30:05. %04d is a least width, and the buffer has room for the longer
    // years that the limit above lets through.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60));
    return text;
}

// The fields must follow kHeading in number and order, thirteen to a row; a field with nothing to
// say is still written empty so that later columns do not shift.
std::string csvText(const std::vector<platform::AnswerRow>& rows, LocalOffsets& offsets) {
    std::string out = kHeading;
    for (const platform::AnswerRow& r : rows) {
        // Negative when the row's drill is not among those of this run; the drill table must then
        // not be asked for a name or an id.
        const int drill = drillOfRow(r);
        const bool knownDrill = drill >= 0;
        out += isoLocalTime(r.time, offsets) + ',';
        out += isoLocalTime(r.session, offsets) + ',';
        // A drill this run does not have is named by its id, or as stored by the first years.
        out += field(knownDrill          ? drills::drillName(drill)
                     : r.drillId.empty() ? std::to_string(r.drill)
                                         : r.drillId) +
               ',';
        // The readable name comes first and the stored code after it, here for the item asked and
        // below for the first answer.
        out += field(itemName(drill, r.asked)) + ',' + field(r.asked) + ',';
        out += field(itemName(drill, r.answered)) + ',' + field(r.answered) + ',';
        out += std::string(r.firstTryRight ? "1" : "0") + ',';
        out += std::to_string(r.retries) + ',' + std::to_string(r.repeats) + ',';
        out += seconds(r.reactionMs) + ',' + field(r.notes) + ',';
        // The stored id wins. A row without one takes the id of the drill it was matched to, and
        // stays empty when there was no match.
        out += field(!r.drillId.empty() ? r.drillId
                     : knownDrill       ? drills::drillAt(drill).id
                                        : std::string()) +
               "\r\n";
    }
    return out;
}

void exportHistoryCommand(Hwnd owner) {
    std::vector<platform::AnswerRow> rows;
    // The rows are read before the save dialog, so a history that cannot be read is told before
    // the user is asked for a file name.
    if (!allRows(rows))
        return;
    platform::OpenFileName request;
    request.owner = owner;
    request.title = exportPart(0);
    request.filters = {{exportPart(1), exportPart(2)}};
    request.defaultExtension = exportPart(3);
    request.file = "practice-history." + exportPart(3);
    request.flags =
        platform::OFN_OVERWRITEPROMPT | platform::OFN_PATHMUSTEXIST | platform::OFN_HIDEREADONLY;
    // No file chosen: nothing has been created yet, so there is nothing to undo.
    if (!platform::getSaveFileName(request))
        return;
    LocalOffsets offsets;
    const std::string text = csvText(rows, offsets);
    const platform::Hfile file = platform::createFile(request.file);
    if (file == 0) {
        tell(resources::IDS_ERROR_CREATING, request.file);
        return;
    }
    // A short write counts as a failure, not only a write of nothing.
    const bool written = platform::writeFile(file, text.data(), text.size()) == text.size();
    // closeFile stands first in the condition so that it runs even after a failed write; its own
    // failure is reported too, since data may be lost as late as the close.
    if (!platform::closeFile(file) || !written)
        tell(resources::IDS_ERROR_WRITING, request.file);
}

void historySettingsCommand(Hwnd owner) {
    (void)platform::dialogBox(resources::dialogTemplate(resources::DLG_HISTORY_SETTINGS), owner,
                              HISTORYDLGPROC);
}

// Delete takes effect at once, after its confirmation, while the check box counts only on OK.
// Cancel therefore drops a changed check box but does not bring back a deleted history.
LResult HISTORYDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::placeWindow(shell::mainWindow, dialog);
            platform::checkDlgButton(
                dialog, resources::IDC_HISTORY_KEEP,
                keepSetting() ? platform::BST_CHECKED : platform::BST_UNCHECKED);
            platform::setDlgItemText(dialog, resources::IDC_HISTORY_FILE, historyPath());
            return 1;
        case platform::WM_COMMAND:
            switch (shell::commandId(wParam)) {
                case resources::IDC_HISTORY_DELETE:
                    deleteHistory(dialog);
                    return 1;
                case resources::IDC_OK:
                    // The dialog closes even when the setting could not be written; applySettings
                    // has told the user by then.
                    applySettings(dialog);
                    platform::endDialog(dialog, 1);
                    return 1;
                case resources::IDC_CANCEL:
                    platform::endDialog(dialog, 0);
                    return 1;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace history
