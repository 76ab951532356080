// Program entry and start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace app {

// Runs the program on the installed platform; always returns 0.
int winMain(const std::string& commandLine, platform::ShowCmd showState);
// 1 when the program can run, 0 when it must end.
int startApplication(bool previousInstance);

// What the command line asks to open, in order (at most two files).
struct CommandLineFile {
    std::string name;
    bool scoreLog;  // false: a setup file
};
std::vector<CommandLineFile> commandLineFiles(const std::string& commandLine);
void openCommandLineFiles(const std::string& commandLine);

platform::LResult ZULWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                             platform::LParam lParam);

}  // namespace app
