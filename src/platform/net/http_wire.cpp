// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/http_wire.h"

#include <cctype>
#include <cstdio>

namespace platform::net {

namespace {

// The argument must be an unsigned char, because std::isalnum is undefined for negative values
// other than EOF. Space, colon, comma and control characters fall to the default case, and the two
// line parsers count on that.
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c))
        return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

// An empty text is no token, so a request line that starts with a space, or a header line that
// starts with a colon, is refused.
bool isToken(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!isTokenChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Returns -1 for anything but a hex digit, so callers test for >= 0 before using the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX sequences become their bytes; a % that starts no sequence stays as sent.
std::string percentDecoded(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Both digits must lie inside the string: "%41" at the very end still decodes, "%4" stays
        // as sent.
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 &&
            hexValue(path[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, a slash. The output is not scanned again, so
            // "%2541" becomes "%41" and not "A".
            out += static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    // Stopping at begin makes a text of blanks alone come out empty.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}

// Compares each comma-separated piece without regard to case: "Keep-Alive, close" holds both
// tokens, while "closed" does not hold "close".
bool hasConnectionToken(const std::string& value, const char* token) {
    std::size_t begin = 0;
    while (begin <= value.size()) {
        std::size_t end = value.find(',', begin);
        if (end == std::string::npos)
            end = value.size();
        if (sameNoCase(trimmed(value.substr(begin, end - begin)), token))
            return true;
        // After the last piece begin becomes size + 1, which ends the loop. A begin equal to size,
        // after a trailing comma, gives one more empty piece, still valid for substr.
        begin = end + 1;
    }
    return false;
}

// The end of the line that starts at `at` (the index of its LF), or npos.
std::size_t lineEnd(const std::string& data, std::size_t at, std::size_t limit) {
    // An LF at or past the limit counts as absent, so no line can reach beyond the head's size
    // bound.
    const std::size_t lf = data.find('\n', at);
    return lf == std::string::npos || lf >= limit ? std::string::npos : lf;
}

std::string lineText(const std::string& data, std::size_t at, std::size_t lf) {
    std::size_t end = lf;
    // The test against at keeps an empty line from looking at the byte before its own start. Only
    // one CR is dropped.
    if (end > at && data[end - 1] == '\r')
        --end;
    return data.substr(at, end - at);
}

// Accepts exactly two single spaces, as in "GET /a HTTP/1.1". Every check comes before the first
// write, so head is unchanged when this returns false.
bool parseRequestLine(const std::string& line, RequestHead& head) {
    const std::size_t first = line.find(' ');
    if (first == std::string::npos)
        return false;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos)
        return false;
    const std::string method = line.substr(0, first);
    const std::string target = line.substr(first + 1, second - first - 1);
    const std::string version = line.substr(second + 1);
    if (!isToken(method) || target.empty())
        return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // refused as control characters.
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    if (version == "HTTP/1.1")
        head.http11 = true;
    else if (version == "HTTP/1.0")
        head.http11 = false;
    else
        return false;
    head.request.method = method;
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives "/a?b".
    head.request.target = percentDecoded(target.substr(0, target.find('?')));
    // Only the version's default; a Connection header may change it later.
    head.keepAlive = head.http11;
    return true;
}

bool parseHeaderLine(const std::string& line, RequestHead& head) {
    // The first colon divides the line, so a value may contain more of them, as in "Host:
    // localhost:80".
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string name = line.substr(0, colon);
    if (!isToken(name))  // also refuses a folded line, which starts with white space
        return false;
    const std::string value = trimmed(line.substr(colon + 1));
    for (char c : value)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
            return false;
    if (sameNoCase(name, "Host")) {
        head.hasHost = true;
    } else if (sameNoCase(name, "Connection")) {
        // When one value names both tokens, close wins.
        if (hasConnectionToken(value, "close"))
            head.keepAlive = false;
        else if (hasConnectionToken(value, "keep-alive"))
            head.keepAlive = true;
    } else if (sameNoCase(name, "Content-Length")) {
        // The digits are checked but never converted, so a length of any size cannot overflow. "0"
        // and "000" mean no body.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (value.find_first_not_of('0') != std::string::npos)
            head.hasBody = true;
    } else if (sameNoCase(name, "Transfer-Encoding")) {
        head.hasBody = true;
    }
    head.request.headers.push_back({name, value});
    return true;
}

}  // namespace

// Both strings must end together, so a mere prefix does not match.
bool sameNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// Keeps no state between calls: it parses again from the first byte each time. On Incomplete or
// TooLarge, head holds at most the request line's facts; a malformed header also leaves the
// headers read before it. Length is set only on Complete.
HeadResult readHead(const std::string& data, RequestHead& head) {
    head = RequestHead{};
    const std::size_t limit = data.size() < kMaxHeadBytes ? data.size() : kMaxHeadBytes;
    std::size_t at = 0;
    // A CR that is the last byte received is not skipped, since its LF may still be coming; the
    // search below then reports Incomplete.
    while (at < limit &&
           (data[at] == '\n' || (data[at] == '\r' && at + 1 < data.size() && data[at + 1] == '\n')))
        at += data[at] == '\r' ? 2 : 1;
    std::size_t lf = lineEnd(data, at, limit);
    // A head of exactly kMaxHeadBytes still fits. TooLarge comes only when that many bytes are in
    // and no line end was found among them.
    if (lf == std::string::npos)
        return data.size() >= kMaxHeadBytes ? HeadResult::TooLarge : HeadResult::Incomplete;
    if (!parseRequestLine(lineText(data, at, lf), head))
        return HeadResult::Malformed;
    // Only the request line is known so far: the rest may still be on its way.
    RequestHead parsed = head;
    at = lf + 1;
    for (;;) {
        lf = lineEnd(data, at, limit);
        if (lf == std::string::npos)
            return data.size() >= kMaxHeadBytes ? HeadResult::TooLarge : HeadResult::Incomplete;
        const std::string line = lineText(data, at, lf);
        at = lf + 1;
        if (line.empty())
            break;
        if (!parseHeaderLine(line, parsed)) {
            head = parsed;
            return HeadResult::Malformed;
        }
    }
    // Counts from the start of data, including skipped empty lines: "GET / HTTP/1.1" with its CR
    // LF and a blank line gives 16 + 2 = 18. Bytes from there on are not part of this head.
    parsed.length = at;
    head = parsed;
    return HeadResult::Complete;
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
    // Without either header, only the closing of the connection marks the end of the body.
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!streamUntilClose)
        head += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
    bool saidConnection = false;
    for (const HttpHeader& header : answer.headers) {
        saidConnection = saidConnection || sameNoCase(header.name, "Connection");
        head += header.name + ": " + header.value + "\r\n";
    }
    // A Connection header in the answer replaces this line, and keepAlive then has no effect on
    // the text.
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

// The size is in hex: 26 bytes start with "1a". Empty data yields "0" and two line ends, which is
// the last chunk and ends the stream for the client.
std::string chunk(const std::string& data) {
    // Room for 16 hex digits of a 64-bit size, CR LF and the terminating null: 19 bytes.
    char size[20];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

}  // namespace platform::net
