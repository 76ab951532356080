// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a backend does for printer contexts (platform/printing.h): one job at a time.
#pragma once

#include <string>

#include "platform/window.h"

namespace platform {

// What a printer context prints on, from the chosen printer and its default font.
struct PrinterFacts {
    int horzRes = 0;  // printable width in device pixels
    int vertRes = 0;  // printable height in device pixels
    TextMetrics text;
};

class PrintBackend {
  public:
    virtual ~PrintBackend() = default;
    // printDialog asks for a printer (false: cancelled); printToFile picks a PDF file as the
    // printer. The page calls return > 0 on success.
    virtual bool printDialog(Hwnd /*owner*/) { return false; }
    virtual bool printToFile(const std::string& /*path*/) { return false; }
    virtual PrinterFacts printerFacts() { return {}; }
    virtual int printStartDoc(const std::string& /*name*/) { return -1; }
    virtual int printStartPage() { return -1; }
    virtual int printEndPage() { return -1; }
    virtual void printText(int /*x*/, int /*y*/, const std::string& /*text*/, TextAlign) {}
    virtual int printEndDoc() { return -1; }
    virtual void printAbortDoc() {}
    virtual void printerReleased() {}
};

// The backend stays owned by the caller; nullptr leaves a system without printers.
void installPrintBackend(PrintBackend* backend);

}  // namespace platform
