// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live-score server on any bytes clients may send, and on what the input makes happen around
// them: the live scores start on their real port (so that a Host naming it is let through), and
// every request goes through the real server's parser and connection handling, then the
// program's routing and its handler. The answers must be well-formed HTTP.
//
// The input is a script of parts split by the two bytes FF FE. The first part goes to a client
// on a socketpair, as a seed file stands; each later part starts with what it does:
//   0 a new socketpair client, sent the rest;   1 1 to 72 clients accepted over TCP, each sent
//   the rest after its first byte (beyond the 64 places);   2 a score changes and is published
//   to the streams;   3 the server's clock moves on by 0.1 to 25.6 s (head deadlines, idle and
//   lingering connections, heartbeats);   4 the rest to the last client;   5 the last client
//   ends its side.
// At the end every client ends its side, and the server must close them all.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "live/live_server.h"
#include "platform/net/http_server.h"
#include "score/counters.h"

namespace {

// What the checks and the harness see of the server that the live scores open: the real one, on
// any free port (so that several copies of the target run at once), while the live scores take
// it for their own port.
class CheckingBackend : public platform::HttpBackend {
  public:
    platform::HttpOpenResult open(platform::HttpServer& server, int port,
                                  const platform::HttpLimits& limits,
                                  platform::HttpHandler handler) override {
        id = 0;
        const platform::HttpOpenResult result = net.open(
            server, 0, limits,
            [port, handler](const platform::HttpRequest& request, platform::HttpExchange exchange) {
                check(request, port);
                return handler(request, exchange);
            });
        id = server;
        tcpPort = net.listeningPort(server);
        return result;
    }
    bool streamSend(platform::HttpExchange stream, const std::string& data) override {
        return net.streamSend(stream, data);
    }
    bool streamOpen(platform::HttpExchange stream) override { return net.streamOpen(stream); }
    void close(platform::HttpServer server) override { net.close(server); }

    platform::net::NetHttpBackend net;
    platform::HttpServer id = 0;
    int tcpPort = 0;

  private:
    static void check(const platform::HttpRequest& request, int port) {
        const live::Route route =
            live::routeRequest(request.method, request.target, request.headers, port);
        // A value or a stream is only ever of a topic and an item that exist, and only a request
        // that was let through gets one.
        const bool answered = route.kind == live::Route::Value || route.kind == live::Route::Stream;
        if (answered && (route.status != 200 || route.topic < 0 || route.topic > 4 ||
                         route.item < 0 || route.item > 5))
            std::abort();
        if (route.kind == live::Route::Refused && route.status == 200)
            std::abort();
    }
};

CheckingBackend* serve() {
    static CheckingBackend* backend = [] {
        // A configuration of its own: the port is the default one, whatever the user set.
        char folder[] = "/tmp/zultra-fuzz-http-XXXXXX";
        if (!::mkdtemp(folder) || ::setenv("XDG_CONFIG_HOME", folder, 1) != 0)
            std::abort();
        auto* made = new CheckingBackend;
        platform::installHttpBackend(made);
        live::startLiveServer();
        if (made->id == 0 || made->tcpPort == 0)
            std::abort();
        return made;
    }();
    return backend;
}

struct Client {
    int socket = -1;
    std::string toSend;
    std::string reply;
    bool ending = false;  // its side ends once everything is sent
    bool shut = false;
    bool closed = false;
};

int connectTcp(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Sends what each client has to send and reads what came back, for up to `wait` without news.
void pump(std::vector<Client>& clients, std::chrono::milliseconds wait) {
    std::vector<pollfd> polls;
    std::vector<Client*> polled;
    for (Client& c : clients) {
        if (c.closed)
            continue;
        if (c.toSend.empty() && c.ending && !c.shut) {
            ::shutdown(c.socket, SHUT_WR);
            c.shut = true;
        }
        polls.push_back(
            {c.socket, static_cast<short>(POLLIN | (c.toSend.empty() ? 0 : POLLOUT)), 0});
        polled.push_back(&c);
    }
    if (polls.empty() || ::poll(polls.data(), polls.size(), static_cast<int>(wait.count())) <= 0)
        return;
    for (std::size_t i = 0; i < polls.size(); ++i) {
        Client& c = *polled[i];
        if (polls[i].revents & POLLOUT) {
            const ssize_t n =
                ::send(c.socket, c.toSend.data(), c.toSend.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                c.toSend.erase(0, static_cast<std::size_t>(n));
            else if (n < 0 && errno != EAGAIN)
                c.toSend.clear();
        }
        if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(c.socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                c.reply.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN)
                c.closed = true;
        }
    }
}

void addPair(CheckingBackend& backend, std::vector<Client>& clients, std::string bytes) {
    int pair[2];
    if (clients.size() >= 200 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return;
    if (!backend.net.adopt(backend.id, pair[0]))
        std::abort();
    Client c;
    c.socket = pair[1];
    c.toSend = std::move(bytes);
    clients.push_back(std::move(c));
}

void perform(CheckingBackend& backend, std::vector<Client>& clients, const std::string& part) {
    const auto op = static_cast<unsigned char>(part[0]) % 6;
    const std::string rest = part.substr(1);
    const unsigned first = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]);
    switch (op) {
        case 0:
            addPair(backend, clients, rest);
            break;
        case 1:
            for (unsigned i = 0; i < 1 + first % 72 && clients.size() < 200; ++i) {
                const int s = connectTcp(backend.tcpPort);
                if (s < 0)
                    continue;
                Client c;
                c.socket = s;
                c.toSend = rest.empty() ? rest : rest.substr(1);
                clients.push_back(std::move(c));
            }
            break;
        case 2: {
            // The classic drills: the fuzz target loads no drill files.
            const int topic = static_cast<int>(first % drills::kClassicDrillCount);
            score::counters[topic].notes = static_cast<std::int16_t>(first * 7);
            score::counters[topic].hits = static_cast<std::int16_t>(rest.size());
            live::postTopicAdvise(topic);
            break;
        }
        case 3:
            backend.net.passTime(backend.id, std::chrono::milliseconds(100 * (1 + first)));
            break;
        case 4:
            if (!clients.empty())
                clients.back().toSend += rest;
            break;
        case 5:
            if (!clients.empty())
                clients.back().ending = true;
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingBackend& backend = *serve();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<Client> clients;
    clients.reserve(200);
    std::size_t at = 0;
    bool firstPart = true;
    while (at <= input.size()) {
        std::size_t end = input.find("\xff\xfe", at);
        if (end == std::string::npos)
            end = input.size();
        const std::string part = input.substr(at, end - at);
        if (firstPart)
            addPair(backend, clients, part);
        else if (!part.empty())
            perform(backend, clients, part);
        firstPart = false;
        at = end + 2;
        pump(clients, std::chrono::milliseconds(1));
    }
    for (Client& c : clients)
        c.ending = true;
    // Twenty seconds without the server closing: a connection that the input could hold.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        bool open = false;
        for (const Client& c : clients)
            open = open || !c.closed;
        if (!open)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            std::abort();
        pump(clients, std::chrono::milliseconds(10));
    }
    // ZULTRA_FUZZ_SHOW=1 prints what each client got, for replaying an input by hand.
    static const bool show = std::getenv("ZULTRA_FUZZ_SHOW") != nullptr;
    for (const Client& c : clients) {
        if (show)
            std::fprintf(stderr, "--- client %d\n%s\n", c.socket, c.reply.c_str());
        ::close(c.socket);
        if (!c.reply.empty() && c.reply.rfind("HTTP/1.1 ", 0) != 0)
            std::abort();
    }
    return 0;
}
