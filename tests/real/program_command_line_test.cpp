// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's binary as a user starts it. Asked for its version and its usage where there is
// no display at all, it answers on standard output and ends with status 0, without touching Qt.
// Started twice, the later start hands its files to the running copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/running_copy.h"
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

    // In the user's language, from the catalogue, still without a display.
    const char* was = std::getenv("LC_ALL");
    const std::string kept = was ? was : "";
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    const ProgramRun french = runProgram("--help");
    if (was)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    EXPECT_EQ(french.status, 0);
    EXPECT_EQ(french.output.rfind("Utilisation\xC2\xA0: zultra [FICHIER]...", 0), 0u)
        << french.output;
    for (const char* word : {"/s", "--version", "--help", ".ZUL", ".ZUS"})
        EXPECT_NE(french.output.find(word), std::string::npos) << word;
}

}  // namespace

// ---- two real copies ----

namespace {

// What a command prints on its standard output.
std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The names of the top-level windows on the display, bottom first (xwininfo lists the root's
// children top first).
std::vector<std::string> stacking() {
    std::vector<std::string> names;
    std::istringstream lines(output("xwininfo -root -children"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find(" \"");
        const std::size_t close = line.find("\":", open == std::string::npos ? 0 : open + 2);
        if (line.find("0x") != std::string::npos && open != std::string::npos &&
            close != std::string::npos)
            names.insert(names.begin(), line.substr(open + 2, close - open - 2));
    }
    return names;
}

int position(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool waitForWindow(const std::string& name, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (position(stacking(), name) >= 0)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Answers the message boxes of a start ("Zultra", OK) with Return until it ends; its status.
int answerBoxesUntilEnd(realtest::Process& start) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        const int status = start.waitExit(100ms);
        if (status != -1)
            return status;
        std::istringstream ids(output("xdotool search --onlyvisible --name '^Zultra$'"));
        for (std::string id; std::getline(ids, id);)
            std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
    }
    return -1;
}

// A running copy under an X server of the test's own, with a JACK MIDI In port so that its
// start shows nothing, and later starts of the real program beside it.
class TwoCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.start()) << "jackd -d dummy did not start";
        ASSERT_TRUE(seq_.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}));
        ASSERT_TRUE(server_.waitForPort("seq:out", 5s));
        display_ = realtest::startXvfb(xvfb_, config_.file("xvfb.txt"));
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        std::filesystem::create_directories(config_.path() + "/zultra");
        realtest::writeFile(config_.path() + "/zultra/ZULTRA.INI",
                            "[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=file\nAudioFile=" +
                                config_.file("out.wav") + "\n[Live Scores]\nPort=0\n");
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        ASSERT_TRUE(first_.start({ZULTRA_PROGRAM}, config_.file("first.txt")));
        ASSERT_TRUE(waitForWindow("Zultra - UNTITLED", 20s))
            << realtest::readFile(config_.file("first.txt"));
        ASSERT_EQ(position(stacking(), "Zultra"), -1) << "the first start showed a message";
    }
    void TearDown() override {
        ::kill(first_.pid(), SIGCONT);
        ::kill(first_.pid(), SIGTERM);
        EXPECT_EQ(first_.waitExit(15s), 0) << realtest::readFile(config_.file("first.txt"));
        ::unsetenv("DISPLAY");
    }

    testsupport::TempDir config_;
    testsupport::TempDir runtime_;
    testsupport::TempDir elsewhere_;  // the later starts' current folder
    realtest::JackServer server_;
    realtest::Process seq_;
    realtest::Process xvfb_;
    std::string display_;
    realtest::Process first_;
};

TEST_F(TwoCopies, ALaterStartHandsItsLogOverAndOneWithoutFilesRaisesTheRunningCopy) {
    // A name relative to the later start's own folder.
    realtest::Process second;
    ASSERT_TRUE(second.start(
        {"sh", "-c", "cd \"$0\" && exec \"$1\" /s week.txt", elsewhere_.path(), ZULTRA_PROGRAM},
        config_.file("second.txt")));
    EXPECT_EQ(second.waitExit(10s), 0) << realtest::readFile(config_.file("second.txt"));
    const std::string log = elsewhere_.path() + "/week.ZUS";
    ASSERT_TRUE(waitForWindow("Zultra Score Log - " + log, 10s)) << "the running copy's log window";
    EXPECT_TRUE(std::filesystem::exists(log));
    // The log window goes on top, as a click on it would put it.
    const std::string logWindow = output("xdotool search --name 'Zultra Score Log'");
    ASSERT_FALSE(logWindow.empty());
    ASSERT_EQ(
        std::system(("xdotool windowraise " + logWindow.substr(0, logWindow.find('\n'))).c_str()),
        0);
    const std::vector<std::string> before = stacking();
    ASSERT_GT(position(before, "Zultra Score Log - " + log), position(before, "Zultra - UNTITLED"));

    realtest::Process third;
    ASSERT_TRUE(third.start({ZULTRA_PROGRAM}, config_.file("third.txt")));
    EXPECT_EQ(answerBoxesUntilEnd(third), 0) << "it says that Zultra runs, and ends";
    const std::vector<std::string> after = stacking();
    EXPECT_GT(position(after, "Zultra - UNTITLED"), position(after, "Zultra Score Log - " + log))
        << "the running copy's main window came to the front";
}

// Peers of this user that connect to the running copy's channel and say nothing hold up no later
// start: each is given its own deadline, and the start's log is opened meanwhile.
TEST_F(TwoCopies, IdlePeersOnTheChannelHoldUpNoStart) {
    const std::string channel = platform::posix::channelName();  // the copies' environment
    ASSERT_EQ(channel.rfind(runtime_.path() + "/zultra/", 0), 0u) << channel;
    std::vector<int> idle;
    for (int i = 0; i < 2; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        channel.copy(to.sun_path, sizeof to.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        idle.push_back(fd);
    }
    const std::string log = elsewhere_.path() + "/idle.ZUS";
    realtest::Process later;
    ASSERT_TRUE(later.start({ZULTRA_PROGRAM, "/s", log}, config_.file("later.txt")));
    EXPECT_EQ(later.waitExit(10s), 0) << realtest::readFile(config_.file("later.txt"));
    EXPECT_TRUE(waitForWindow("Zultra Score Log - " + log, 10s)) << "the running copy's log window";
    for (const int fd : idle)
        ::close(fd);
}

// A running copy that does not answer (stopped) is taken for gone after 2 s: the later start
// says so and ends, and the copy, once it goes on, does not open what it was too late for.
TEST_F(TwoCopies, ACopyThatDoesNotAnswerIsTakenForGone) {
    ASSERT_EQ(::kill(first_.pid(), SIGSTOP), 0);
    const std::string late = elsewhere_.path() + "/late.ZUS";
    const auto start = std::chrono::steady_clock::now();
    realtest::Process later;
    ASSERT_TRUE(later.start({ZULTRA_PROGRAM, "/s", late}, config_.file("later.txt")));
    EXPECT_EQ(answerBoxesUntilEnd(later), 0) << realtest::readFile(config_.file("later.txt"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s) << "it waited for an answer";
    ASSERT_EQ(::kill(first_.pid(), SIGCONT), 0);
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(std::filesystem::exists(late));
    EXPECT_EQ(position(stacking(), "Zultra Score Log - " + late), -1);
}

}  // namespace
