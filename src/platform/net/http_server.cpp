// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The servers, their loops and their places: accepting, making room, the timers, the streams
// fed from other threads, and the calls of the program's thread.
#include "platform/net/http_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/post.hpp>

#include <future>
#include <utility>
#include <vector>

#include "platform/net/http_loop.h"

namespace platform::net {

namespace {

// A refusal given to a client that gets no place: written at once if the socket takes it.
void refuseAtOnce(Socket& socket, int status, const char* text) {
    const std::string data = refusal(status, text);
    (void)::send(socket.native_handle(), data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

HttpExchange NetHttpBackend::Impl::newExchange(Listener* listener) {
    std::lock_guard<std::mutex> lock(mutex);
    HttpExchange id = ++lastExchange;
    if (id == 0)
        id = ++lastExchange;
    streams[id].listener = listener;
    return id;
}

void NetHttpBackend::Impl::endExchange(HttpExchange id) {
    std::lock_guard<std::mutex> lock(mutex);
    streams.erase(id);
}

void Listener::start() {
    acceptSome();
    scheduleSweep();
    thread = std::thread([this] { loop.run(); });
}

// A few at a time: the next wait goes behind the work that is ready, so that a client that
// reconnects at once can never keep the loop from the connections it admitted.
void Listener::acceptSome() {
    acceptor.async_wait(
        asio::ip::tcp::acceptor::wait_read, [this](const boost::system::error_code& error) {
            if (error || !acceptor.is_open())
                return;
            for (int i = 0; i < kAcceptsPerTurn; ++i) {
                Socket socket(loop);
                boost::system::error_code failed;
                acceptor.accept(socket, failed);
                if (failed)
                    break;
                int yes = 1;
                // Head and body go out in one write, but a stream's events are small and must not
                // wait for the acknowledgement of the one before.
                ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                add(std::move(socket));
            }
            acceptSome();
        });
}

void Listener::add(Socket&& socket) {
    if (!makeRoom()) {
        refuseAtOnce(socket, 503, "Too many connections\r\n");
        return;
    }
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    auto c = std::make_shared<Connection>(*this, std::move(socket));
    c->serial = ++serials;
    c->idleSince = c->lastProgress = now();
    connections[c->serial] = c;
    c->read();
}

// The connection that has waited longest for its client makes room: one that is closing, then
// the one idle the longest, then the one that has been sending its head the longest, each for
// more than a moment (a client's request may come in pieces, and one just let in has not sent
// it yet). When no place is free so, the busiest connection (the most answers) is told to close
// after the answer it is on, and the new client comes in meanwhile: a client holding every place
// with requests always in flight must not shut out the next. A stream is never taken.
bool Listener::makeRoom() {
    const Clock::time_point at = now();
    int open = 0;
    int retiring = 0;
    Connection* closing = nullptr;
    Connection* idle = nullptr;
    Connection* reading = nullptr;
    Connection* busiest = nullptr;
    for (const auto& entry : connections) {
        Connection& c = *entry.second;
        if (c.phase == Phase::Stream)
            continue;
        if (c.retiring && c.phase == Phase::Open) {
            ++retiring;
            continue;
        }
        ++open;
        if (c.phase == Phase::Closing) {
            closing = closing ? closing : &c;
            continue;
        }
        if (c.idle() && at - c.idleSince >= kEvictionGrace) {
            if (!idle || c.idleSince < idle->idleSince)
                idle = &c;
        } else if (c.readingHead() && at - c.headSince >= kEvictionGrace) {
            if (!reading || c.headSince < reading->headSince)
                reading = &c;
        }
        if (c.answers > 0 && (!busiest || c.answers > busiest->answers))
            busiest = &c;
    }
    if (open < limits.connections)
        return true;
    Connection* victim = closing ? closing : idle ? idle : reading;
    if (victim) {
        if (victim == reading)
            refuseAtOnce(victim->socket, 408, "Request Timeout\r\n");
        victim->close();
        return true;
    }
    if (!busiest || retiring >= kMaxRetiring)
        return false;
    busiest->retire();
    return true;
}

void Listener::feed(HttpExchange stream) {
    std::string data;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        auto it = impl->streams.find(stream);
        if (it == impl->streams.end())
            return;
        data.swap(it->second.pending);
    }
    auto it = streams.find(stream);
    if (it == streams.end() || data.empty())
        return;
    const std::shared_ptr<Connection> c = it->second;
    c->queue(data);
    if (c->out.size() > kMaxOutput)
        c->close();
}

void Listener::scheduleSweep() {
    sweep.expires_after(kTimerStep);
    sweep.async_wait([this](const boost::system::error_code& error) {
        if (error)
            return;
        checkTimers();
        scheduleSweep();
    });
}

void Listener::checkTimers() {
    const Clock::time_point at = now();
    std::vector<std::shared_ptr<Connection>> all;
    all.reserve(connections.size());
    for (const auto& entry : connections)
        all.push_back(entry.second);
    for (const std::shared_ptr<Connection>& c : all) {
        if (c->closed)
            continue;
        const bool pendingOut = c->pendingOut() > 0;
        switch (c->phase) {
            case Phase::Open:
                if (pendingOut) {
                    if (at - c->lastProgress > kWriteTimeout)
                        c->close();
                } else if (c->in.size() > 0) {
                    if (at - c->headSince > kHeadDeadline) {
                        c->refuse(408, "Request Timeout\r\n");
                        c->write();
                    }
                } else if (at - c->idleSince > kIdleTimeout) {
                    c->close();
                }
                break;
            case Phase::Stream:
                if (at - c->lastProgress <= kHeartbeat)
                    break;
                if (pendingOut) {
                    c->close();
                } else {
                    c->queue(":\n\n");
                    c->lastProgress = at;
                }
                break;
            case Phase::Closing:
                if (at > c->lingerUntil)
                    c->close();
                break;
        }
    }
}

void Listener::closeAll() {
    boost::system::error_code ignored;
    acceptor.close(ignored);
    sweep.cancel();
    while (!connections.empty()) {
        const std::shared_ptr<Connection> c = connections.begin()->second;
        if (c->phase == Phase::Stream && c->chunked)
            (void)::send(c->socket.native_handle(), "0\r\n\r\n", 5, MSG_NOSIGNAL | MSG_DONTWAIT);
        c->close();
    }
}

NetHttpBackend::NetHttpBackend() : impl_(std::make_unique<Impl>()) {}

NetHttpBackend::~NetHttpBackend() {
    // The ids are copied because close() takes the mutex and erases from the table.
    std::vector<HttpServer> open;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        for (const auto& entry : impl_->listeners)
            open.push_back(entry.first);
    }
    for (HttpServer server : open)
        close(server);
}

HttpOpenResult NetHttpBackend::open(HttpServer& server, int port, const HttpLimits& limits,
                                    HttpHandler handler) {
    server = 0;
    if (port < 0 || port > 65535 || !handler)
        return HttpOpenResult::Failed;
    auto listener = std::make_unique<Listener>();
    listener->impl = impl_.get();
    listener->limits = limits;
    listener->handler = std::move(handler);
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(),
                                           static_cast<unsigned short>(port));
    boost::system::error_code error;
    asio::ip::tcp::acceptor& acceptor = listener->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (error)
        return HttpOpenResult::Failed;
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second copy share the port instead of
    // finding it in use.
    acceptor.set_option(asio::socket_base::reuse_address(true), error);
    acceptor.bind(endpoint, error);
    if (error)
        return error == asio::error::address_in_use ? HttpOpenResult::PortInUse
                                                    : HttpOpenResult::Failed;
    // A full backlog makes clients wait for SYN retries, a second at a time.
    acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error)
        acceptor.non_blocking(true, error);
    if (error)
        return HttpOpenResult::Failed;
    listener->port = acceptor.local_endpoint(error).port();

