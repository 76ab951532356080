// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One connection on the loop thread: bytes read into a bounded buffer, heads parsed by Beast's
// request parser one after the other (so that pipelined requests are answered in order, however
// many arrive at once), answers queued behind the write under way.
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>

#include <cstdint>
#include <limits>
#include <utility>

#include "platform/net/http_loop.h"

namespace platform::net {

namespace http = beast::http;

Connection::Connection(Listener& owner, Socket&& s) : server(owner), socket(std::move(s)) {}

void Connection::read() {
    if (reading || closed || peerClosed)
        return;
    // A full input or output waits for the write to drain; the write's end reads again.
    if (phase == Phase::Open && (in.size() >= kMaxInput || pendingOut() >= kMaxOutput))
        return;
    reading = true;
    // Into a buffer of its own, so that the input may be consumed while a read is under way.
    socket.async_read_some(
        asio::buffer(scratch),
        [self = shared_from_this()](const boost::system::error_code& error, std::size_t length) {
            self->onRead(error, length);
        });
}

void Connection::onRead(const boost::system::error_code& error, std::size_t length) {
    reading = false;
    if (closed)
        return;
    if (error) {
        peerClosed = true;
    } else if (phase == Phase::Open) {
        if (in.size() == 0)
            headSince = server.now();
        const std::size_t room = kMaxInput - in.size();
        const std::size_t taken = length < room ? length : room;
        asio::buffer_copy(in.prepare(taken), asio::buffer(scratch.data(), taken));
        in.commit(taken);
    }
    // A stream's client and a closing one have nothing more to say: their bytes are dropped,
    // and their end ends the connection.
    if (peerClosed && phase != Phase::Open) {
        close();
        return;
    }
    process();
    read();
}

void Connection::process() {
    while (phase == Phase::Open && !closeAfterWrite && pendingOut() < kMaxOutput) {
        if (!parser) {
            // Empty lines before a request line are skipped, as RFC 9112 allows.
            const auto* bytes = static_cast<const char*>(in.data().data());
            std::size_t blank = 0;
            while (blank < in.size() && (bytes[blank] == '\r' || bytes[blank] == '\n'))
                ++blank;
            in.consume(blank);
            if (in.size() == 0)
                break;
            parser.emplace();
            parser->header_limit(static_cast<std::uint32_t>(kMaxHeadBytes));
            // The body is never read: its length alone refuses nothing.
            parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        }
        boost::system::error_code error;
        const std::size_t used = parser->put(in.data(), error);
        in.consume(used);
        if (error == http::error::need_more) {
            // A head cut off by the client's end can never be answered.
            if (peerClosed) {
                parser.reset();
                in.consume(in.size());
            }
            break;
        }
        if (error == http::error::header_limit) {
            refuse(431, "Request Header Fields Too Large\r\n");
            break;
        }
        if (error) {
            refuse(400, "Bad Request\r\n");
            break;
        }
        if (!parser->is_header_done())
            continue;
        respond();
        parser.reset();
        if (in.size() > 0)
            headSince = server.now();
    }
    if (peerClosed && phase == Phase::Open)
        closeAfterWrite = true;
    write();
    if (phase == Phase::Open && closeAfterWrite && pendingOut() == 0) {
        if (peerClosed)
            close();
        else
            startClosing();
    }
}

void Connection::respond() {
    const auto& head = parser->get();
    const unsigned version = head.version();
    if (version != 10 && version != 11) {
        refuse(400, "Bad Request\r\n");
        return;
    }
    const bool http11 = version == 11;
    if (http11 && head.find(http::field::host) == head.end()) {
        refuse(400, "Bad Request\r\n");
        return;
    }
    HttpRequest request;
    request.method = std::string(head.method_string());
    request.target = targetPath(std::string(head.target()));
    for (const auto& field : head)
        request.headers.push_back({std::string(field.name_string()), std::string(field.value())});
    // A body the server never reads: the connection cannot go on after it.
    const bool hasBody = parser->chunked() ||
                         (parser->content_length() && *parser->content_length() > 0) ||
                         head.find(http::field::transfer_encoding) != head.end();

    const HttpExchange id = server.impl->newExchange(&server);
    HttpAnswer answer;
    try {
        answer = server.handler(request, id);
    } catch (...) {
        server.impl->endExchange(id);
        refuse(500, "Internal Server Error\r\n");
        return;
    }
    const bool isHead = request.method == "HEAD";
    if (answer.stream && !isHead) {
        if (static_cast<int>(server.streams.size()) >= server.limits.streams) {
            server.impl->endExchange(id);
            refuse(503, "Too many streams\r\n");
            return;
        }
        phase = Phase::Stream;
        exchange = id;
        chunked = http11;
        in.consume(in.size());
        out += answerHead(answer, 0, http11, chunked, !chunked);
        if (!answer.body.empty())
            out += chunked ? chunk(answer.body) : answer.body;
        // What the program sends from here on, and what it sent while the handler ran, is
        // fed by Listener::feed, which the sending posted behind this.
        server.streams[id] = shared_from_this();
        return;
    }
    server.impl->endExchange(id);
    ++answers;
    bool keepAlive = head.keep_alive() && !hasBody && !retiring;
    for (const HttpHeader& header : answer.headers)
        if (sameNoCase(header.name, "Connection") && sameNoCase(header.value, "close"))
            keepAlive = false;
    out += answerHead(answer, answer.body.size(), keepAlive, false, false);
    if (!isHead)
        out += answer.body;
    if (!keepAlive) {
        closeAfterWrite = true;
        in.consume(in.size());
    }
}

void Connection::refuse(int status, const char* text) {
    out += refusal(status, text);
    closeAfterWrite = true;
    parser.reset();
    in.consume(in.size());
}

void Connection::queue(const std::string& data) {
    out += chunked ? chunk(data) : data;
    write();
}

void Connection::write() {
    if (closed || !writing.empty() || out.empty())
        return;
    writing.swap(out);
    lastProgress = server.now();
    asio::async_write(socket, asio::buffer(writing),
                      [self = shared_from_this()](const boost::system::error_code& error,
                                                  std::size_t) { self->onWritten(error); });
}

void Connection::onWritten(const boost::system::error_code& error) {
    writing.clear();
    if (closed)
        return;
    if (error) {
        close();
        return;
    }
    lastProgress = server.now();
    if (!out.empty()) {
        write();
        return;
    }
    if (phase != Phase::Open)
        return;
    if (retiring && in.size() == 0) {
        startClosing();
        return;
    }
    if (in.size() == 0)
        idleSince = server.now();
    // Pipelined requests held back by a full output go on now that it drained.
    process();
    read();
}

void Connection::retire() {
    retiring = true;
    if (phase == Phase::Open && pendingOut() == 0 && in.size() == 0)
        startClosing();
}

void Connection::startClosing() {
    boost::system::error_code ignored;
    socket.shutdown(Socket::shutdown_send, ignored);
    phase = Phase::Closing;
    parser.reset();
    in.consume(in.size());
    lingerUntil = server.now() + kLinger;
    read();
}

void Connection::close() {
    if (closed)
        return;
    const std::shared_ptr<Connection> keep = shared_from_this();
    closed = true;
    if (exchange != 0) {
        server.streams.erase(exchange);
        server.impl->endExchange(exchange);
    }
    boost::system::error_code ignored;
    socket.close(ignored);
    server.connections.erase(serial);
}

}  // namespace platform::net
