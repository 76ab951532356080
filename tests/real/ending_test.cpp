// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program ended from outside during a question: by a termination signal, or by its X
// server going away. Either way it must end like a close: the sounding note is switched off at
// the peer, nothing is saved, and the exit status is 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "real/jack_server.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

// The client name passed to jack_midi_dump below, then the name of its port. The same text goes to
// the program as its first argument, so a change to one must be made to the other.
const char* const kDumpPort = "dump:input";

enum class Ending { Term, Int, Hup, DisplayGone };

struct Case {
    const char* name;
    Ending ending;
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Used only in failure texts: "9c 3c 64" and "8c 3c 64" give "9c 3c 64 | 8c 3c 64", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages)
        text += (text.empty() ? "" : " | ") + m;
    return text;
}

// The condition is tested before the clock, so it runs at least once, and one that holds on the
// last poll counts even if the time is up.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class Ended : public ::testing::TestWithParam<Case> {};

TEST_P(Ended, DuringAQuestionSwitchesTheNoteOffSavesNothingAndExitsWithZero) {
    testsupport::TempDir config;
    testsupport::TempDir runtime;
    const std::string ini = config.path() + "/zultra/ZULTRA.INI";
    std::filesystem::create_directories(config.path() + "/zultra");
    const std::string defaults = "[Zultra]\nuc=1\n";
    realtest::writeFile(ini, defaults);

    realtest::JackServer server;
    ASSERT_TRUE(server.start()) << "jackd -d dummy did not start";
    realtest::Process dump;
    ASSERT_TRUE(dump.start({"jack_midi_dump", "dump"}, config.file("dump.txt")));
    // A MIDI In port, so that start-up has nothing to tell.
    realtest::Process seq;
    ASSERT_TRUE(seq.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}));
    ASSERT_TRUE(server.waitForPort(kDumpPort, 5s));
    ASSERT_TRUE(server.waitForPort("seq:out", 5s));

    realtest::Process xvfb;
    std::string display;
    // Only this case needs an X server that can be taken away. In the others the display stays
    // empty, which selects Qt's offscreen platform below.
    if (GetParam().ending == Ending::DisplayGone) {
        display = realtest::startXvfb(xvfb, config.file("xvfb.txt"));
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    }
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb", 1);
    if (!display.empty())
        ::setenv("DISPLAY", display.c_str(), 1);
    realtest::Process program;
    ASSERT_TRUE(program.start({ZULTRA_ENDING_CHILD, kDumpPort}, config.file("program.txt")));

    // Reads the whole dump file afresh on each call, so every poll sees all that the peer has
    // written so far.
    auto dumped = [&] {
        return realtest::dumpedMessages(realtest::readFile(config.file("dump.txt")));
    };
    ASSERT_TRUE(waitFor(
        [&] {
            // Status 9c is a note-on on channel 12, counted from zero. It must be the last
            // message: a note-off after it would mean that the note had already ended, and the
            // ending would have nothing to switch off.
            const std::vector<std::string> seen = dumped();
            return !seen.empty() && seen.back().compare(0, 2, "9c") == 0;
        },
        30s))
        << "no question sounded; the peer saw: " << joined(dumped())
        << "; the program said: " << realtest::readFile(config.file("program.txt"));

    switch (GetParam().ending) {
        case Ending::Term:
            ASSERT_TRUE(program.signal(SIGTERM));
            break;
        case Ending::Int:
            ASSERT_TRUE(program.signal(SIGINT));
            break;
        case Ending::Hup:
            ASSERT_TRUE(program.signal(SIGHUP));
            break;
        case Ending::DisplayGone:
            xvfb.stop();
            break;
    }
    EXPECT_EQ(program.waitExit(15s), 0) << realtest::readFile(config.file("program.txt"));
    // The peer may write the last note-off to its file a little after the program has gone. The
    // result is dropped because the next line makes the same check and reports what was seen.
    waitFor([&] { return realtest::notesBalanced(dumped()); }, 2s);
    EXPECT_TRUE(realtest::notesBalanced(dumped())) << "a note still sounds: " << joined(dumped());
    EXPECT_EQ(realtest::readFile(ini), defaults) << "the defaults file was written";
    ::unsetenv("DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(Real, Ended,
                         ::testing::Values(Case{"SIGTERM", Ending::Term},
                                           Case{"SIGINT", Ending::Int}, Case{"SIGHUP", Ending::Hup},
                                           Case{"DisplayGone", Ending::DisplayGone}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
