// The real local server: HTTP/1.1 on the loopback interface with cpp-httplib. The library's
// threads read and write the sockets; each request waits on its own thread until the program's
// thread answers it, so a slow or broken client holds a connection slot, never the program.
#pragma once

#include <memory>

#include "platform/http.h"

namespace platform::net {

class NetHttpBackend : public HttpBackend {
  public:
    NetHttpBackend();
    // Closes every server still open and waits for its connections to end.
    ~NetHttpBackend() override;
    NetHttpBackend(const NetHttpBackend&) = delete;
    NetHttpBackend& operator=(const NetHttpBackend&) = delete;

    HttpOpenResult open(HttpServer& server, int port, int maxConnections,
                        Hwnd callbackWindow) override;
    bool request(HttpExchange exchange, HttpRequest& request) override;
    void answer(HttpExchange exchange, const HttpAnswer& answer) override;
    bool streamSend(HttpExchange stream, const std::string& data) override;
    bool streamOpen(HttpExchange stream) override;
    void close(HttpServer server) override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
