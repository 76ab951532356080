// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real local server: HTTP/1.1 on the loopback interface, one event loop thread per server
// over non-blocking sockets (epoll). Each connection is a small state machine with a bounded
// input and output, so that a slow, idle or hostile client holds a bounded share of the server
// and never the program: headers must come whole within 2 s and 8 KB, an idle keep-alive
// connection ends after 5 s, and an address beyond its share loses its oldest idle connection.
#pragma once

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
    // Serves a connected socket (one end of a socketpair, say) like an accepted one, as from
    // its own client address; the server owns the descriptor from here on. False when the
    // server is not open.
    bool adopt(HttpServer server, int socket);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
