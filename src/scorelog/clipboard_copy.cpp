// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorelog/clipboard_copy.h"

#include <algorithm>
#include <new>

#include "platform/clipboard.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace scorelog {

// The Copy Score dialog has a box for each classic drill; the drills of files are in the practice
// history.
static_assert(resources::IDC_COPY_TOPIC_LAST - resources::IDC_COPY_TOPIC_FIRST + 1 ==
                  drills::kClassicDrillCount,
              "a Copy Score box per classic drill");

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

constexpr const char* kLineEnd = "\r\n";

// The tab goes before the text, so a line's first column is written without cell(). A header that
// starts with a cell leaves its first column empty, above the drill names.
std::string cell(const std::string& text) {
    return "\t" + text;
}

// Whole-number division drops the fraction: 2 of 3 gives 66%. `notes` must not be 0;
// scoreTableText tests that before calling.
std::string percentCell(int count, int notes) {
    return cell(std::to_string(count * 100 / notes) + "%");
}

bool checked(Hwnd dialog, int id) {
    return platform::isDlgButtonChecked(dialog, id) == platform::BST_CHECKED;
}

void putOnClipboard(const std::string& text) {
    platform::setClipboardText(shell::mainWindow, text);
}

void noMemory() {
    shell::showMessage(resources::IDS_CLIPBOARD_NOMEM, nullptr, platform::MB_ICONEXCLAMATION);
}

}  // namespace

// Builds a title line and then one line per chosen topic. With score and hits chosen as
// percentages, a topic with 40 notes and 30 hits gives its short name, the score and 75%, with
// tabs between them.
std::string scoreTableText(const CopyChoice& choice,
                           const score::ScoreCounters (&counters)[drills::kClassicDrillCount]) {
    bool anyTopic = false;
    for (bool t : choice.topics)
        anyTopic = anyTopic || t;
    // `percent` isn't counted as an item, because it only changes how hits, retries and repeats
    // are written.
    const bool anyItem =
        choice.score || choice.notes || choice.hits || choice.retry || choice.repeat || choice.time;
    // The empty text tells the dialog to leave the clipboard as it is.
    if (!anyTopic || !anyItem)
        return {};

    std::string text;
    // The titles must keep the order in which the loop below adds its cells: score, notes, hits,
    // retry, repeat, time. A change on one side alone would put numbers under the wrong title.
    const std::pair<bool, int> header[] = {
        {choice.score, resources::IDS_SCORE},    {choice.notes, resources::IDS_COPY_NOTES},
        {choice.hits, resources::IDS_COPY_HITS}, {choice.retry, resources::IDS_COPY_RETRY},
        {choice.repeat, resources::IDS_REPEAT},  {choice.time, resources::IDS_TIME}};
    for (const auto& [chosen, title] : header)
        if (chosen)
            text += cell(resources::loadString(title));
    text += kLineEnd;

    for (int t = 0; t < drills::kClassicDrillCount; ++t) {
        if (!choice.topics[t])
            continue;
        // The score is worked out from the counters with the present formula, not taken from a
        // stored result.
        const score::ScoreCounters& c = counters[t];
        text += drills::drillShortName(t);
        if (choice.score)
            text +=
                cell(std::to_string(score::computeScore(c.notes, c.hits, c.retry, c.repeat).score));
        if (choice.notes)
            text += cell(std::to_string(c.notes));
        // A chosen topic has notes (its box is enabled only then); a zero never divides.
        for (const auto& [chosen, count] : {std::pair<bool, int>{choice.hits, c.hits},
                                            std::pair<bool, int>{choice.retry, c.retry},
                                            std::pair<bool, int>{choice.repeat, c.repeat}}) {
            if (!chosen)
                continue;
            // Without notes there is no percentage, so the plain count is written and the column
            // keeps its place.
            text += choice.percent && c.notes != 0 ? percentCell(count, c.notes)
                                                   : cell(std::to_string(count));
        }
        if (choice.time)
            text += cell(score::formatElapsedTime(c.hours, c.minutes, c.seconds));
        text += kLineEnd;
    }
    return text;
}