    Listener* raw = listener.get();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        listener->id = ++impl_->lastServer;
        server = listener->id;
        impl_->listeners[server] = std::move(listener);
    }
    // The socket listens already: clients queue in the backlog until the loop takes them, so
    // nothing here waits for the thread.
    raw->start();
    return HttpOpenResult::Ok;
}

bool NetHttpBackend::streamSend(HttpExchange stream, const std::string& data) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->streams.find(stream);
    if (it == impl_->streams.end() || it->second.ended)
        return false;
    StreamEntry& entry = it->second;
    Listener* listener = entry.listener;
    const bool wasEmpty = entry.pending.empty();
    entry.pending += data;
    // A loop that cannot keep up with the program ends the stream rather than hold its data.
    if (entry.pending.size() > 4 * kMaxOutput) {
        entry.ended = true;
        entry.pending.clear();
        asio::post(listener->loop, [listener, stream] {
            auto found = listener->streams.find(stream);
            if (found != listener->streams.end())
                std::shared_ptr<Connection>(found->second)->close();
        });
        return false;
    }
    if (wasEmpty)
        asio::post(listener->loop, [listener, stream] { listener->feed(stream); });
    return true;
}

bool NetHttpBackend::streamOpen(HttpExchange stream) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->streams.find(stream);
    return it != impl_->streams.end() && !it->second.ended;
}

