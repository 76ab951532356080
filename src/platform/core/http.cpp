// The local server functions, forwarded to the installed server backend.
#include "platform/http.h"

namespace platform {
namespace {
HttpBackend*& installed() {
    static HttpBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installHttpBackend(HttpBackend* backend) {
    installed() = backend;
}

HttpOpenResult httpServerOpen(HttpServer& server, int port, int maxConnections,
                              Hwnd callbackWindow) {
    server = 0;
    return installed() ? installed()->open(server, port, maxConnections, callbackWindow)
                       : HttpOpenResult::Failed;
}

bool httpRequest(HttpExchange exchange, HttpRequest& request) {
    return installed() && installed()->request(exchange, request);
}

void httpAnswer(HttpExchange exchange, const HttpAnswer& answer) {
    if (installed())
        installed()->answer(exchange, answer);
}

bool httpStreamSend(HttpExchange stream, const std::string& data) {
    return installed() && installed()->streamSend(stream, data);
}

bool httpStreamOpen(HttpExchange stream) {
    return installed() && installed()->streamOpen(stream);
}

void httpServerClose(HttpServer server) {
    if (installed())
        installed()->close(server);
}

}  // namespace platform
