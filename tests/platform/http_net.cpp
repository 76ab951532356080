// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// http_test.cpp on the real server: the simulated windows handle the messages, and the client
// speaks HTTP/1.1 over a socket from a thread of its own while the program's loop runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "http_client.h"
#include "platform/net/http_server.h"
#include "platform/sim/sim.h"
#include "platform/window_backend.h"

namespace httptest {

namespace {

// The platform is handed only the plain pointer, so this object must live for as long as it is
// installed.
std::unique_ptr<platform::net::NetHttpBackend> backend;

// Port 0 is allowed too: bind then picks a free port, which serverPort relies on.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Gives a connected socket that the caller must close, or -1 when nobody listens; the failed
// socket is already closed then.
int connectTo(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Handles the program's messages until `done` or five seconds passed.
void pumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested first, so one that already holds handles no messages. Running out of
    // time is not reported: callers have to look at their own state afterwards.
    while (!done() && std::chrono::steady_clock::now() < end) {
        platform::dispatchPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string headerValue(const std::string& head, const std::string& name) {
    // The leading line break lets the name match only at the start of a header line, never inside
    // another header's value. The match is case-sensitive.
    const std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return "";
    // The 4 covers the line break before the name and the colon and space after it.
    const std::size_t start = at + name.size() + 4;
    return head.substr(start, head.find("\r\n", start) - start);
}

// The data of a chunked body as far as it has arrived.
std::string dechunk(const std::string& body) {
    std::string data;
    std::size_t at = 0;
    for (;;) {
        const std::size_t line = body.find("\r\n", at);
        if (line == std::string::npos)
            return data;
        const std::size_t size = std::stoul(body.substr(at, line - at), nullptr, 16);
        // Size 0 marks the last chunk. A chunk that has arrived only in part is left out whole;
        // the next call starts again from the beginning and finds it complete.
        if (size == 0 || body.size() < line + 2 + size)
            return data;
        data += body.substr(line + 2, size);
        // Steps over the line break after the data. For "5\r\nhello\r\n" the size line ends at 1,
        // the data starts at 3 and the next chunk at 10.
        at = line + 2 + size + 2;
    }
}

}  // namespace

void installServerBackend() {
    platform::sim::reset();
    backend = std::make_unique<platform::net::NetHttpBackend>();
    platform::installHttpBackend(backend.get());
}

void removeServerBackend() {
    platform::installHttpBackend(nullptr);
    // Freed only after the platform has let go of the pointer.
    backend.reset();
}

int serverPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The system chooses the port at bind and getsockname reads it back. The socket is closed
    // again so that the server can bind the same port.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

Reply request(int port, const std::string& method, const std::string& path,
              const std::vector<platform::HttpHeader>& headers) {
    std::string text = method + " " + path + " HTTP/1.1\r\n";
    for (const platform::HttpHeader& h : headers)
        text += h.name + ": " + h.value + "\r\n";
    // Makes the server close after its answer, which is what ends the receive loop below.
    text += "Connection: close\r\n\r\n";
    std::string raw;
    std::atomic<bool> done{false};
    std::thread client([&] {
        const int s = connectTo(port);
        if (s >= 0) {
            ::send(s, text.data(), text.size(), 0);
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::recv(s, buffer, sizeof buffer, 0)) > 0)
                raw.append(buffer, static_cast<std::size_t>(n));
            ::close(s);
        }
        // Also set when the connection failed, so the wait ends at once and the reply keeps status
        // 0.
        done = true;
    });
    pumpUntil([&] { return done.load(); });
    // After the join only this thread uses raw, so it needs no lock.
    client.join();
    Reply reply;
    const std::size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos)
        return reply;
    // "HTTP/1.1 " is nine characters long, so "HTTP/1.1 404 Not Found" gives 404.
    reply.status = std::stoi(raw.substr(9, 3));
    // Keeps the line break of the last header, because headerValue looks for one to end the value.
    const std::string head = raw.substr(0, end + 2);
    reply.contentType = headerValue(head, "Content-Type");
    reply.body = raw.substr(end + 4);
    return reply;
}

// Shared by the reader thread and the test's thread: the mutex guards raw, and ended is atomic so
// that it can be polled without the lock.
struct Stream::Impl {
    int socket = -1;
    std::thread reader;
    std::mutex mutex;
    std::string raw;
    std::atomic<bool> ended{false};

    std::string body() {
        std::lock_guard<std::mutex> lock(mutex);
        const std::size_t end = raw.find("\r\n\r\n");
        return end == std::string::npos ? "" : dechunk(raw.substr(end + 4));
    }
};

Stream::Stream(int port, const std::string& path) : impl_(new Impl) {
    impl_->socket = connectTo(port);
    const std::string text = "GET " + path +
                             " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                             "\r\nAccept: text/event-stream\r\n\r\n";
    ::send(impl_->socket, text.data(), text.size(), 0);
    impl_->reader = std::thread([impl = impl_] {
        char buffer[4096];
        ssize_t n = 0;
        // The blocking receive runs outside the lock; otherwise body() would hang until the next
        // data came.
        while ((n = ::recv(impl->socket, buffer, sizeof buffer, 0)) > 0) {
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->raw.append(buffer, static_cast<std::size_t>(n));
        }
        // Set after the last append, so whoever sees it true can read everything that arrived.
        impl->ended = true;
    });
}

Stream::~Stream() {
    ::shutdown(impl_->socket, SHUT_RDWR);
    // The shutdown above wakes the reader from its receive. The socket is closed only after the
    // join, so its number cannot be reused while the reader still holds it.
    impl_->reader.join();
    ::close(impl_->socket);
    delete impl_;
}

std::string Stream::waitFor(const std::string& text) {
    // A stream that ends without the text stops the wait early, and the caller gets what did
    // arrive.
    pumpUntil([&] { return impl_->ended || impl_->body().find(text) != std::string::npos; });
    return impl_->body();
}

bool Stream::ended() {
    pumpUntil([&] { return impl_->ended.load(); });
    return impl_->ended;
}

}  // namespace httptest
