// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/score_window.h"

#include <cstdint>
#include <iterator>

#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/number.h"
#include "shell/shell.h"

namespace score {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

namespace {

constexpr int kFirstTopicCode = 1024;
constexpr std::size_t kFormulaFieldChars = 47;

// The window's rows and the Reset dialog's boxes are the classic drills'.
static_assert(std::size(resources::kScoreFieldIds) == drills::kClassicDrillCount,
              "one score row per classic drill");
static_assert(resources::IDC_RESET_TOPIC_LAST - resources::IDC_RESET_TOPIC_FIRST + 1 ==
                  drills::kClassicDrillCount,
              "one Reset box per classic drill");

// One flag per classic drill, owned by the Reset dialog while it is open.
int resetChoices[drills::kClassicDrillCount] = {};

// Classic topics find their control in kScoreFieldIds. The one other row is numbered straight from
// IDC_SCORE_DRILL_FIRST, so its controls must follow the order of ScoreColumn.
void setField(Hwnd window, int topic, resources::ScoreColumn column, const std::string& text) {
    const int id = drills::isClassic(topic) ? resources::kScoreFieldIds[topic][column]
                                            : resources::IDC_SCORE_DRILL_FIRST + column;
    platform::setDlgItemText(window, id, text);
}

// The template of the window with the drill's row, kept while the window lives.
platform::DialogTemplate withDrillRow;

}  // namespace

// ---- the score window -----------------------------------------------------------------------

void refreshScoreRow(Hwnd window, int topicCode) {
    // Codes count up from 1024, so 1027 is drill 3. The result is an index into the counters and
    // must pass the tests below before it is used.
    const int topic = topicCode - kFirstTopicCode;
    // A topic beyond the classic ones passes only if it is the drill whose row the window was
    // built with. The size test covers a drill that the counters have not been sized for yet.
    if (window == 0 || topic < 0 || (topic >= drills::kClassicDrillCount && topic != drillRow) ||
        topic >= static_cast<int>(counters.size()))
        return;
    const ScoreCounters& c = counters[static_cast<std::size_t>(topic)];
    setField(window, topic, resources::kNotesCol,
             shell::formatSingleValue(resources::IDS_INT_FMT, c.notes));
    // The percentages and the score come from one computeScore call, so the cells of a row agree
    // with each other.
    const ScoreResult r = computeScore(c.notes, c.hits, c.retry, c.repeat);
    setField(window, topic, resources::kHitsCol,
             shell::formatSingleValue(resources::IDS_PERCENT_FMT, r.hitPercent));
    setField(window, topic, resources::kRetryCol,
             shell::formatSingleValue(resources::IDS_PERCENT_FMT, r.retryPercent));
    setField(window, topic, resources::kRepeatCol,
             shell::formatSingleValue(resources::IDS_PERCENT_FMT, r.repeatPercent));
    setField(window, topic, resources::kScoreCol,
             shell::formatSingleValue(resources::IDS_INT_FMT, r.score));
    setField(window, topic, resources::kTimeCol, formatElapsedTime(c.hours, c.minutes, c.seconds));
}

// The handle is a parameter because the dialog procedure calls this while the window is still
// being created, before toggleScoreWindow has stored it in shell::scoreWindow. If both are 0,
// refreshScoreRow returns at once for each row.
void refreshAllScoreRows(Hwnd window) {
    if (window == 0)
        window = shell::scoreWindow;
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic)
        refreshScoreRow(window, kFirstTopicCode + topic);
    // showDrillRow never stores a classic drill, so this row is not one the loop has already
    // written.
    if (drillRow >= 0)
        refreshScoreRow(window, kFirstTopicCode + drillRow);
}

int drillRow = -1;

// The rows are fixed by the template when the dialog is created, so another drill's row needs a
// new window. Nothing happens for the drill already shown or for a classic one, which has its own
// row.
void showDrillRow(int drill) {
    if (drill == drillRow || drills::isClassic(drill))
        return;
    // Stored before the window is made again, because toggleScoreWindow picks the template and the
    // row's name from drillRow. With no window open, the value waits for the next opening.
    drillRow = drill;
    if (shell::scoreWindow == 0)
        return;
    // The message must be sent, not posted: SCOREDLGPROC has then cleared shell::scoreWindow by
    // the time this returns, and the toggle below opens a new window. With the old handle still
    // set, the toggle would close instead of open.
    platform::sendMessage(shell::scoreWindow, platform::WM_CLOSE);
    toggleScoreWindow(shell::mainWindow);
}

