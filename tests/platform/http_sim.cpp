// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// http_test.cpp on the simulated server.
#include "http_client.h"
#include "platform/sim/sim.h"

namespace httptest {

void installServerBackend() {
    platform::sim::reset();
}
void removeServerBackend() {}
int serverPort() {
    return 8080;  // simulated: nothing is bound
}

// The port plays no part, and httpGet returns the finished answer, so there is nothing to wait
// for.
Reply request(int, const std::string& method, const std::string& path,
              const std::vector<platform::HttpHeader>& headers) {
    const platform::sim::HttpResult r = platform::sim::httpGet(method, path, headers);
    return Reply{r.status, r.contentType, r.body};
}

struct Stream::Impl {
    platform::HttpExchange exchange = 0;
    std::string received;
};

Stream::Stream(int, const std::string& path) : impl_(new Impl) {
    // The answer's body already holds the first events; takeStreamData is used only for what is
    // sent later.
    const platform::sim::HttpResult r =
        platform::sim::httpGet("GET", path, {{"Accept", "text/event-stream"}});
    impl_->exchange = r.exchange;
    impl_->received = r.body;
}
Stream::~Stream() {
    delete impl_;
}
// Ignores the text: one pump, then whatever is there is added. Like the socket client, it returns
// everything since the stream began.
std::string Stream::waitFor(const std::string&) {
    platform::sim::pump();
    impl_->received += platform::sim::takeStreamData(impl_->exchange);
    return impl_->received;
}
bool Stream::ended() {
    // Asks the program's side for the state, as there is no connection to watch.
    return !platform::httpStreamOpen(impl_->exchange);
}

}  // namespace httptest
