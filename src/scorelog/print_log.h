// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the score log: a title and the column titles on every page, one record per line.
#pragma once

#include <string>

#include "platform/window.h"

namespace scorelog {

constexpr int kPrintColumns = 7;
// Right edges of the printed columns in average character widths, after the margin.
constexpr int kPrintColumnRight[kPrintColumns] = {14, 22, 32, 40, 51, 62, 72};

// The page from the printer's printable size and its font.
struct PrintGeometry {
    int lineHeight = 0;
    int charWidth = 0;
    int charsPerLine = 0;
    int linesPerPage = 0;
    int margin = 0;  // centres the 72-character table
    int columnRight[kPrintColumns] = {};
    bool fits = false;  // false: "Page size too small to print."
};
PrintGeometry printGeometry(const platform::TextMetrics& font, int horzRes, int vertRes);

// The print job's name: the log's path, or its last 31 characters when it is longer.
std::string printDocumentName(const std::string& path);

// File > Print Score Log: 1 when the document was completed.
int printScoreLog();
// The job on a printer context that the print dialog (or a PDF file) gave; deletes the context.
int printScoreLogOn(platform::Hdc dc);

platform::LResult PRINTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);
bool ABORTPROC(platform::Hdc dc, int code);

}  // namespace scorelog
