// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of a printer that records every job, page and line.
#include "platform/sim/simulated.h"

#include <deque>

namespace platform::sim {
namespace {

// Plays back scripted print dialog answers and keeps what the program prints as a list of jobs. A
// confirmed dialog or a print to file marks the printer as held and settles the PDF path that the
// next job copies. Starting a document appends a job, and until it ends or is aborted, pages and
// lines go to the last job and its last page. The free functions at the end script this part and
// read its records.
class SimPrinting final : public PrintBackend, public Part {
  public:
    using Part::Part;

    std::deque<bool> printAnswers;
    std::vector<PrintJob> jobs;
    bool failNextStartDoc = false;
    int failPageNumber = 0;
    bool printerOpen = false;
    std::string pendingPdf;
    bool inJob = false;
    std::function<void(const PrintedLine&)> lineHook;

    bool printDialog(Hwnd) override {
        if (printAnswers.empty()) {
            errorList.push_back("print dialog without an answer");
            return false;
        }
        const bool print = printAnswers.front();
        printAnswers.pop_front();
        if (print) {
            printerOpen = true;
            pendingPdf.clear();
        }
        return print;
    }
    bool printToFile(const std::string& path) override {
        printerOpen = true;
        pendingPdf = path;
        return true;
    }
    PrinterFacts printerFacts() override { return cfg.printer; }
    int printStartDoc(const std::string& name) override {
        // The refusal is used up here and leaves no job behind, so the next start succeeds.
        if (failNextStartDoc) {
            failNextStartDoc = false;
            return -1;
        }
        PrintJob job;
        job.name = name;
        job.pdfPath = pendingPdf;
        jobs.push_back(job);
        inJob = true;
        return 1;
    }
    int printStartPage() override {
        if (!inJob)
            return -1;
        jobs.back().pages.emplace_back();
        return 1;
    }
    int printEndPage() override {
        if (!inJob || jobs.back().pages.empty())
            return -1;
        // Pages count from 1, and the check above ensures at least one, so 0 never matches. With 2
        // set, the first page ends with 1, the second gives 0 and clears the setting.
        if (failPageNumber == static_cast<int>(jobs.back().pages.size())) {
            failPageNumber = 0;
            return 0;
        }
        return 1;
    }
    void printText(int x, int y, const std::string& text, TextAlign align) override {
        if (!inJob || jobs.back().pages.empty())
            return;
        const PrintedLine line{x, y, text, align};
        jobs.back().pages.back().push_back(line);
        // The line is stored before the hook runs, so the hook finds it in printJobs(). It gets
        // the local copy, which stays valid even if the hook changes the jobs.
        if (lineHook)
            lineHook(line);
    }
    int printEndDoc() override {
        if (!inJob)
            return -1;
        jobs.back().ended = true;
        inJob = false;
        return 1;
    }
    void printAbortDoc() override {
        // A job that has already ended is not marked as aborted.
        if (!jobs.empty() && inJob)
            jobs.back().aborted = true;
        inJob = false;
    }
    void printerReleased() override { printerOpen = false; }
};

}  // namespace

void resetPrinting(Shared& shared) {
    renew<SimPrinting>(shared, installPrintBackend);
}

void answerPrintDialog(bool print) {
    part<SimPrinting>().printAnswers.push_back(print);
}

void failStartDoc() {
    part<SimPrinting>().failNextStartDoc = true;
}

void failEndPage(int pageNumber) {
    part<SimPrinting>().failPageNumber = pageNumber;
}

void onPrintLine(std::function<void(const PrintedLine&)> hook) {
    part<SimPrinting>().lineHook = std::move(hook);
}

const std::vector<PrintJob>& printJobs() {
    return part<SimPrinting>().jobs;
}

bool printerHeld() {
    return part<SimPrinting>().printerOpen;
}

}  // namespace platform::sim
