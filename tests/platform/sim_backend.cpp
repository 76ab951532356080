// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include "platform/notice.h"

#include "platform/sim/sim.h"
#include "platform/sim/sim_running_copy.h"
#include "platform/sim/sim_system_file_types.h"
#include "test_backend.h"

namespace {
// Runs the shared platform tests on the simulated backend and turns scripted answers into its
// callbacks. One store of file types, built on first use, is emptied and installed at setup and
// filled later by installSystemFileTypes, so setup has to come first. Answers are queued before
// the dialog or box opens.
platform::sim::SystemFileTypes& systemTypes() {
    static platform::sim::SystemFileTypes types;
    return types;
}
}  // namespace

void installTestBackend() {
    platform::sim::reset();
    systemTypes().clear();
    platform::installSystemFileTypesBackend(&systemTypes());
    // A fresh channel for each test: nothing listens yet.
    static std::unique_ptr<platform::sim::RunningCopy> runningCopy;
    runningCopy = std::make_unique<platform::sim::RunningCopy>();
    platform::installRunningCopyBackend(runningCopy.get());
}

void installSystemFileTypes(const std::vector<platform::FileType>& types) {
    systemTypes().install(types);
}

void answerNextFileDialog(const std::string& path, std::function<void()> whileOpen) {
    platform::sim::answerFileDialog([path, whileOpen](const platform::sim::FileDialogRecord&) {
        // Runs before the path is returned, while the dialog still waits for its answer.
        whileOpen();
        return path;
    });
}

void answerNextMessageBoxWithReturn() {
    platform::sim::answerMessageBoxWithReturn();
}

void answerNextMessageBox(int answer, bool checkNeverAgain, std::string* checkText) {
    platform::sim::answerMessageBox([=](const platform::sim::MessageBoxRecord& box) {
        const bool offered = (box.style & platform::MB_NEVERAGAIN) != 0;
        *checkText = offered ? platform::noticeCheckText() : std::string();
        // The flag is added to the button's value only if the box offered the check, so asking for
        // it on a plain box changes nothing.
        return answer | (offered && checkNeverAgain ? platform::IDF_NEVERAGAIN : 0);
    });
}
