// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated local server: requests come from the test and go to the handler at once, as
// the real server's thread would take them, and their answers and stream data are kept for the
// test to read.
#include <map>
#include <memory>

#include <algorithm>
#include <utility>

#include "platform/sim/sim.h"
#include "platform/sim/sim_http.h"

namespace platform::sim {
namespace {

// Plays a local server without sockets: httpGet calls the installed handler directly and copies
// its answer into the result. Each request gets an entry in exchanges, which stays only when the
// answer is a stream; data sent to it then gathers there until takeStreamData collects it. At most
// one server listens at a time, and requests made while none does return an empty result with
// status 0. Closing the server or the stream ends the exchange, after which sends to it are
// refused.
struct SimExchange {
    bool answered = false;
    HttpAnswer answer;
    bool ended = false;
    std::string received;
};

class SimHttpBackend final : public HttpBackend {
  public:
    HttpOpenResult open(HttpServer& server, int port, const HttpLimits& limits,
                        HttpHandler handler) override {
        server = 0;
        if (failNext != HttpOpenResult::Ok) {
            const HttpOpenResult result = failNext;
            // The scripted failure is used up by one opening; the next is judged normally.
            failNext = HttpOpenResult::Ok;
            return result;
        }
        // A second opening is refused whatever its port while a server listens, since there is one
        // slot for the handler.
        if (listening != 0 || std::find(taken.begin(), taken.end(), port) != taken.end())
            return HttpOpenResult::PortInUse;
        listening = ++lastServer;
        listeningPort = port;
        this->limits = limits;
        this->handler = std::move(handler);
        server = listening;
        return HttpOpenResult::Ok;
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
        // A handle from an earlier opening does nothing, so a late close cannot stop the server
        // that listens now.
        if (server != listening || listening == 0)
            return;
        listening = 0;
        listeningPort = 0;
        handler = nullptr;
        // Entries are ended, not erased, so data received before the close can still be taken.
        for (auto& entry : exchanges)
            entry.second.ended = true;
    }

    // An exchange may be sent to from the moment the handler has it, as on the real server.
    SimExchange* openStream(HttpExchange stream) {
        auto it = exchanges.find(stream);
        // While the handler still runs, answered is false and the exchange counts as open;
        // afterwards only a stream answer keeps it so.
        if (it == exchanges.end() || (it->second.answered && !it->second.answer.stream) ||
            it->second.ended)
            return nullptr;
        return &it->second;
    }

    HttpOpenResult failNext = HttpOpenResult::Ok;
    std::vector<int> taken;  // held by other programs
    HttpServer listening = 0;
    HttpServer lastServer = 0;
    int listeningPort = 0;
    HttpLimits limits;
    HttpHandler handler;
    HttpExchange lastExchange = 0;
    std::map<HttpExchange, SimExchange> exchanges;
};

std::unique_ptr<SimHttpBackend>& current() {
    static std::unique_ptr<SimHttpBackend> backend;
    return backend;
}

SimHttpBackend& server() {
    // Only this part is reset here, so touching the server first does not clear the other
    // simulated parts.
    if (!current())
        resetHttp();
    return *current();
}

}  // namespace

void resetHttp() {
    auto fresh = std::make_unique<SimHttpBackend>();
    // The new backend is installed before the old one is destroyed by the assignment below.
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
    // Stored before the handler runs, so that the handler can already send under this id.
    // References into a map survive other insertions.
    SimExchange& exchange = s.exchanges[id];
    exchange.answer = s.handler(HttpRequest{method, target, headers}, id);
    exchange.answered = true;
    const HttpAnswer& answer = exchange.answer;
    result.status = answer.status;
    result.contentType = answer.contentType;
    result.body = method == "HEAD" ? std::string() : answer.body;
    result.headers = answer.headers;
    result.stream = answer.stream;
    result.exchange = id;
    if (answer.stream && method != "HEAD") {
        // With an answer body of "a" and "b" sent by the handler, the result holds "ab". Clearing
        // leaves takeStreamData only what comes later.
        result.body += exchange.received;  // what was sent while the handler ran
        exchange.received.clear();
    } else {
        // Erased last, because answer refers into this entry. A HEAD request for a stream ends
        // here too: its result still says stream, but sends to its id are refused.
        s.exchanges.erase(id);
    }
    return result;
}

std::string takeStreamData(HttpExchange stream) {
    auto it = server().exchanges.find(stream);
    if (it == server().exchanges.end())
        return "";
    std::string data;
    // Swapping empties the store in the same step, so no piece is returned twice; the entry itself
    // stays for further data.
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

void takeHttpPorts(const std::vector<int>& ports) {
    // Replaces the whole list and is looked at only when a server opens, so one already listening
    // keeps its port.
    server().taken = ports;
}

}  // namespace platform::sim
