// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printer contexts: the backend holds the one printer job; the core keeps the context's state.
#include "platform/printing.h"

#include "platform/core/state.h"

namespace platform {
namespace {

using core::be;
using core::DcState;
using core::printBackend;
using core::state;

DcState* printerState(Hdc dc) {
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    return it == dcs.end() || !it->second.printer ? nullptr : &it->second;
}

Hdc newPrinterDc() {
    core::State& s = state();
    const Hdc dc = core::nextFreeHandle(s.lastDc, s.dcs);
    if (!dc) {
        printBackend().printerReleased();
        return 0;
    }
    DcState d;
    d.printer = true;
    s.dcs[dc] = d;
    return dc;
}

}  // namespace

Hdc printDlg(Hwnd owner) {
    return printBackend().printDialog(owner) ? newPrinterDc() : 0;
}

Hdc createPdfPrinterDc(const std::string& path) {
    return printBackend().printToFile(path) ? newPrinterDc() : 0;
}

int getDeviceCaps(Hdc dc, DeviceCap cap) {
    if (!printerState(dc))
        return 0;
    const PrinterFacts facts = printBackend().printerFacts();
    return cap == DeviceCap::HorzRes ? facts.horzRes : facts.vertRes;
}

TextMetrics getDcTextMetrics(Hdc dc) {
    if (printerState(dc))
        return printBackend().printerFacts().text;
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    return it == dcs.end() ? TextMetrics{} : be().textMetrics();
}

void setAbortProc(Hdc dc, AbortProc proc) {
    if (DcState* d = printerState(dc))
        d->abortProc = proc;
}

int startDoc(Hdc dc, const std::string& documentName) {
    return printerState(dc) ? printBackend().printStartDoc(documentName) : -1;
}

int startPage(Hdc dc) {
    return printerState(dc) ? printBackend().printStartPage() : -1;
}

int endPage(Hdc dc) {
    DcState* d = printerState(dc);
    if (!d)
        return -1;
    // The page is handed over here, which is when the printing system lets the program look at
    // its input; a false from the abort procedure ends the job.
    if (d->abortProc) {
        be().waitForEvents(0);
        if (!d->abortProc(dc, 0)) {
            printBackend().printAbortDoc();
            return -1;
        }
    }
    return printBackend().printEndPage();
}

int endDoc(Hdc dc) {
    return printerState(dc) ? printBackend().printEndDoc() : -1;
}

int abortDoc(Hdc dc) {
    if (!printerState(dc))
        return -1;
    printBackend().printAbortDoc();
    return 1;
}

void deleteDc(Hdc dc) {
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    if (it == dcs.end())
        return;
    const bool printer = it->second.printer;
    dcs.erase(it);
    if (printer)
        printBackend().printerReleased();
}

}  // namespace platform
