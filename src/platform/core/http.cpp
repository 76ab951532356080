// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The local server functions, forwarded to the installed server backend.
#include "platform/http.h"

#include <utility>

namespace platform {
namespace {
// One slot shared by the calls below: null until a backend is installed, and returned by reference
// so that installHttpBackend can assign to it.
HttpBackend*& installed() {
    static HttpBackend* backend = nullptr;
    return backend;
}
}  // namespace

// The pointer is kept but not owned, so the backend must outlive its use here. Installing null
// makes later opens return Failed and sends return false.
void installHttpBackend(HttpBackend* backend) {
    installed() = backend;
}

HttpOpenResult httpServerOpen(HttpServer& server, int port, const HttpLimits& limits,
                              HttpHandler handler) {
    // Cleared first, so that the caller holds no old handle when nothing is installed.
    server = 0;
    return installed() ? installed()->open(server, port, limits, std::move(handler))
                       : HttpOpenResult::Failed;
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
