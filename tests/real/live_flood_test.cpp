// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live scores under a flood from one address (every local client has the same one): 64
// keep-alive connections asking for a value as fast as they are answered, as `wrk -c64` does,
// while a plain curl asks once. The curl gets its answer, and the flood's answers are mostly
// values, not refusals.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "live/live_server.h"
#include "real/live_support.h"

namespace {

using livetest::LiveProgram;

struct FloodClient {
    int socket = -1;
    std::string in;
};

// Answers by status; a connection the server closed connects again and asks again.
class Flood {
  public:
    Flood(int port, int connections) : port_(port) {
        request_ = "GET /Zultra/MELODIC/SCORE HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                   "\r\n\r\n";
        clients_.resize(static_cast<std::size_t>(connections));
        thread_ = std::thread([this] { run(); });
    }
    ~Flood() {
        stop();
        for (FloodClient& c : clients_)
            if (c.socket >= 0)
                ::close(c.socket);
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    std::map<int, int> stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return statuses_;
    }

  private:
    void ask(FloodClient& c) {
        if (c.socket < 0) {
            c.socket = livetest::connectTo(port_);
            c.in.clear();
        }
        if (c.socket >= 0 && ::send(c.socket, request_.data(), request_.size(), MSG_NOSIGNAL) < 0) {
            ::close(c.socket);
            c.socket = -1;
        }
    }
    // Takes every whole answer off the input; false when the connection must be made again.
    bool take(FloodClient& c) {
        for (;;) {
            const std::size_t end = c.in.find("\r\n\r\n");
            if (end == std::string::npos)
                return true;
            const std::size_t at = c.in.find("Content-Length: ");
            if (c.in.rfind("HTTP/1.1 ", 0) != 0 || at == std::string::npos || at > end)
                return false;
            const std::size_t length = std::stoul(c.in.substr(at + 16));
            if (c.in.size() < end + 4 + length)
                return true;
            const int status = std::stoi(c.in.substr(9, 3));
            ++statuses_[status];
            const bool closing = c.in.substr(0, end).find("Connection: close") != std::string::npos;
            c.in.erase(0, end + 4 + length);
            if (closing)
                return false;
            ask(c);
        }
    }
    void run() {
        for (FloodClient& c : clients_)
            ask(c);
        while (!stop_) {
            std::vector<pollfd> polls;
            for (FloodClient& c : clients_) {
                if (c.socket < 0)
                    ask(c);
                polls.push_back({c.socket, POLLIN, 0});
            }
            if (::poll(polls.data(), polls.size(), 50) <= 0)
                continue;
            for (std::size_t i = 0; i < polls.size(); ++i) {
                FloodClient& c = clients_[i];
                if (polls[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[4096];
                const ssize_t n = ::recv(c.socket, buffer, sizeof buffer, 0);
                if (n > 0)
                    c.in.append(buffer, static_cast<std::size_t>(n));
                if (n <= 0 || !take(c)) {
                    ::close(c.socket);
                    c.socket = -1;
                }
            }
        }
    }

    int port_;
    std::string request_;
    std::vector<FloodClient> clients_;
    std::map<int, int> statuses_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(RealLiveFlood, OneAddressFloodingLeavesRoomForAPlainRequestAndGetsMostlyValues) {
    LiveProgram program;
    ASSERT_EQ(program.started, 1);
    Flood flood(program.port, live::kMaxConnections);
    windowtest::runUntil([] { return false; }, 1000);
    const std::string reply =
        livetest::runCommand("curl -s --max-time 10 -o /dev/null -w '%{http_code}' '" +
                             program.url("/Zultra/MELODIC/SCORE") + "'");
    windowtest::runUntil([] { return false; }, 1000);
    const std::map<int, int> statuses = flood.stop();
    EXPECT_EQ(reply, "200");
    int answers = 0;
    for (const auto& [status, count] : statuses)
        answers += count;
    const int values = statuses.count(200) ? statuses.at(200) : 0;
    EXPECT_GT(values, 0);
    EXPECT_GE(2 * values, answers) << answers - values << " of " << answers << " were refusals";
}

}  // namespace