// Column numbers are those of columnTitle: 1 to 5 are the classic drills and 6 is the time.
std::string scoreLogText(const std::vector<ScoreLogRecord>& records) {
    // Every column but the date-time has its title; the first cell stays empty.
    std::vector<std::string> titles;
    for (int c = 1; c <= drills::kClassicDrillCount + 1; ++c)
        titles.push_back(columnTitle(c));
    // The titles fill the format text in order, so the resource must have a place for each of
    // them. No line end is added here; the header has the one its format text holds.
    std::string text =
        shell::formatText(resources::loadString(resources::IDS_LOG_HEADER_FMT), titles);
    for (const ScoreLogRecord& record : records) {
        text += dateTimeText(record);
        // A topic that was not practised still gets a cell, which keeps the later columns in line.
        for (const TopicEntry& entry : record.topics)
            text += cell(scoreCell(entry));
        text += cell(timeCell(record));
        text += kLineEnd;
    }
    return text;
}

void copyScore() {
    platform::dialogBox(resources::dialogTemplate(resources::DLG_COPY_SCORE), shell::mainWindow,
                        CLIPBOARDDLGPROC);
}

// A log without records still puts its title line on the clipboard.
void copyScoreLog() {
    std::string text;
    // The whole text is built before the clipboard is touched, so running out of memory here shows
    // the message and leaves the clipboard's contents in place.
    try {
        text = scoreLogText(scoreLogRecords);
    } catch (const std::bad_alloc&) {
        noMemory();
        return;
    }
    putOnClipboard(text);
}

LResult CLIPBOARDDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            for (int t = 0; t < drills::kClassicDrillCount; ++t) {
                const int id = resources::IDC_COPY_TOPIC_FIRST + t;
                // Topics with notes start checked. The others are disabled and stay unchecked, so
                // the OK branch reads them as not chosen. The counters must already have an entry
                // for each classic drill.
                if (score::counters[t].notes != 0)
                    platform::checkDlgButton(dialog, id, platform::BST_CHECKED);
                else
                    platform::enableWindow(platform::getDlgItem(dialog, id), false);
            }
            platform::checkDlgButton(dialog, resources::IDC_COPY_SCORE, platform::BST_CHECKED);
            platform::checkDlgButton(dialog, resources::IDC_COPY_TIME, platform::BST_CHECKED);
            // Percentages are the starting choice; the two ids are the ends of the radio group.
            platform::checkRadioButton(dialog, resources::IDC_COPY_PERCENT,
                                       resources::IDC_COPY_VALUE, resources::IDC_COPY_PERCENT);
            return 1;
        case platform::WM_COMMAND:
            // Compares the whole wParam, not just the command id, so a notification code other
            // than 0 in the upper word does not match.
            if (wParam == static_cast<WParam>(resources::IDC_OK)) {
                CopyChoice choice;
                for (int t = 0; t < drills::kClassicDrillCount; ++t)
                    choice.topics[t] = checked(dialog, resources::IDC_COPY_TOPIC_FIRST + t);
                choice.notes = checked(dialog, resources::IDC_COPY_NOTES);
                choice.hits = checked(dialog, resources::IDC_COPY_HITS);
                choice.retry = checked(dialog, resources::IDC_COPY_RETRY);
                choice.repeat = checked(dialog, resources::IDC_COPY_REPEAT);
                choice.score = checked(dialog, resources::IDC_COPY_SCORE);
                choice.time = checked(dialog, resources::IDC_COPY_TIME);
                choice.percent = checked(dialog, resources::IDC_COPY_PERCENT);
                score::ScoreCounters classic[drills::kClassicDrillCount];
                // scoreTableText takes an array of exactly the classic drills, while the vector
                // may go on with further drills; those are left out here.
                std::copy_n(score::counters.begin(), drills::kClassicDrillCount, classic);
                const std::string text = scoreTableText(choice, classic);
                // With nothing chosen, the clipboard keeps what it had, yet the dialog still
                // closes as after a copy.
                if (!text.empty())
                    putOnClipboard(text);
                platform::endDialog(dialog, 1);
                return 1;
            }
            if (wParam == static_cast<WParam>(resources::IDC_CANCEL)) {
                platform::endDialog(dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace scorelog
