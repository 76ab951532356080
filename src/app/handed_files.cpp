// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/handed_files.h"

#include <cstddef>

#include "app/startup.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "platform/window_front.h"
#include "resources/message_ids.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "shell/main_layout.h"

namespace app {
namespace {

// Starts whose files were taken from the platform but not opened yet, oldest first.
std::vector<std::vector<platform::HandedFile>> waiting;
bool waitingForEnable = false;

void openOneStart(const std::vector<platform::HandedFile>& files) {
    platform::bringWindowToFront(shell::mainWindow);
    if (files.empty())
        return;
    // Files are never opened under a running drill: it ends as its End button ends it.
    platform::sendMessage(shell::pianoWindow, shell::kEndButtonId);
    for (const platform::HandedFile& file : files) {
        if (file.scoreLog) {
            scorelog::openScoreLogByName(file.path);
        } else {
            // As Open Setup asks before it replaces changed settings.
            if (settings::settingsChanged == 1)
                settings::askSaveChanges(1);
            (void)settings::openSetupFileByName(file.path);  // a failure has been shown
        }
    }
    platform::setFocus(shell::mainWindow);
}

}  // namespace

std::vector<platform::HandedFile> filesToHand(const std::string& commandLine) {
    std::vector<platform::HandedFile> files;
    for (const CommandLineFile& f : commandLineFiles(commandLine))
        files.push_back({platform::absolutePath(f.name), f.scoreLog});
    return files;
}

void openHandedFiles() {
    if (shell::mainWindow == 0)
        return;
    for (auto& start : platform::takeHandOvers())
        waiting.push_back(std::move(start));
    // A modal dialog or message box owns the program's attention; its end enables the window.
    if (!platform::isWindowEnabled(shell::mainWindow)) {
        waitingForEnable = !waiting.empty();
        return;
    }
    while (!waiting.empty() && platform::isWindowEnabled(shell::mainWindow)) {
        const std::vector<platform::HandedFile> files = std::move(waiting.front());
        waiting.erase(waiting.begin());
        // At most two, as on the command line.
        std::vector<platform::HandedFile> first(
            files.begin(),
            files.begin() + static_cast<std::ptrdiff_t>(files.size() < kMaxCommandLineFiles
                                                            ? files.size()
                                                            : kMaxCommandLineFiles));
        openOneStart(first);
    }
    waitingForEnable = !waiting.empty();
}

void mainWindowEnabled() {
    if (waitingForEnable) {
        waitingForEnable = false;
        platform::postMessage(shell::mainWindow, resources::ZM_FILES_HANDED);
    }
}

}  // namespace app