void NetHttpBackend::close(HttpServer server) {
    std::unique_ptr<Listener> listener;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto it = impl_->listeners.find(server);
        if (it == impl_->listeners.end())
            return;
        listener = std::move(it->second);
        impl_->listeners.erase(it);
        // From here on every stream of this server has ended, whatever the loop is doing.
        for (auto& entry : impl_->streams)
            if (entry.second.listener == listener.get())
                entry.second.ended = true;
    }
    // Every socket and timer is closed, and the loop is stopped with them: a handler that a
    // client's unread answers keep in flight must not hold the close sequence, and whatever is
    // left goes with the loop.
    Listener* raw = listener.get();
    asio::post(raw->loop, [raw] {
        raw->closeAll();
        raw->loop.stop();
    });
    raw->thread.join();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto it = impl_->streams.begin(); it != impl_->streams.end();)
        it = it->second.listener == raw ? impl_->streams.erase(it) : std::next(it);
}

// Gives the port really bound, also when open() was asked for port 0; 0 for an unknown server.
int NetHttpBackend::listeningPort(HttpServer server) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->listeners.find(server);
    return it == impl_->listeners.end() ? 0 : it->second->port;
}

bool NetHttpBackend::adopt(HttpServer server, int socket) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->listeners.find(server);
    if (it == impl_->listeners.end()) {
        ::close(socket);
        return false;
    }
    Listener* listener = it->second.get();
    // Owned by the posted work, so that a server closed before it runs still closes it.
    auto owned = std::shared_ptr<int>(new int(socket), [](int* fd) {
        if (*fd >= 0)
            ::close(*fd);
        delete fd;
    });
    asio::post(listener->loop, [listener, owned] {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(*owned, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        Socket adopted(listener->loop);
        boost::system::error_code error;
        adopted.assign(asio::generic::stream_protocol(address.ss_family, 0), *owned, error);
        if (error)
            return;
        *owned = -1;
        listener->add(std::move(adopted));
    });
    return true;
}

void NetHttpBackend::passTime(HttpServer server, std::chrono::milliseconds time) {
    std::promise<void> ran;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto it = impl_->listeners.find(server);
        if (it == impl_->listeners.end())
            return;
        Listener* listener = it->second.get();
        asio::post(listener->loop, [listener, time, &ran] {
            listener->skew += time;
            listener->checkTimers();
            ran.set_value();
        });
    }
    ran.get_future().wait();
}

}  // namespace platform::net
