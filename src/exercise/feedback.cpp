// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/feedback.h"

#include <utility>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/item_drill.h"
#include "history/daily_goal.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/practice_options.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

// A child id of the main window that no other child has (shell/main_layout.h).
constexpr int kFeedbackLineId = 7;

struct Feedback {
    platform::Hwnd line = 0;
    std::function<void()> retry;
    std::function<void()> goOn;
    bool toldWrong = false;
    std::string told;  // what the line tells of the answer, before the daily goal's part
};
Feedback feedback;

platform::Hwnd lowerPanes[3] = {};

// The answer's part, then the daily goal's when one is set.
void setLine(const std::string& text) {
    feedback.told = text;
    if (feedback.line == 0)
        return;
    const std::string goal = history::goalLineText();
    std::string line = goal.empty() ? text : text.empty() ? goal : text + "  " + goal;
    // The line has one row, and a wrong answer's text with its "Space to try again" fills it:
    // the goal beside it would push that out of sight. It comes back with the next line.
    if (!text.empty() && feedback.retry)
        line = text;
    platform::setWindowText(feedback.line, line);
}

}  // namespace

void tellListening(const std::string& text) {
    // A drill with a cadence opens its line at the question's first chord; a listening block
    // comes before any question.
    if (feedback.line == 0 && !text.empty())
        openFeedbackLine();
    setLine(text);
}

bool feedbackInWindow() {
    const int drill = runningTopic();
    if (drill < 0)
        return false;
    if (!drills::isClassic(drill))
        return itemDrill.options.feedbackInWindow;
    return settings::practiceOptions.feedbackInWindow[drill] != 0;
}

void openFeedbackLine() {
    closeFeedbackLine();
    // The line is the session's status line too: the daily goal stands in it.
    if ((!feedbackInWindow() && history::goalLineText().empty()) || shell::mainWindow == 0)
        return;
    const shell::MainLayout& layout = shell::mainLayout;
    const platform::TextMetrics tm = platform::getTextMetrics(shell::mainWindow);
    const int x = layout.pianoLeft;
    const int y = layout.lineHeight + layout.pianoHeight + 4;
    const int width = layout.clockPosition.x - tm.aveCharWidth - x;
    feedback.line =
        platform::createWindow(resources::loadString(resources::IDS_STATIC_CLASS), "",
                               platform::WS_CHILD | platform::WS_VISIBLE | platform::SS_LEFT, x, y,
                               width, layout.lineHeight - 8, shell::mainWindow, kFeedbackLineId);
    if (feedback.line == 0)
        return;
    // The panes of the row are disabled during a session; the line takes their place.
    const platform::Hwnd panes[3] = {shell::channelPane, shell::patchPane, shell::thruPane};
    for (int i = 0; i < 3; ++i) {
        lowerPanes[i] = panes[i];
        if (panes[i] != 0)
            platform::showWindow(panes[i], platform::ShowCmd::Hide);
    }
    setLine(std::string());
}

void refreshFeedbackLine() {
    setLine(feedback.told);
}

void closeFeedbackLine() {
    feedback.retry = nullptr;
    feedback.goOn = nullptr;
    feedback.toldWrong = false;
    feedback.told.clear();
    if (feedback.line == 0)
        return;
    if (platform::isWindow(feedback.line))
        platform::destroyWindow(feedback.line);
    feedback.line = 0;
    for (platform::Hwnd& pane : lowerPanes) {
        if (pane != 0 && platform::isWindow(pane))
            platform::showWindow(pane, platform::ShowCmd::Show);
        pane = 0;
    }
}

std::string feedbackText() {
    return feedback.line != 0 ? platform::getWindowText(feedback.line) : std::string();
}

void tellRight(const std::string& askedName) {
    setLine(
        askedName.empty()
            ? resources::loadString(resources::IDS_FEEDBACK_RIGHT_PLAIN)
            : shell::formatText(resources::loadString(resources::IDS_FEEDBACK_RIGHT), {askedName}));
}

void tellWrong(const std::string& chosenName, const std::string& askedName,
               std::function<void()> retry, std::function<void()> goOn) {
    feedback.toldWrong = true;
    feedback.retry = std::move(retry);
    feedback.goOn = std::move(goOn);
    setLine(chosenName.empty() || askedName.empty()
                ? resources::loadString(resources::IDS_FEEDBACK_WRONG_PLAIN)
                : shell::formatText(resources::loadString(resources::IDS_FEEDBACK_WRONG),
                                    {chosenName, askedName}));
}

// Added to the answer's part, not to the window's text: the daily goal's part would be written
// twice.
void addToFeedbackLine(const std::string& text) {
    if (feedback.line != 0)
        setLine(feedback.told.empty() ? text : feedback.told + " " + text);
}

bool wrongWaiting() {
    return static_cast<bool>(feedback.retry);
}

bool takeRetry() {
    if (!feedback.retry)
        return false;
    const std::function<void()> retry = std::move(feedback.retry);
    feedback.retry = nullptr;
    feedback.goOn = nullptr;
    feedback.toldWrong = false;
    setLine(std::string());
    retry();
    return true;
}

bool settleWrong() {
    if (!feedback.goOn)
        return false;
    const std::function<void()> goOn = std::move(feedback.goOn);
    feedback.retry = nullptr;
    feedback.goOn = nullptr;
    goOn();
    return true;
}

bool toldWrongThisQuestion() {
    return feedback.toldWrong;
}

void newQuestionTold() {
    if (feedback.toldWrong)
        setLine(std::string());
    feedback.toldWrong = false;
}

}  // namespace exercise
