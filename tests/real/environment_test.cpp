// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's binary started as a user starts it, to its main window and its end, with a
// library preloaded that records every write to the environment and every thread started
// (env_write_shim.cpp). setenv() while another thread reads the environment can crash the
// reader, so no write may come once a thread runs: the program writes what it and its sound
// libraries need before its first thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "real/jack_server.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

struct StartCase {
    const char* label;
    const char* startupId;  // DESKTOP_STARTUP_ID, as a launcher with startup notice sets it
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

bool mainWindowShown() {
    return std::system("xdotool search --onlyvisible --name '^Zultra - UNTITLED$' >/dev/null") == 0;
}

// The recorded writes that came while a thread ran, but for Qt's own removal of the launcher's
// DESKTOP_STARTUP_ID in QApplication's constructor while its X event reader, which reads no
// environment, is the only thread.
std::vector<std::string> racingWrites(const std::string& log) {
    std::vector<std::string> found;
    bool onlyQtReader = true;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("thread ", 0) == 0) {
            // The reader is started from QXcbConnection's constructor (mangled names).
            onlyQtReader = onlyQtReader && line.find("QXcbConnectionC") != std::string::npos;
            continue;
        }
        if (line.find(" threads=0 ") != std::string::npos)
            continue;
        if (onlyQtReader && line.rfind("unsetenv DESKTOP_STARTUP_ID ", 0) == 0)
            continue;
        found.push_back(line);
    }
    return found;
}

class EnvironmentWrites : public ::testing::TestWithParam<StartCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.start()) << "jackd -d dummy did not start";
        ASSERT_TRUE(seq_.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}));
        ASSERT_TRUE(server_.waitForPort("seq:out", 5s));
        display_ = realtest::startXvfb(xvfb_, user_.file("xvfb.txt"));
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        for (const char* dir : {"home", "config/zultra", "data", "runtime"})
            std::filesystem::create_directories(user_.file(dir));
        std::filesystem::permissions(user_.file("runtime"), std::filesystem::perms::owner_all);
        // No audio driver named: the synthesiser tries them in the program's order, PulseAudio's
        // (which has no server here) before JACK's.
        realtest::writeFile(user_.file("config/zultra/ZULTRA.INI"),
                            "[Zultra]\nuc=1\n[Live Scores]\nPort=0\n");
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("HOME", user_.file("home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", user_.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", user_.file("data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", user_.file("runtime").c_str(), 1);
        ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        ::setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (GetParam().startupId)
            ::setenv("DESKTOP_STARTUP_ID", GetParam().startupId, 1);
        ::setenv("ZULTRA_ENV_LOG", user_.file("env.log").c_str(), 1);
        // The sanitizers' runtime wants to come first among the libraries; the shim needs none.
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        ::setenv("LD_PRELOAD", ZULTRA_ENV_SHIM, 1);
    }
    void TearDown() override {
        for (const char* name : {"LD_PRELOAD", "ZULTRA_ENV_LOG", "DESKTOP_STARTUP_ID", "DISPLAY",
                                 "ASAN_OPTIONS", "PULSE_SERVER", "ALSA_CONFIG_PATH"})
            ::unsetenv(name);
    }

    testsupport::TempDir user_;
    realtest::JackServer server_;
    realtest::Process seq_;
    realtest::Process xvfb_;
    std::string display_;
};

TEST_P(EnvironmentWrites, NoneOnceAThreadRuns) {
    realtest::Process program;
    ASSERT_TRUE(program.start({ZULTRA_PROGRAM}, user_.file("out.txt")));
    ::unsetenv("LD_PRELOAD");  // the test's own tools go without it
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!mainWindowShown() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(mainWindowShown()) << realtest::readFile(user_.file("out.txt"));
    // The synthesiser's font and driver come in after the first paint.
    const auto opened = std::chrono::steady_clock::now() + 10s;
    while (server_.ports("^Zultra:").size() < 2 && std::chrono::steady_clock::now() < opened)
        std::this_thread::sleep_for(50ms);
    ASSERT_GE(server_.ports("^Zultra:").size(), 2u) << "the synthesiser opened no JACK output";
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(program.signal(SIGTERM));
    EXPECT_EQ(program.waitExit(15s), 0) << realtest::readFile(user_.file("out.txt"));

    const std::string log = realtest::readFile(user_.file("env.log"));
    ASSERT_NE(log.find("thread "), std::string::npos) << "the shim saw no thread start:\n" << log;
    // The program's own writes are recorded, before its threads.
    EXPECT_NE(log.find("setenv JACK_NO_START_SERVER thread=main threads=0"), std::string::npos)
        << log;
    std::string racing;
    for (const std::string& line : racingWrites(log))
        racing += line + "\n";
    EXPECT_TRUE(racing.empty()) << "written while threads ran:\n" << racing;
}

INSTANTIATE_TEST_SUITE_P(Starts, EnvironmentWrites,
                         ::testing::Values(StartCase{"FromATerminal", nullptr},
                                           StartCase{"FromALauncher", "zultra-test_TIME0"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
