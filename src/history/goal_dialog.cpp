// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/goal_dialog.h"

#include <string>

#include "history/daily_goal.h"
#include "platform/profile.h"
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

// What the field shows for a kind not yet chosen: a start one can keep.
constexpr int kSuggestedMinutes = 10;
constexpr int kSuggestedAnswers = 50;

void tell(const std::string& text) {
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

// Returns 0 for whatever is not one to four plain digits, such as an empty field, "+5" or "1.5".
// As 0 lies outside the range that apply accepts, no separate error value is needed.
int amountTyped(Hwnd dialog) {
    const std::string text = platform::getDlgItemText(dialog, resources::IDC_GOAL_AMOUNT, 8);
    // Four digits make at most 9999, so the sum below cannot overflow. A number such as 1000 is
    // still read and then refused by apply for its size.
    if (text.empty() || text.size() > 4)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        // "45" goes from 4 to 4 * 10 + 5 = 45.
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads the buttons as they stand in the dialog, not the saved goal; with neither of the two
// checked the goal is off.
GoalKind kindChecked(Hwnd dialog) {
    if (platform::isDlgButtonChecked(dialog, resources::IDC_GOAL_MINUTES) != 0)
        return GoalKind::Minutes;
    if (platform::isDlgButtonChecked(dialog, resources::IDC_GOAL_ANSWERS) != 0)
        return GoalKind::Answers;
    return GoalKind::Off;
}

// False while the dialog stays open (a number out of range).
bool apply(Hwnd dialog) {
    const GoalKind kind = kindChecked(dialog);
    // With the goal off the field is not read, so leftover or unreadable text in it cannot keep
    // the learner from turning the goal off.
    const int amount = kind == GoalKind::Off ? 0 : amountTyped(dialog);
    if (kind != GoalKind::Off && (amount < 1 || amount > kLargestGoal)) {
        tell(resources::loadString(resources::IDS_GOAL_AMOUNT_RANGE));
        // Takes the learner back to the field to correct it, as the dialog stays open.
        platform::setFocus(platform::getDlgItem(dialog, resources::IDC_GOAL_AMOUNT));
        return false;
    }
    const DailyGoal before = dailyGoal();
    // An unchanged goal is neither written nor reloaded, which spares the read of the history in
    // setDailyGoal.
    if (before.kind == kind && before.amount == amount)
        return true;
    // A failed write is told but still lets the dialog close; the goal followed until now goes on.
    if (!setDailyGoal({kind, amount}))
        tell(shell::formatText(
            resources::loadString(resources::IDS_ERROR_WRITING),
            {platform::profilePath(resources::loadString(resources::IDS_DEFAULTS_FILE))}));
    return true;
}

}  // namespace

void dailyGoalCommand(Hwnd owner) {
    (void)platform::dialogBox(resources::dialogTemplate(resources::DLG_DAILY_GOAL), owner,
                              GOALDLGPROC);
}

// Nothing is kept until OK: clicks on the buttons change only the dialog, and apply compares the
// result with the running goal.
platform::LResult GOALDLGPROC(Hwnd dialog, unsigned message, platform::WParam wParam,
                              platform::LParam) {
    using namespace resources;
    switch (message) {
        case platform::WM_INITDIALOG: {
            shell::placeWindow(shell::mainWindow, dialog);
            const DailyGoal goal = dailyGoal();
            const int checked = goal.kind == GoalKind::Minutes   ? IDC_GOAL_MINUTES
                                : goal.kind == GoalKind::Answers ? IDC_GOAL_ANSWERS
                                                                 : IDC_GOAL_OFF;
            // The call checks one button and clears the others from IDC_GOAL_OFF to
            // IDC_GOAL_ANSWERS, so the ids of the three kinds must stay in one unbroken range with
            // these two at its ends.
            platform::checkRadioButton(dialog, IDC_GOAL_OFF, IDC_GOAL_ANSWERS, checked);
            // With no amount saved the field starts at the suggested minutes, so it is not empty
            // when a kind is chosen.
            const int amount = goal.amount > 0 ? goal.amount : kSuggestedMinutes;
            platform::setDlgItemText(dialog, IDC_GOAL_AMOUNT, std::to_string(amount));
            return 1;
        }
        case platform::WM_COMMAND:
            switch (shell::commandId(wParam)) {
                case IDC_GOAL_OFF:
                case IDC_GOAL_MINUTES:
                case IDC_GOAL_ANSWERS: {
                    const int id = shell::commandId(wParam);
                    // Must come before kindChecked below, which reads the buttons and should see
                    // the new choice.
                    platform::checkRadioButton(dialog, IDC_GOAL_OFF, IDC_GOAL_ANSWERS, id);
                    // A kind chosen anew suggests an amount of its own.
                    const DailyGoal goal = dailyGoal();
                    const GoalKind kind = kindChecked(dialog);
                    // With 20 minutes saved, a click on answers puts 50 in the field, since 20 was
                    // meant as minutes. A click on the saved kind leaves the field alone.
                    if (kind != GoalKind::Off && kind != goal.kind)
                        platform::setDlgItemText(
                            dialog, IDC_GOAL_AMOUNT,
                            std::to_string(kind == GoalKind::Minutes ? kSuggestedMinutes
                                                                     : kSuggestedAnswers));
                    return 1;
                }
                case IDC_OK:
                    // An amount out of range keeps the dialog open, yet the message still counts
                    // as handled.
                    if (apply(dialog))
                        platform::endDialog(dialog, 1);
                    return 1;
                case IDC_CANCEL:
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
