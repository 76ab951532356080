// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the real server: one listener per open server, with its event loop, and its
// connections. Everything here but Impl is the loop thread's own.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/http_server.h"
#include "platform/net/http_wire.h"

namespace platform::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Socket = asio::generic::stream_protocol::socket;
using Clock = std::chrono::steady_clock;

constexpr auto kHeadDeadline = std::chrono::seconds(2);
constexpr auto kIdleTimeout = std::chrono::seconds(5);
// A client that takes no answer for this long is gone, or is holding its place.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
// A comment line on a quiet stream, so that a client that went away is noticed and its place freed.
constexpr auto kHeartbeat = std::chrono::seconds(15);
// After a refusal the client's unread request is drained for a moment, so that closing does
// not reset the connection before the client has read why.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr auto kTimerStep = std::chrono::milliseconds(100);
// Answers queued on one connection before the server stops reading its further requests, and
// stream data held for a client that does not read before the stream is ended.
constexpr std::size_t kMaxOutput = 64 * 1024;
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kMaxInput = kMaxHeadBytes + kReadChunk;
// New clients taken on one turn of the loop, before the admitted ones are served again.
constexpr int kAcceptsPerTurn = 8;
// Busy connections told to close after their answer, so that a new client is let in beyond the
// places while they finish.
constexpr int kMaxRetiring = 16;
constexpr auto kEvictionGrace = std::chrono::milliseconds(100);

struct Listener;

enum class Phase { Open, Stream, Closing };

struct Connection : std::enable_shared_from_this<Connection> {
    Connection(Listener& owner, Socket&& s);

    Listener& server;
    Socket socket;
    std::uint64_t serial = 0;  // the order of arrival
    Phase phase = Phase::Open;
    beast::flat_buffer in;
    std::optional<beast::http::request_parser<beast::http::empty_body>> parser;
    std::array<char, kReadChunk> scratch{};
    std::string out;      // queued behind the write under way
    std::string writing;  // the write under way
    bool reading = false;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    bool closed = false;
    bool chunked = false;
    bool retiring = false;      // closes once its answers are out
    std::uint64_t answers = 0;  // given on this connection
    HttpExchange exchange = 0;
    Clock::time_point idleSince;
    Clock::time_point headSince;
    Clock::time_point lastProgress;
    Clock::time_point lingerUntil;

    std::size_t pendingOut() const { return out.size() + writing.size(); }
    bool idle() const { return phase == Phase::Open && in.size() == 0 && pendingOut() == 0; }
    bool readingHead() const { return phase == Phase::Open && in.size() > 0 && pendingOut() == 0; }

    void read();
    void onRead(const boost::system::error_code& error, std::size_t length);
    // Answers every whole head received, in order, while the output has room.
    void process();
    void respond();
    void refuse(int status, const char* text);
    void queue(const std::string& data);
    void write();
    void onWritten(const boost::system::error_code& error);
    void retire();
    void startClosing();
    void close();
};

struct StreamEntry {
    Listener* listener = nullptr;
    std::string pending;
    bool ended = false;
};

struct Listener {
    NetHttpBackend::Impl* impl = nullptr;
    HttpServer id = 0;
    HttpLimits limits;
    HttpHandler handler;
    int port = 0;
    // Declared before its sockets and timers, so that it outlives them.
    asio::io_context loop{1};
    asio::ip::tcp::acceptor acceptor{loop};
    asio::steady_timer sweep{loop};
    std::thread thread;

    // The loop thread's own.
    std::map<std::uint64_t, std::shared_ptr<Connection>> connections;  // by arrival
    std::map<HttpExchange, std::shared_ptr<Connection>> streams;
    std::uint64_t serials = 0;
    Clock::duration skew{};  // time moved on by passTime

    Clock::time_point now() const { return Clock::now() + skew; }
    void start();
    void acceptSome();
    void add(Socket&& socket);
    bool makeRoom();
    void feed(HttpExchange stream);
    void scheduleSweep();
    void checkTimers();
    void closeAll();
};

struct NetHttpBackend::Impl {
    mutable std::mutex mutex;
    std::map<HttpServer, std::unique_ptr<Listener>> listeners;
    std::map<HttpExchange, StreamEntry> streams;  // every exchange that is or may become a stream
    HttpServer lastServer = 0;
    HttpExchange lastExchange = 0;

    HttpExchange newExchange(Listener* listener);
    void endExchange(HttpExchange id);
};

}  // namespace platform::net
