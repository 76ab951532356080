// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live-score server on any bytes a client may send: the input goes over a socketpair through
// the real server's request parser and connection handling, and every request that comes out of
// them reaches the program's routing and its handler. The answers must be well-formed HTTP.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "live/live_server.h"
#include "platform/net/http_server.h"

namespace {

constexpr int kPort = 47150;

platform::HttpAnswer checkedAnswer(const platform::HttpRequest& request,
                                   platform::HttpExchange exchange) {
    const live::Route route =
        live::routeRequest(request.method, request.target, request.headers, kPort);
    // A value or a stream is only ever of a topic and an item that exist, and only a request
    // that was let through gets one.
    const bool answered = route.kind == live::Route::Value || route.kind == live::Route::Stream;
    if (answered && (route.status != 200 || route.topic < 0 || route.topic > 4 || route.item < 0 ||
                     route.item > 5))
        std::abort();
    if (route.kind == live::Route::Refused && route.status == 200)
        std::abort();
    return live::DDECALLBACK(request, exchange);
}

struct Server {
    platform::net::NetHttpBackend backend;
    platform::HttpServer id = 0;
    Server() {
        if (backend.open(id, 0, platform::HttpLimits{}, checkedAnswer) !=
            platform::HttpOpenResult::Ok)
            std::abort();
    }
};

// Writes the input while reading what comes back, until the server closes.
std::string converse(int s, const std::uint8_t* data, std::size_t size) {
    std::string reply;
    std::size_t written = 0;
    bool shut = false;
    for (int rounds = 0; rounds < 2000; ++rounds) {
        if (written == size && !shut) {
            ::shutdown(s, SHUT_WR);
            shut = true;
        }
        pollfd p{s, static_cast<short>(POLLIN | (shut ? 0 : POLLOUT)), 0};
        if (::poll(&p, 1, 10) <= 0)
            continue;
        if (p.revents & POLLOUT) {
            const ssize_t n =
                ::send(s, data + written, size - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EAGAIN)
                written = size;
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(s, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN))
                return reply;
            if (n > 0)
                reply.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Twenty seconds without the server closing: a connection that the input could hold.
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Server server;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return 0;
    if (!server.backend.adopt(server.id, pair[0]))
        std::abort();
    const std::string reply = converse(pair[1], data, size);
    ::close(pair[1]);
    if (!reply.empty() && reply.rfind("HTTP/1.1 ", 0) != 0)
        std::abort();
    return 0;
}