void toggleScoreWindow(Hwnd owner) {
    if (shell::scoreWindow == 0) {
        // The template is replaced only while no score window exists, so a living window never
        // loses the one it was made from.
        if (drillRow >= 0)
            withDrillRow = resources::scoreWindowWithDrillRow(drills::drillName(drillRow));
        shell::scoreWindow = platform::createDialog(
            drillRow >= 0 ? withDrillRow : resources::dialogTemplate(resources::DLG_SCORE), owner,
            SCOREDLGPROC);
    } else {
        // The handle is not cleared here; SCOREDLGPROC does that while it handles the message.
        platform::sendMessage(shell::scoreWindow, platform::WM_CLOSE);
    }
}

// Works out both positions from one snapshot. On a 600-pixel screen with a main frame from 100 to
// 500, a score frame 150 high and top edges of 30, 500 + 150 passes 600. So y is 600 - 550 = 50,
// the main window goes to 80 and the score window to 50 + 400 + 30 = 480, which ends its frame
// exactly at 600.
ScorePlacement scoreWindowPlacement(const ScorePlacementInputs& in) {
    // The frames are what the user sees, so the arithmetic runs on them; a window is then moved
    // by its own rectangle, which sits inside its frame by the frame's top width.
    const int mainHeight = in.mainFrame.height();
    const int scoreHeight = in.scoreFrame.height();
    // The distance from a frame's top to its window's top. It turns a frame position back into the
    // window position that moveWindow takes.
    const int mainTopEdge = in.mainWindow.top - in.mainFrame.top;
    const int scoreTopEdge = in.scoreWindow.top - in.scoreFrame.top;
    // The main frame's top when the two frames, stacked, end at the bottom of the screen. If they
    // are higher than the screen together, it stops at 0: the main window's top stays visible and
    // the score window runs off the bottom.
    int y = in.screenHeight - (mainHeight + scoreHeight);
    if (y < 0)
        y = 0;
    ScorePlacement out;
    // Starts as the present position, so `main` is meaningful even when moveMain stays false.
    // Neither window moves sideways.
    out.main = platform::Point{in.mainWindow.left, in.mainWindow.top};
    out.score.x = in.scoreWindow.left;
    // A score frame that ends exactly at the screen's bottom still fits, and the main window stays
    // put.
    if (in.mainFrame.bottom + scoreHeight > in.screenHeight) {
        out.moveMain = true;
        out.main.y = y + mainTopEdge;
        out.score.y = y + mainHeight + scoreTopEdge;
    } else {
        out.score.y = in.mainFrame.bottom + scoreTopEdge;
    }
    return out;
}

// Called from WM_INITDIALOG, so it works on the handle it is given; shell::scoreWindow is not set
// yet at that point.
void placeScoreWindow(Hwnd window) {
    ScorePlacementInputs in;
    in.screenHeight = platform::getSystemMetrics(platform::Metric::CyScreen);
    // The four rectangles are read before anything moves. The placement already allows for the
    // main window's move, so reading them again in between would mix old and new positions.
    in.mainWindow = platform::getWindowRect(shell::mainWindow);
    in.mainFrame = platform::getWindowFrameRect(shell::mainWindow);
    in.scoreWindow = platform::getWindowRect(window);
    in.scoreFrame = platform::getWindowFrameRect(window);
    const ScorePlacement p = scoreWindowPlacement(in);
    if (p.moveMain) {
        // Width and height come from the window's rectangle, not its frame's. With the frame's
        // size the window would grow at each move.
        platform::moveWindow(shell::mainWindow, p.main.x, p.main.y, in.mainWindow.width(),
                             in.mainWindow.height(), true);
    }
    platform::moveWindow(window, p.score.x, p.score.y, in.scoreWindow.width(),
                         in.scoreWindow.height(), true);
    // The out-port pane is read after the main window moved.
    if (shell::quickBox != 0)
        shell::placeQuickAnswerBox(shell::quickBox);
}

