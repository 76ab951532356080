// The simulated local server: requests come from the test, are posted to the server's window
// like the real server's, and their answers and stream data are kept for the test to read.
#include <map>
#include <memory>

#include "platform/sim/sim.h"
#include "platform/sim/sim_http.h"
#include "platform/window.h"

namespace platform::sim {
namespace {

struct SimExchange {
    HttpRequest request;
    bool answered = false;
    HttpAnswer answer;
    bool ended = false;
    std::string received;
};

class SimHttpBackend final : public HttpBackend {
  public:
    HttpOpenResult open(HttpServer& server, int port, int maxConnections,
                        Hwnd callbackWindow) override {
        server = 0;
        if (failNext != HttpOpenResult::Ok) {
            const HttpOpenResult result = failNext;
            failNext = HttpOpenResult::Ok;
            return result;
        }
        if (listening != 0)
            return HttpOpenResult::PortInUse;
        listening = ++lastServer;
        listeningPort = port;
        limit = maxConnections;
        window = callbackWindow;
        server = listening;
        return HttpOpenResult::Ok;
    }
    bool request(HttpExchange exchange, HttpRequest& request) override {
        auto it = exchanges.find(exchange);
        if (it == exchanges.end() || it->second.answered)
            return false;
        request = it->second.request;
        return true;
    }
    void answer(HttpExchange exchange, const HttpAnswer& answer) override {
        auto it = exchanges.find(exchange);
        if (it == exchanges.end() || it->second.answered)
            return;
        it->second.answered = true;
        it->second.answer = answer;
    }
    bool streamSend(HttpExchange stream, const std::string& data) override {
        SimExchange* s = openStream(stream);
        if (!s)
            return false;
        s->received += data;
        return true;
    }
    bool streamOpen(HttpExchange stream) override { return openStream(stream) != nullptr; }
    void close(HttpServer server) override {
        if (server != listening || listening == 0)
            return;
        listening = 0;
        listeningPort = 0;
        for (auto& entry : exchanges)
            entry.second.ended = true;
    }

    SimExchange* openStream(HttpExchange stream) {
        auto it = exchanges.find(stream);
        if (it == exchanges.end() || !it->second.answered || !it->second.answer.stream ||
            it->second.ended)
            return nullptr;
        return &it->second;
    }

    HttpOpenResult failNext = HttpOpenResult::Ok;
    HttpServer listening = 0;
    HttpServer lastServer = 0;
    int listeningPort = 0;
    int limit = 0;
    Hwnd window = 0;
    HttpExchange lastExchange = 0;
    std::map<HttpExchange, SimExchange> exchanges;
};

std::unique_ptr<SimHttpBackend>& current() {
    static std::unique_ptr<SimHttpBackend> backend;
    return backend;
}

SimHttpBackend& server() {
    if (!current())
        resetHttp();
    return *current();
}

}  // namespace

void resetHttp() {
    auto fresh = std::make_unique<SimHttpBackend>();
    installHttpBackend(fresh.get());
    current() = std::move(fresh);
}

HttpResult httpGet(const std::string& method, const std::string& target,
                   const std::vector<HttpHeader>& headers) {
    SimHttpBackend& s = server();
    HttpResult result;
    if (s.listening == 0)
        return result;
    const HttpExchange id = ++s.lastExchange;
    SimExchange& exchange = s.exchanges[id];
    exchange.request = HttpRequest{method, target, headers};
    postMessageFromAnyThread(s.window, WM_HTTP_REQUEST, id, 0);
    pump();
    if (!exchange.answered) {
        s.exchanges.erase(id);
        return result;
    }
    const HttpAnswer& answer = exchange.answer;
    result.status = answer.status;
    result.contentType = answer.contentType;
    result.body = method == "HEAD" ? std::string() : answer.body;
    result.headers = answer.headers;
    result.stream = answer.stream;
    result.exchange = id;
    if (!answer.stream)
        s.exchanges.erase(id);
    return result;
}

std::string takeStreamData(HttpExchange stream) {
    auto it = server().exchanges.find(stream);
    if (it == server().exchanges.end())
        return "";
    std::string data;
    data.swap(it->second.received);
    return data;
}

void closeStream(HttpExchange stream) {
    auto it = server().exchanges.find(stream);
    if (it != server().exchanges.end())
        it->second.ended = true;
}

bool httpListening() {
    return server().listening != 0;
}

int httpPort() {
    return server().listeningPort;
}

void failNextHttpOpen(HttpOpenResult result) {
    server().failNext = result;
}

}  // namespace platform::sim
