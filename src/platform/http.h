// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small local request and stream server: the transport of the live scores. Requests are
// answered on the server's own thread by a handler that reads only data of its own (a snapshot
// that the program publishes), so that no client, however busy, makes the program's thread wait
// or queue work. An answer marked as a stream keeps its connection open, and httpStreamSend adds
// to it later, from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using HttpServer = std::uint32_t;    // 0: none
using HttpExchange = std::uint32_t;  // one request, and the stream its answer may open; 0: none

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method;  // as sent, "GET", "HEAD", ...
    std::string target;  // the path, percent-decoded, without the query
    std::vector<HttpHeader> headers;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;  // for a stream: what is sent at once
    std::vector<HttpHeader> headers;
    bool stream = false;
};

// What one local client may hold. Event streams have places of their own, so that held streams
// never take the places of plain requests.
struct HttpLimits {
    int connections = 64;  // open connections that are not streams, all clients together
    int perAddress = 16;   // of those, from one client address; the oldest idle one makes room
    int streams = 32;
};

// Called on the server's thread, never on the program's; it must not block. `exchange` names
// the stream that a stream answer opens.
using HttpHandler = std::function<HttpAnswer(const HttpRequest& request, HttpExchange exchange)>;

enum class HttpOpenResult { Ok, PortInUse, Failed };

// Listens on the loopback interface only. The server itself answers what never reaches the
// handler: malformed requests (400, and an HTTP/1.1 request without Host), headers that do not
// arrive whole within 2 s (408) or within 8 KB (431), and connections beyond the limits (503).
[[nodiscard]] HttpOpenResult httpServerOpen(HttpServer& server, int port, const HttpLimits& limits,
                                            HttpHandler handler);
// Queues data on an open stream, from any thread; false when the stream has ended (the client
// went away, or the server closed).
[[nodiscard]] bool httpStreamSend(HttpExchange stream, const std::string& data);
[[nodiscard]] bool httpStreamOpen(HttpExchange stream);
// Stops listening and ends every connection; the handler is not called again once it returns.
void httpServerClose(HttpServer server);

// A HEAD request is answered as a GET without its body, by the backend.
class HttpBackend {
  public:
    virtual ~HttpBackend() = default;
    virtual HttpOpenResult open(HttpServer& server, int port, const HttpLimits& limits,
                                HttpHandler handler) = 0;
    virtual bool streamSend(HttpExchange stream, const std::string& data) = 0;
    virtual bool streamOpen(HttpExchange stream) = 0;
    virtual void close(HttpServer server) = 0;
};

// The backend stays owned by the caller; nullptr leaves a system without a server.
void installHttpBackend(HttpBackend* backend);

}  // namespace platform