LResult SCOREDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::setScoreButtonLabel(1);
            placeScoreWindow(dialog);
            // Passes its own handle, since shell::scoreWindow is still 0 during creation and the
            // rows would stay empty.
            refreshAllScoreRows(dialog);
            // The keyboard stays where it was: the Progress... button would otherwise take it,
            // and the score window the activation, at every opening.
            return 0;
        case platform::WM_CLOSE:
            platform::destroyWindow(dialog);
            // Clearing the handle makes later refreshes do nothing and lets the next toggle open a
            // new window.
            shell::scoreWindow = 0;
            shell::setScoreButtonLabel(0);
            return 1;
        case EXM_SCORE_REFRESH:
            // wParam is a topic code counted from 1024, not a drill index; refreshScoreRow checks
            // its range.
            refreshScoreRow(dialog, static_cast<int>(wParam));
            return 1;
        case platform::WM_COMMAND:
            // The Progress window lives above the scores: the main window opens it.
            if (shell::commandId(wParam) == resources::IDC_SCORE_PROGRESS) {
                // Posted, so this handler returns before the main window acts on the command.
                platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                                      static_cast<WParam>(resources::IDM_PROGRESS));
                return 1;
            }
            return 0;
        default:
            // No buttons: Enter and Escape do nothing.
            return 0;
    }
}

// ---- Reset, score log warning, formula ------------------------------------------------------

LResult RESETSCOREDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    if (message == platform::WM_INITDIALOG) {
        shell::placeWindow(shell::mainWindow, dialog);
        for (int topic = 0; topic < drills::kClassicDrillCount; ++topic) {
            // The array outlives the dialog, so the choices of an earlier opening must be cleared
            // to match the boxes, which start unchecked.
            resetChoices[topic] = 0;
            const ScoreCounters& c = counters[static_cast<std::size_t>(topic)];
            const auto practised = static_cast<std::int16_t>(c.minutes + c.seconds);
            platform::enableWindow(
                platform::getDlgItem(dialog, resources::IDC_RESET_TOPIC_FIRST + topic),
                practised != 0);
        }
        return 1;
    }
    // The close box is the Cancel button.
    if (message == platform::WM_CLOSE) {
        platform::endDialog(dialog, 0);
        return 1;
    }
    if (message != platform::WM_COMMAND)
        return 0;
    const int id = shell::commandId(wParam);
    if (id >= resources::IDC_RESET_TOPIC_FIRST && id <= resources::IDC_RESET_TOPIC_LAST) {
        // Each click copies the box's state into its flag, the third box into resetChoices[2]. The
        // OK branch reads these flags and not the boxes.
        resetChoices[id - resources::IDC_RESET_TOPIC_FIRST] =
            platform::isDlgButtonChecked(dialog, id) != 0 ? 1 : 0;
        return 1;
    }
    switch (id) {
        case resources::IDC_RESET_ALL:
            // Also the topics whose boxes are disabled.
            for (int& choice : resetChoices)
                choice = 1;
            // Goes on into the OK branch, so both buttons share the logging call and the reset.
            [[fallthrough]];
        case resources::IDC_RESET_OK: {
            // Ticking every box by hand counts as resetting everything too. With one box disabled
            // that can't be done, and only the Reset All button gets there.
            bool all = true;
            for (int choice : resetChoices)
                all = all && choice == 1;
            // Resetting everything is the last chance to log what the counters hold.
            if (all && beforeResetAll != nullptr)
                beforeResetAll();
            // Must come after beforeResetAll, which would otherwise find the counters already
            // reset.
            resetScores(resetChoices);
            platform::endDialog(dialog, 1);
            return 1;
        }
        case resources::IDC_RESET_CANCEL:
            platform::endDialog(dialog, 0);
            return 1;
        default:
            // Escape gives IDC_RESET_CANCEL (the template's cancelId).
            return 0;
    }
}

namespace {

// checkRadioButton clears the buttons from percentId to zeroId and checks `chosen`, so the two ids
// must be the ends of their group. The value field is enabled only for the percent choice, where
// its number is used.
void chooseFormulaTerm(Hwnd dialog, int percentId, int zeroId, int fieldId, int chosen) {
    platform::checkRadioButton(dialog, percentId, zeroId, chosen);
    platform::enableWindow(platform::getDlgItem(dialog, fieldId), chosen == percentId);
}

}  // namespace

