// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HTTP/1.x on the wire around the library's request parser: the request as the handler sees it,
// and an answer written out. Kept apart from the connections so that both can be checked alone.
#pragma once

#include <cstddef>
#include <string>

#include "platform/http.h"

namespace platform::net {

constexpr std::size_t kMaxHeadBytes = 8 * 1024;

// The path of a request target without its query, %XX sequences made bytes; a % that starts no
// sequence stays as sent.
std::string targetPath(const std::string& target);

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
