// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: a printer context from the print dialog (or a PDF file), documents and pages on it.
// textOut and setTextAlign of window.h draw on a printer context as on a window's.
#pragma once

#include <string>

#include "platform/window.h"

namespace platform {

// The print dialog for the default printer; a printer context, or 0 when the user cancelled.
Hdc printDlg(Hwnd owner);
// A printer context that prints to a PDF file; 0 when there is none.
Hdc createPdfPrinterDc(const std::string& path);

enum class DeviceCap { HorzRes, VertRes };
int getDeviceCaps(Hdc dc, DeviceCap cap);
TextMetrics getDcTextMetrics(Hdc dc);  // of the context's default font

// Called with the context while a page is finished; returning false ends the job.
using AbortProc = bool (*)(Hdc dc, int code);
void setAbortProc(Hdc dc, AbortProc proc);

// Each returns > 0 on success, 0 or less on failure.
int startDoc(Hdc dc, const std::string& documentName);
int startPage(Hdc dc);
int endPage(Hdc dc);
int endDoc(Hdc dc);
int abortDoc(Hdc dc);
void deleteDc(Hdc dc);

}  // namespace platform