LResult FORMULADLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    using namespace resources;
    // A reference to the live settings. Only the OK branch writes through it, so leaving the
    // dialog another way keeps the old formula.
    settings::SettingsRecord& options = settings::record;
    if (message == platform::WM_INITDIALOG) {
        shell::placeWindow(shell::mainWindow, dialog);
        platform::setDlgItemText(dialog, IDC_FORMULA_RETRY_VALUE,
                                 std::to_string(options.retryValue));
        platform::setDlgItemText(dialog, IDC_FORMULA_REPEAT_VALUE,
                                 std::to_string(options.repeatValue));
        // A zero flag read from a file may hold any value; only 0 selects the divisor.
        chooseFormulaTerm(
            dialog, IDC_FORMULA_REPEAT_PERCENT, IDC_FORMULA_REPEAT_ZERO, IDC_FORMULA_REPEAT_VALUE,
            options.repeatZero == 0 ? IDC_FORMULA_REPEAT_PERCENT : IDC_FORMULA_REPEAT_ZERO);
        chooseFormulaTerm(
            dialog, IDC_FORMULA_RETRY_PERCENT, IDC_FORMULA_RETRY_ZERO, IDC_FORMULA_RETRY_VALUE,
            options.retryZero == 0 ? IDC_FORMULA_RETRY_PERCENT : IDC_FORMULA_RETRY_ZERO);
        return 1;
    }
    if (message != platform::WM_COMMAND)
        return 0;
    const int id = shell::commandId(wParam);
    switch (id) {
        case IDC_FORMULA_RETRY_PERCENT:
        case IDC_FORMULA_RETRY_ZERO:
            chooseFormulaTerm(dialog, IDC_FORMULA_RETRY_PERCENT, IDC_FORMULA_RETRY_ZERO,
                              IDC_FORMULA_RETRY_VALUE, id);
            return 1;
        case IDC_FORMULA_REPEAT_PERCENT:
        case IDC_FORMULA_REPEAT_ZERO:
            chooseFormulaTerm(dialog, IDC_FORMULA_REPEAT_PERCENT, IDC_FORMULA_REPEAT_ZERO,
                              IDC_FORMULA_REPEAT_VALUE, id);
            return 1;
        case IDC_FORMULA_DEFAULTS: {
            // Fills in the dialog only; the settings change when OK is pressed. Both terms go to
            // the percent choice whatever zero flags the fresh record holds.
            const settings::SettingsRecord defaults = settings::freshStartRecord();
            platform::setDlgItemText(dialog, IDC_FORMULA_RETRY_VALUE,
                                     std::to_string(defaults.retryValue));
            platform::setDlgItemText(dialog, IDC_FORMULA_REPEAT_VALUE,
                                     std::to_string(defaults.repeatValue));
            chooseFormulaTerm(dialog, IDC_FORMULA_RETRY_PERCENT, IDC_FORMULA_RETRY_ZERO,
                              IDC_FORMULA_RETRY_VALUE, IDC_FORMULA_RETRY_PERCENT);
            chooseFormulaTerm(dialog, IDC_FORMULA_REPEAT_PERCENT, IDC_FORMULA_REPEAT_ZERO,
                              IDC_FORMULA_REPEAT_VALUE, IDC_FORMULA_REPEAT_PERCENT);
            return 1;
        }
        case IDC_OK:
            // The buffer holds the field's characters and a terminating zero.
            options.retryValue = shell::readNumber(
                platform::getDlgItemText(dialog, IDC_FORMULA_RETRY_VALUE, kFormulaFieldChars + 1));
            options.repeatValue = shell::readNumber(
                platform::getDlgItemText(dialog, IDC_FORMULA_REPEAT_VALUE, kFormulaFieldChars + 1));
            // Stores exactly 0 or 1, whatever value the file had. The numbers above are read even
            // when their field is disabled, so a value is kept while its term is switched off.
            options.repeatZero =
                platform::isDlgButtonChecked(dialog, IDC_FORMULA_REPEAT_PERCENT) != 0 ? 0 : 1;
            options.retryZero =
                platform::isDlgButtonChecked(dialog, IDC_FORMULA_RETRY_PERCENT) != 0 ? 0 : 1;
            // Runs after all four settings are stored, or the rows would be worked out with a
            // half-changed formula. The 0 stands for the score window, if one is open.
            refreshAllScoreRows(0);
            // The formula applies to every drill of the table, not just the classic ones with a
            // fixed row, so each one is announced.
            for (int drill = 0; drill < drills::drillCount(); ++drill)
                notifyTopicChanged(drill);
            platform::endDialog(dialog, 1);
            return 1;
        default:
            return shell::endOnCancel(dialog, id) ? 1 : 0;
    }
}

}  // namespace score
