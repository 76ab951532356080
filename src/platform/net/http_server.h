// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real local server: HTTP/1.1 on the loopback interface, parsed by Boost.Beast, on one Asio
// event loop thread per server. The connection rules are this program's own, so that a slow,
// idle or hostile client holds a bounded share of the server and never the program: a request
// head must come whole within 2 s and 8 KB, an idle keep-alive connection ends after 5 s, and
// when the places are full the connection idle the longest makes room. Every local client comes
// from the same address, so the places are shared by all clients alike (HttpLimits::perAddress
// is not used), and the loop accepts only a few new clients on each turn so that a client that
// reconnects at once never starves those already in.
#pragma once

#include <chrono>
#include <memory>

#include "platform/http.h"

namespace platform::net {

class NetHttpBackend : public HttpBackend {
  public:
    NetHttpBackend();
    // Closes every server still open.
    ~NetHttpBackend() override;
    NetHttpBackend(const NetHttpBackend&) = delete;
    NetHttpBackend& operator=(const NetHttpBackend&) = delete;

    // Port 0 takes any free port; listeningPort tells which.
    HttpOpenResult open(HttpServer& server, int port, const HttpLimits& limits,
                        HttpHandler handler) override;
    bool streamSend(HttpExchange stream, const std::string& data) override;
    bool streamOpen(HttpExchange stream) override;
    void close(HttpServer server) override;

    int listeningPort(HttpServer server) const;
    // Serves a connected socket (one end of a socketpair, say) like an accepted one; the server
    // owns the descriptor from here on. False when the server is not open.
    bool adopt(HttpServer server, int socket);
    // Moves the server's clock on by `time` and runs its timers, and returns once they ran: the
    // deadlines of heads, idle connections, lingering closes and stream heartbeats, without
    // waiting for them (the fuzz target's way to reach them).
    void passTime(HttpServer server, std::chrono::milliseconds time);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
