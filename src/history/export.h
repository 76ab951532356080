// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Practice History... and Settings > Practice History...
#pragma once

#include <string>
#include <vector>

#include "history/stats.h"
#include "platform/practice_history.h"
#include "platform/types.h"

namespace history {

// Pure: the rows as CSV that a spreadsheet opens without import options: a heading row, one
// row per answer, comma-separated, text in quotes where it needs them, local times in ISO 8601
// (2026-06-10T09:30:05) and the reaction time in seconds with a decimal point, CRLF line ends.
std::string csvText(const std::vector<platform::AnswerRow>& rows, LocalOffsets& offsets);
// Pure: a CSV field (RFC 4180), in quotes when it holds a comma, a quote or a line end, its
// quotes doubled.
std::string csvField(const std::string& value);
// "2026-06-10T09:30:05" in local time.
std::string isoLocalTime(std::int64_t time, LocalOffsets& offsets);

// The save dialog, then the file; the rows come from the open history, or from its file when
// the history is off.
void exportHistoryCommand(platform::Hwnd owner);
// The Practice History dialog.
void historySettingsCommand(platform::Hwnd owner);

platform::LResult HISTORYDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                 platform::LParam lParam);

}  // namespace history
