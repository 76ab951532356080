// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live scores on the real program (Qt backend offscreen, real MIDI devices, the real local
// server on a free port):
//  - requests per second for one value over one keep-alive connection;
//  - the time from a session's end (its counters final, the advise about to be posted) until
//    the event reaches a client's open stream.
//  - with 64 keep-alive clients asking as fast as they can, the time a message posted to the
//    main window takes to be handled (what a menu click waits for), and the lateness of a 10 ms
//    timer.
// The program runs its messages on the main thread, as it always does; the benchmarks are the
// clients, on a thread of their own. `live_scores_bench --hold SECONDS` only runs the program
// with its server, and prints the port, for an outside client such as wrk (bench/live_wrk.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "live/live_server.h"
#include "real/live_support.h"
#include "score/counters.h"

namespace {

using Clock = std::chrono::steady_clock;

int port = 0;
std::atomic<std::int64_t> sessionEndedAt{0};

void recordSessionEnd(int topic) {
    sessionEndedAt = Clock::now().time_since_epoch().count();
    live::postTopicAdvise(topic);
}

// Reads one whole answer (headers and a Content-Length body) from a keep-alive connection.
bool readAnswer(int s, std::string& pending) {
    for (;;) {
        const std::size_t headerEnd = pending.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            const std::size_t length = pending.find("Content-Length: ");
            const std::size_t body =
                length == std::string::npos ? 0 : std::stoul(pending.substr(length + 16));
            if (pending.size() >= headerEnd + 4 + body) {
                pending.erase(0, headerEnd + 4 + body);
                return true;
            }
        }
        char buffer[4096];
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

void BM_ValueRequestKeepAlive(benchmark::State& state) {
    const int s = livetest::connectTo(port);
    const std::string request =
        "GET /Zultra/MELODIC/SCORE HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\n\r\n";
    std::string pending;
    for (auto _ : state) {
        if (::send(s, request.data(), request.size(), 0) < 0 || !readAnswer(s, pending)) {
            state.SkipWithError("the connection ended");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ::close(s);
}
BENCHMARK(BM_ValueRequestKeepAlive)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_SessionEndToEvent(benchmark::State& state) {
    const int s = livetest::connectTo(port);
    const std::string request =
        "GET /Zultra/MELODIC/NOTES HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nAccept: text/event-stream\r\n\r\n";
    ::send(s, request.data(), request.size(), 0);
    std::string received;
    auto events = [&] {
        std::size_t count = 0;
        for (std::size_t at = received.find("data: "); at != std::string::npos;
             at = received.find("data: ", at + 1))
            ++count;
        return count;
    };
    auto readUntil = [&](std::size_t count) {
        while (events() < count) {
            char buffer[1024];
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    };
    readUntil(1);
    std::size_t seen = 1;
    for (auto _ : state) {
        platform::postMessageFromAnyThread(shell::mainWindow, platform::WM_COMMAND,
                                           shell::kFirstExerciseButton, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::postMessageFromAnyThread(shell::mainWindow, platform::WM_COMMAND,
                                           shell::kEndButtonId, 0);
        if (!readUntil(++seen)) {
            state.SkipWithError("the stream ended");
            break;
        }
        const auto arrived = Clock::now().time_since_epoch().count();
        state.SetIterationTime(static_cast<double>(arrived - sessionEndedAt.load()) / 1e9);
    }
    ::close(s);
}
BENCHMARK(BM_SessionEndToEvent)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

constexpr unsigned kProbeMessage = platform::WM_USER + 79;
constexpr unsigned kProbeTimer = 9;
std::atomic<std::int64_t> probeHandledAt{0};
std::atomic<std::int64_t> timerLate{0};
std::atomic<std::int64_t> timerLast{0};
platform::Hwnd probeWindow = 0;

platform::LResult PROBEPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                            platform::LParam lParam) {
    const std::int64_t now = Clock::now().time_since_epoch().count();
    if (message == kProbeMessage) {
        probeHandledAt = now;
        return 0;
    }
    if (message == platform::WM_TIMER) {
        const std::int64_t last = timerLast.exchange(now);
        if (last != 0)
            timerLate = std::max<std::int64_t>(timerLate, now - last - 10000000);
        return 0;
    }
    return platform::defWindowProc(hwnd, message, wParam, lParam);
}

// 64 clients, each on a keep-alive connection of its own, asking again as soon as it has its
// answer; a refused one connects again.
struct Flood {
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::vector<std::thread> clients;
    Flood() {
        const std::string request =
            "GET /Zultra/MELODY/NOTES HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
            "\r\n\r\n";
        for (int i = 0; i < 64; ++i)
            clients.emplace_back([this, request] {
                while (!stop) {
                    const int s = livetest::connectTo(port);
                    if (s < 0)
                        continue;
                    char buffer[1024];
                    while (!stop && ::send(s, request.data(), request.size(), MSG_NOSIGNAL) > 0 &&
                           ::recv(s, buffer, sizeof buffer, 0) > 0)
                        ++answers;
                    ::close(s);
                }
            });
    }
    ~Flood() {
        stop = true;
        for (std::thread& t : clients)
            t.join();
    }
};

void BM_PostedMessageUnderFlood(benchmark::State& state) {
    Flood flood;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    timerLate = 0;
    timerLast = 0;
    for (auto _ : state) {
        probeHandledAt = 0;
        const auto posted = Clock::now();
        platform::postMessageFromAnyThread(probeWindow, kProbeMessage, 0, 0);
        while (probeHandledAt == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - posted).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    state.counters["answers_per_s"] =
        benchmark::Counter(static_cast<double>(flood.answers), benchmark::Counter::kIsRate);
    state.counters["timer_max_late_ms"] = static_cast<double>(timerLate) / 1e6;
}
BENCHMARK(BM_PostedMessageUnderFlood)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

}  // namespace

volatile std::sig_atomic_t terminated = 0;

int main(int argc, char** argv) {
    const int hold = argc == 3 && std::string(argv[1]) == "--hold" ? std::atoi(argv[2]) : 0;
    if (hold == 0)
        benchmark::Initialize(&argc, argv);
    livetest::LiveProgram program;
    if (program.started != 1 || live::liveServer == 0)
        return 1;
    port = program.port;
    if (hold > 0) {
        // A SIGTERM ends the hold as its time would: the program closes, and its folders go.
        std::signal(SIGTERM, [](int) { terminated = 1; });
        std::printf("%d\n", port);
        std::fflush(stdout);
        windowtest::runUntil([] { return terminated != 0; }, hold * 1000);
        return 0;
    }
    platform::WindowClass cls;
    cls.name = "BenchProbe";
    cls.proc = PROBEPROC;
    if (!platform::registerClass(cls))
        return 1;
    probeWindow = platform::createWindow("BenchProbe", "", 0, 0, 0, 10, 10, 0, 0);
    if (platform::setTimer(probeWindow, kProbeTimer, 10) == 0)
        return 1;
    score::topicChanged = recordSessionEnd;
    std::atomic<bool> done{false};
    std::thread clients([&] {
        benchmark::RunSpecifiedBenchmarks();
        done = true;
    });
    windowtest::runUntil([&] { return done.load(); }, 600000);
    clients.join();
    benchmark::Shutdown();
    return 0;
}
