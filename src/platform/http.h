// A small local request and stream server: the transport of the live scores. The program never
// waits on a client and a client's thread never calls the program: every request is posted to
// the callback window as WM_HTTP_REQUEST (wParam = exchange id) and waits, outside the program's
// thread, until the program answers it with httpAnswer. An answer marked as a stream keeps its
// connection open, and httpStreamSend adds to it later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

using HttpServer = std::uint32_t;    // 0: none
using HttpExchange = std::uint32_t;  // one request, and the stream its answer may open; 0: none

enum : unsigned { WM_HTTP_REQUEST = 0x03A0 };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method;  // as sent, "GET", "HEAD", ...
    std::string target;  // the path as sent, without the query
    std::vector<HttpHeader> headers;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType;
    std::string body;  // for a stream: what is sent at once
    std::vector<HttpHeader> headers;
    bool stream = false;
};

enum class HttpOpenResult { Ok, PortInUse, Failed };

// Listens on the loopback interface only. More than maxConnections open connections are answered
// 503 by the server itself, without a request reaching the program.
[[nodiscard]] HttpOpenResult httpServerOpen(HttpServer& server, int port, int maxConnections,
                                            Hwnd callbackWindow);
// The request of an exchange that waits for its answer; false when there is none (answered, or
// the client went away).
[[nodiscard]] bool httpRequest(HttpExchange exchange, HttpRequest& request);
void httpAnswer(HttpExchange exchange, const HttpAnswer& answer);
// Queues data on an open stream; false when the stream has ended (the client went away).
[[nodiscard]] bool httpStreamSend(HttpExchange stream, const std::string& data);
[[nodiscard]] bool httpStreamOpen(HttpExchange stream);
// Stops listening and ends every connection; requests still waiting get 503.
void httpServerClose(HttpServer server);

// A HEAD request is answered as a GET without its body, by the backend.
class HttpBackend {
  public:
    virtual ~HttpBackend() = default;
    virtual HttpOpenResult open(HttpServer& server, int port, int maxConnections,
                                Hwnd callbackWindow) = 0;
    virtual bool request(HttpExchange exchange, HttpRequest& request) = 0;
    virtual void answer(HttpExchange exchange, const HttpAnswer& answer) = 0;
    virtual bool streamSend(HttpExchange stream, const std::string& data) = 0;
    virtual bool streamOpen(HttpExchange stream) = 0;
    virtual void close(HttpServer server) = 0;
};

// The backend stays owned by the caller; nullptr leaves a system without a server.
void installHttpBackend(HttpBackend* backend);

}  // namespace platform
