// The program's binary asked for its version and its usage where there is no display at all:
// it answers on standard output and ends with status 0, without touching Qt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "real/jack_server.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun runProgram(const std::string& option) {
    testsupport::TempDir dir;
    // A platform that needs a display which is not there: any use of Qt would fail loudly.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    realtest::Process program;
    const std::string out = dir.file("out.txt");
    if (!program.start({ZULTRA_PROGRAM, option}, out))
        return {-3, ""};
    const int status = program.waitExit(10s);
    return {status, realtest::readFile(out)};
}

TEST(ProgramCommandLine, VersionAndHelpPrintWithoutADisplay) {
    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "zultra " ZULTRA_VERSION "\n");

    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: zultra [FILE]...", 0), 0u) << help.output;
    for (const char* word : {"/s", "--version", "--help", ".ZUL", ".ZUS"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

}  // namespace
