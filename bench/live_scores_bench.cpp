// The live scores on the real program (Qt backend offscreen, real MIDI devices, the real local
// server on a free port):
//  - requests per second for one value over one keep-alive connection;
//  - the time from a session's end (its counters final, the advise about to be posted) until
//    the event reaches a client's open stream.
// The program runs its messages on the main thread, as it always does; the benchmarks are the
// clients, on a thread of their own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    livetest::LiveProgram program;
    if (program.started != 1 || live::ddeInstance == 0)
        return 1;
    port = program.port;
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
