// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Copy Score and Copy Score Log: tab-separated tables with CR LF line ends, for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "score/counters.h"
#include "scorelog/log_file.h"

namespace scorelog {

struct CopyChoice {
    bool topics[drills::kClassicDrillCount] = {};
    bool score = false;
    bool notes = false;
    bool hits = false;
    bool retry = false;
    bool repeat = false;
    bool time = false;
    bool percent = true;  // hits, retries and repeats as percentages of the notes
};

// The score table; "" when no topic or no item is chosen.
std::string scoreTableText(const CopyChoice& choice,
                           const score::ScoreCounters (&counters)[drills::kClassicDrillCount]);
std::string scoreLogText(const std::vector<ScoreLogRecord>& records);

// Edit > Copy Score: dialog 1500, then the table on the clipboard.
void copyScore();
// Edit > Copy Score Log: every record of the open log on the clipboard.
void copyScoreLog();

platform::LResult CLIPBOARDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                   platform::LParam lParam);

}  // namespace scorelog
