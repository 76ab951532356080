// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry and start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace app {

// Runs the program on the installed platform; always returns 0.
int winMain(const std::string& commandLine, platform::ShowCmd showState);
// The start of winMain without its message loop: defaults, start-up, show, command-line files.
// 1 when the program runs (tests then drive the simulated backend).
[[nodiscard]] int startProgram(const std::string& commandLine, platform::ShowCmd showState);
// The message loop and what follows it; returns the program's exit code (0).
int runMessageLoop();
// 1 when the program can run, 0 when it must end. With another copy running, the files of
// `commandLine` are handed to it.
[[nodiscard]] int startApplication(bool previousInstance, const std::string& commandLine = {});

// Pure: the system version (low byte major, high byte minor) is 3.10 or later.
bool versionSupported(std::uint16_t version);
// Pure: the screen holds the fixed-width main window.
bool screenWideEnough(int screenWidth);

// What the command line asks to open, in order (at most two files).
constexpr std::size_t kMaxCommandLineFiles = 2;
struct CommandLineFile {
    std::string name;
    bool scoreLog;  // false: a setup file
};
std::vector<CommandLineFile> commandLineFiles(const std::string& commandLine);
void openCommandLineFiles(const std::string& commandLine);

platform::LResult ZULWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                             platform::LParam lParam);

}  // namespace app
