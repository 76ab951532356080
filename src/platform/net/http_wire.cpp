// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/http_wire.h"

#include <cctype>
#include <cstdio>

namespace platform::net {

namespace {

// Turns a request target into its decoded path and builds the text of answers. answerHead takes
// its reason phrase from statusText and uses sameNoCase to spot a Connection header among the
// answer's own; refusal puts a body behind such a head, while chunk frames one piece of a stream.
// Nothing here keeps state or does I/O, so the caller sends the pieces in order, head first.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string targetPath(const std::string& target) {
    // Cut before decoding, so that an encoded %3F stays part of the path.
    const std::string path = target.substr(0, target.find('?'));
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Both digits must lie inside the path: in "a%4" the test 3 < 3 fails and the % stays.
        // "%2F" gives 2 * 16 + 15 = 47, a slash. Decoded bytes are not looked at again, so "%2541"
        // ends as "%41".
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 &&
            hexValue(path[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

bool sameNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together, or "Connect" would match "Connection".
    return i == a.size() && b[i] == '\0';
}

const char* statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Unknown";
    }
}

std::string answerHead(const HttpAnswer& answer, std::size_t bodyLength, bool keepAlive,
                       bool chunked, bool streamUntilClose) {
    std::string head =
        "HTTP/1.1 " + std::to_string(answer.status) + " " + statusText(answer.status) + "\r\n";
    if (!answer.contentType.empty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    // The length and chunked framing exclude each other; with neither, the closing connection
    // marks the body's end.
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!streamUntilClose)
        head += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
    bool saidConnection = false;
    for (const HttpHeader& header : answer.headers) {
        saidConnection = saidConnection || sameNoCase(header.name, "Connection");
        head += header.name + ": " + header.value + "\r\n";
    }
    // A Connection header from the answer itself wins over keepAlive.
    if (!saidConnection)
        head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    return head;
}

std::string refusal(int status, const char* text) {
    HttpAnswer answer;
    answer.status = status;
    answer.contentType = "text/plain; charset=us-ascii";
    const std::string body = text;
    return answerHead(answer, body.size(), false, false, false) + body;
}

std::string chunk(const std::string& data) {
    // Room for 16 hex digits, CR LF and the final null; 26 bytes give "1a". Empty data gives "0"
    // and two line ends, which is the chunk that ends a stream.
    char size[20];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

}  // namespace platform::net
