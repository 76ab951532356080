// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HTTP/1.x on the wire: a request head read from the bytes a connection has received so far,
// and an answer written out. Kept apart from the sockets so that both can be checked alone.
#pragma once

#include <cstddef>
#include <string>

#include "platform/http.h"

namespace platform::net {

constexpr std::size_t kMaxHeadBytes = 8 * 1024;

enum class HeadResult { Incomplete, Complete, Malformed, TooLarge };

struct RequestHead {
    HttpRequest request;
    std::size_t length = 0;  // bytes of the head, with its blank line
    bool http11 = true;
    bool keepAlive = true;  // what the version and the Connection header ask for
    bool hasHost = false;
    bool hasBody = false;  // a body the server never reads: the connection cannot go on
};

// Looks for one whole head at the start of `data`. Empty lines before a request line are
// skipped, as RFC 9112 allows; a bare LF ends a line as well as CR LF does.
HeadResult readHead(const std::string& data, RequestHead& head);

const char* statusText(int status);
bool sameNoCase(const std::string& a, const char* b);

// The status line and headers of an answer. A body of `bodyLength` bytes follows unless
// `chunked` (a stream on HTTP/1.1) or `streamUntilClose` (a stream on HTTP/1.0).
std::string answerHead(const HttpAnswer& answer, std::size_t bodyLength, bool keepAlive,
                       bool chunked, bool streamUntilClose);
// A plain refusal written by the server itself; the connection closes after it.
std::string refusal(int status, const char* text);
std::string chunk(const std::string& data);

}  // namespace platform::net
