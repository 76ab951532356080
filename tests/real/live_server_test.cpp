// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live scores on the real server, read by curl and by raw connections: values, refusals,
// an event stream across a session, the connection limit and a port that is taken.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "exercise/session.h"
#include "live/live_server.h"
#include "real/live_support.h"
#include "score/counters.h"
#include "support/temp_dir.h"

namespace {

using livetest::LiveProgram;
using livetest::runCommand;

// Starts a LiveProgram in each test and checks what its live score server answers over HTTP. Tests
// write score::counters or run a session, then read the result as a client would. This helper has
// curl append the status and content type to the body, so one string comparison covers all three.
// Tests needing an unfinished request, a connection kept open or bytes that are not HTTP use raw
// sockets instead, and put the blocking reads that await an answer inside whilePumping, so that
// the program goes on working meanwhile.
std::string curl(const LiveProgram& program, const std::string& options, const std::string& path) {
    return runCommand("curl -s --max-time 10 -w ' %{http_code} %{content_type}' " + options + " '" +
                      program.url(path) + "'");
}

TEST(RealLiveServer, CurlReadsTheValuesAndIsRefusedWhereItShould) {
    LiveProgram program;
    ASSERT_EQ(program.started, 1);
    ASSERT_NE(live::liveServer, 0u);
    // Index 2 is what the MELODY paths read: 20 comes back as NOTES, 15 as HITS, 4 as RETRY, and
    // the last three as TIME, 1 * 3600 + 2 * 60 + 3 = 3723. The MELODIC paths stay at 0, which
    // shows that the exercises are kept apart.
    score::counters[2] = score::ScoreCounters{20, 15, 4, 2, 1, 2, 3};
    // The counters were written directly, with no session end to publish them, so the test does it
    // before the first request.
    live::publishScores();
    // Holds only the port; the cases put the host name in front of it.
    const std::string host = std::to_string(program.port);
    struct Case {
        std::string options;
        std::string path;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", "/Zultra/MELODY/TIME", "3723\r\n 200 text/plain; charset=us-ascii"},
        {"", "/zultra/melody/score", "69\r\n 200 text/plain; charset=us-ascii"},
        {"", "/Zultra/MELODIC/HITS", "0\r\n 200 text/plain; charset=us-ascii"},
        {"-H 'Host: localhost:" + host + "'", "/Zultra/CHORDS4/NOTES",
         "0\r\n 200 text/plain; charset=us-ascii"},
        {"-H 'Host: [::1]:" + host + "'", "/Zultra/MELODY/RETRY",
         "4\r\n 200 text/plain; charset=us-ascii"},
        {"", "/Zultra/SYSTEM/SCORE", "Not Found\r\n 404 text/plain; charset=us-ascii"},
        {"", "/Zultra/MELODY/VALUE", "Not Found\r\n 404 text/plain; charset=us-ascii"},
        {"", "/Other/MELODY/TIME", "Not Found\r\n 404 text/plain; charset=us-ascii"},
        {"-X POST -d score=100", "/Zultra/MELODY/SCORE",
         "Method Not Allowed\r\n 405 text/plain; charset=us-ascii"},
        {"-X PUT -d x", "/Zultra/MELODY/SCORE",
         "Method Not Allowed\r\n 405 text/plain; charset=us-ascii"},
        {"-X DELETE", "/", "Method Not Allowed\r\n 405 text/plain; charset=us-ascii"},
        {"-X OPTIONS", "/Zultra/MELODY/TIME",
         "Method Not Allowed\r\n 405 text/plain; charset=us-ascii"},
        {"-X PATCH -d x", "/Zultra/MELODY/TIME",
         "Method Not Allowed\r\n 405 text/plain; charset=us-ascii"},
        {"-H 'Host: scores.example:" + host + "'", "/Zultra/MELODY/TIME",
         "Forbidden\r\n 403 text/plain; charset=us-ascii"},
        {"-H 'Host: 127.0.0.1'", "/", "Forbidden\r\n 403 text/plain; charset=us-ascii"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curl(program, c.options, c.path), c.expected) << c.options << " " << c.path;

    // HEAD: the headers of the GET, no body.
    const std::string head =
        runCommand("curl -sI --max-time 10 '" + program.url("/Zultra/MELODY/TIME") + "'");
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    // The length is that of the body a GET would get: the four digits of 3723 plus CR LF.
    EXPECT_NE(head.find("Content-Length: 6\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n");

    // Several requests over one connection.
    const std::string twice =
        runCommand("curl -s --max-time 10 '" + program.url("/Zultra/MELODY/NOTES") + "' '" +
                   program.url("/Zultra/MELODY/HITS") + "'");
    // No -w here, so the output is just the two bodies back to back, in the order of the URLs.
    EXPECT_EQ(twice, "20\r\n15\r\n");
}

TEST(RealLiveServer, EventStreamGetsTheValueAtASessionsEndAndNothingDuringIt) {
    // Held by pointer so that the program can be ended before the client thread is joined.
    auto program = std::make_unique<LiveProgram>();
    ASSERT_EQ(program->started, 1);
    testsupport::TempDir folder("stream");
    const std::string file = folder.file("events");
    // Taken here: the program goes away while the client still runs.
    const std::string url = program->url("/Zultra/MELODIC/NOTES");
    // std::system blocks until curl exits, hence the thread. -N makes curl write events out as
    // they arrive, which the file checks below depend on, and --max-time bounds the final join if
    // the stream never ends.
    std::thread client([file, url] {
        std::system(("curl -sN --max-time 30 -H 'Accept: text/event-stream' -o '" + file + "' '" +
                     url + "'")
                        .c_str());
    });
    // The first event carries the current value. Waiting for it also makes sure the client is
    // connected before the session starts.
    EXPECT_TRUE(windowtest::runUntil([&] { return realtest::readFile(file) == "data: 0\n\n"; }));

    program->startSession(0);
    ASSERT_NE(exercise::host.currentModule, nullptr);
    // The answers a user gives during the session.
    score::counters[0].notes = 5;
    score::counters[0].hits = 4;
    // The condition never holds, so this runs the full 1.5 seconds, time enough for an event sent
    // too early to reach the file.
    windowtest::runUntil([] { return false; }, 1500);
    EXPECT_EQ(realtest::readFile(file), "data: 0\n\n");

    program->endSession();
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    // The stream follows NOTES, so the change to hits adds no event of its own: just one more,
    // with 5.
    EXPECT_TRUE(windowtest::runUntil([&] {
        return realtest::readFile(file) == "data: 0\n\ndata: 5\n\n";
    })) << realtest::readFile(file);
    // The close of the program ends the stream, and with it the client.
    program.reset();
    // Must come after the reset: while the stream is open, curl returns only at its time limit.
    client.join();
}

TEST(RealLiveServer, OneAddressMayHoldEveryPlaceAndTheNextTakesTheOneIdleLongest) {
    LiveProgram program;
    ASSERT_EQ(program.started, 1);
    const std::string request =
        "GET /Zultra/MELODIC/SCORE HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(program.port) +
        "\r\n\r\n";
    // In order of connecting, so the front is the one idle longest and the back the most recent.
    std::vector<int> open;
    int answered = 0;
    // Every local client has the same address: one may take every place. Each connection asks
    // once and stays open, as a client that keeps its connection does.
    livetest::whilePumping([&] {
        for (int i = 0; i < live::kMaxConnections; ++i) {
            const int s = livetest::connectTo(program.port);
            // Stopping early leaves answered below the limit, and the check after the loop reports
            // it.
            if (s < 0)
                break;
            open.push_back(s);
            if (::send(s, request.data(), request.size(), 0) < 0)
                continue;
            char buffer[512];
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            if (n > 0 &&
                std::string(buffer, static_cast<std::size_t>(n)).rfind("HTTP/1.1 200", 0) == 0)
                ++answered;
        }
    });
    EXPECT_EQ(answered, live::kMaxConnections);
    windowtest::runUntil([] { return false; }, 200);
    // The next client is answered, and the oldest of the idle ones made room for it.
    EXPECT_EQ(curl(program, "", "/Zultra/MELODIC/SCORE"), "0\r\n 200 text/plain; charset=us-ascii");
    char byte = 0;
    // A result of 0 means the server closed the connection. It can be seen at once because the
    // answer was already read; leftover bytes would be returned first.
    EXPECT_EQ(::recv(open.front(), &byte, 1, 0), 0);
    EXPECT_EQ(::recv(open.back(), &byte, 1, MSG_DONTWAIT), -1);  // still open, nothing to read
    for (int s : open)
        ::close(s);
}

TEST(RealLiveServer, SlowAndMalformedClientsHoldOnlyTheirOwnConnections) {
    LiveProgram program;
    ASSERT_EQ(program.started, 1);
    const int slow = livetest::connectTo(program.port);
    // No line end and no blank line, so the server keeps waiting for the rest until the socket is
    // closed at the end of the test.
    const std::string half = "GET /Zultra/MELODIC/SC";
    ASSERT_GE(::send(slow, half.data(), half.size(), 0), 0);
    const int broken = livetest::connectTo(program.port);
    // The blank line completes the request, so the server has to judge it now rather than wait for
    // more.
    const std::string garbage = "\x01\x02 \xff nonsense\r\n\r\n";
    ASSERT_GE(::send(broken, garbage.data(), garbage.size(), 0), 0);
    std::string reply;
    livetest::whilePumping([&] {
        char buffer[256];
        const ssize_t n = ::recv(broken, buffer, sizeof buffer, 0);
        if (n > 0)
            reply.assign(buffer, static_cast<std::size_t>(n));
    });
    EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;

    // Meanwhile the program handles its messages and the other clients.
    bool handled = false;
    platform::WindowClass probe;
    probe.name = "LiveProbe";
    // The lambda captures nothing; the address of the flag travels in lParam. The flag therefore
    // has to outlive the message, and the test waits for it before destroying the window.
    probe.proc = [](platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                    platform::LParam lParam) -> platform::LResult {
        if (message == platform::WM_USER + 77)
            *reinterpret_cast<bool*>(lParam) = true;
        return platform::defWindowProc(hwnd, message, wParam, lParam);
    };
    EXPECT_TRUE(platform::registerClass(probe));
    const platform::Hwnd window = platform::createWindow("LiveProbe", "", 0, 0, 0, 10, 10, 0, 0);
    platform::postMessage(window, platform::WM_USER + 77, 0,
                          reinterpret_cast<platform::LParam>(&handled));
    // The half request is still pending here. A server that blocked on it would hold up the
    // message loop, and the flag would not be set within 500 ms.
    EXPECT_TRUE(windowtest::runUntil([&] { return handled; }, 500));
    platform::destroyWindow(window);
    EXPECT_EQ(curl(program, "", "/Zultra/MELODIC/SCORE"), "0\r\n 200 text/plain; charset=us-ascii");
    ::close(slow);
    ::close(broken);
}

TEST(RealLiveServer, PortInUseIsSaidOnceAndTriedAgainUntilTheProgramHasIt) {
    ::testing::internal::CaptureStderr();
    // The capture starts first because the notice is written while the program starts. With the
    // port held and no second argument, the server stays off, so liveServer is 0.
    auto program = std::make_unique<LiveProgram>(true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(program->started, 1);
    EXPECT_EQ(live::liveServer, 0u);
    const std::string line =
        "zultra: live scores are off: port " + std::to_string(program->port) + " is in use\n";
    const std::size_t at = said.find(line);
    EXPECT_NE(at, std::string::npos) << said;
    // Searching again from just past the first match finds a second notice if there is one.
    EXPECT_EQ(said.find(line, at + 1), std::string::npos);
    // The program goes on: a session starts and ends as ever.
    program->startSession(0);
    program->endSession();
    // Once the other program lets the port go, the next try gets it.
    program->releasePort();
    // One full retry interval plus a second to spare, as the port may be released just after a
    // failed try.
    EXPECT_TRUE(windowtest::runUntil([] { return live::liveServer != 0; },
                                     static_cast<int>(live::kRetryMilliseconds) + 1000));
    EXPECT_EQ(curl(*program, "", "/Zultra/MELODIC/NOTES"),
              "0\r\n 200 text/plain; charset=us-ascii");
}

// Another program holds the configured port: the next one answers, and the runtime folder's
// file tells other programs which, until the program ends.
TEST(RealLiveServer, APortHeldByAnotherProgramGivesWayToTheNextOne) {
    ::testing::internal::CaptureStderr();
    auto program = std::make_unique<LiveProgram>(true, 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(program->started, 1);
    ASSERT_NE(live::liveServer, 0u);
    const int port = live::livePort();
    // The held port counts as the first try, so the one found lies between port + 1 and port +
    // kPortTries - 1.
    EXPECT_GT(port, program->port);
    EXPECT_LT(port, program->port + live::kPortTries);
    EXPECT_NE(said.find("zultra: live scores are on port " + std::to_string(port)),
              std::string::npos)
        << said;
    const std::string file = program->runtimeFolder() + "/zultra/live-port";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, std::to_string(port) + "\n");
    // The URL is built by hand because the server's port is no longer the configured one in
    // program->port.
    EXPECT_EQ(runCommand("curl -s --max-time 10 'http://127.0.0.1:" + std::to_string(port) +
                         "/Zultra/MELODIC/NOTES'"),
              "0\r\n");
    // The program must be gone before the check, since the file is removed when it ends.
    program.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
