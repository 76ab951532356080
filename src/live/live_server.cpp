// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/live_server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "drills/drill_table.h"
#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "resources/marked_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace live {

std::uint32_t liveServer = 0;
std::vector<TableEntry> topicTable;
TableEntry itemTable[kItemCount];

namespace {

// Item indexes, in the order of the item table.
enum : int { kScoreItem, kNotesItem, kHitsItem, kRetryItem, kRepeatItem, kTimeItem };
constexpr std::size_t kMaxNameLength = 63;
constexpr const char* kPlainText = "text/plain; charset=us-ascii";
constexpr const char* kEventStream = "text/event-stream";
// A browser keeps at most six connections to a server: the page follows this many topics on
// streams and leaves one connection for the fetches; the other topics are asked every second.
constexpr int kPageStreams = 5;

// Read by the server's thread: set before the server starts.
std::atomic<int> listeningPort{0};
int wantedPort = 0;  // the port being retried while another program holds it
// True only while the retry timer is running; a timer that could not be set leaves it false.
bool retrying = false;

// The values as published, the advise loops and the advised marks: read and written by the
// program's thread and the server's.
std::mutex publishedMutex;
std::vector<std::array<std::int16_t, kItemCount>> published;
// The live-port file this run wrote, to remove at the end.
std::string writtenPortFile;

// An advise loop: one open event stream on a topic and item pair.
struct Link {
    platform::HttpExchange stream = 0;
    int topic = 0;
    int item = 0;
};
// An entry goes when a send to it fails, when a new stream finds it closed, or when the server
// opens or stops.
std::vector<Link> links;

// Searches for a part rather than comparing whole texts, since an Accept header may list several
// types. The cast to unsigned char is needed because tolower is undefined for negative values.
bool containsNoCase(const std::string& text, const std::string& part) {
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    std::string a(text), b(part);
    std::transform(a.begin(), a.end(), a.begin(), lower);
    std::transform(b.begin(), b.end(), b.begin(), lower);
    return a.find(b) != std::string::npos;
}

int topicCount() {
    return static_cast<int>(topicTable.size());
}

// Empty names are passed over, so that an empty path segment cannot match an entry whose text
// failed to load.
int indexIn(const TableEntry* table, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (!table[i].name.empty() && shell::sameIgnoringCase(table[i].name, name))
            return i;
    return -1;
}

// Holds a large value at the end of the range instead of letting it wrap: 40000 becomes 32767.
std::int16_t clamp16(long value) {
    return static_cast<std::int16_t>(std::clamp<long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The names come from the string table, as the menus and dialogs do; until the server starts
// the tables are filled on first use so that lookups work in any order.
void loadNames() {
    topicTable.resize(static_cast<std::size_t>(drills::drillCount()));
    for (int i = 0; i < topicCount(); ++i) {
        std::string name = drills::drillAt(i).liveTopic;
        if (name.size() > kMaxNameLength)
            name.resize(kMaxNameLength);
        topicTable[static_cast<std::size_t>(i)].name = name;
    }
    {
        std::lock_guard<std::mutex> lock(publishedMutex);
        published.resize(topicTable.size());
    }
    for (int i = 0; i < kItemCount; ++i)
        itemTable[i].name = resources::loadString(resources::IDS_LIVE_ITEM_FIRST + i);
}

void ensureNames() {
    if (topicTable.size() != static_cast<std::size_t>(drills::drillCount()) || topicTable.empty() ||
        topicTable[0].name.empty())
        loadNames();
}

// Hosts a page on another site cannot pose as: a rebound name arrives with that name.
bool hostAllowed(const std::string& host, int port) {
    // The whole header value must match, port included: with port 47150, "localhost:47150" passes
    // and "localhost" alone does not.
    const std::string suffix = ":" + std::to_string(port);
    return shell::sameIgnoringCase(host, "127.0.0.1" + suffix) ||
           shell::sameIgnoringCase(host, "localhost" + suffix) ||
           shell::sameIgnoringCase(host, "[::1]" + suffix);
}

// Empty segments are kept, so a trailing slash adds a fourth one and the address is then not
// found. A path that does not begin with a slash gives no segments at all.
std::vector<std::string> pathSegments(const std::string& path) {
    std::vector<std::string> segments;
    if (path.empty() || path[0] != '/')
        return segments;
    std::size_t start = 1;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return segments;
}

// Builds a fresh answer, so headers the handler had already set are not carried over. A status
// other than 403 and 405 keeps its number but gets the "Not Found" text.
platform::HttpAnswer refusal(int status) {
    platform::HttpAnswer answer;
    answer.status = status;
    answer.contentType = kPlainText;
    switch (status) {
        case 403:
            answer.body = "Forbidden\r\n";
            break;
        case 405:
            answer.body = "Method Not Allowed\r\n";
            answer.headers.push_back({"Allow", "GET, HEAD"});
            // A body sent with the refused request is never read; the connection cannot go on.
            answer.headers.push_back({"Connection", "close"});
            break;
        default:
            answer.body = "Not Found\r\n";
            break;
    }
    return answer;
}

std::string publishedEvent(int topic, int item) {
    return "data: " + std::to_string(published[static_cast<std::size_t>(topic)][item]) + "\n\n";
}

// One pair changed: every advise loop on it gets the current value. Under the lock.
void postAdvise(int topic, int item) {
    // Built at the first matching stream and reused for the others, so a pair that nobody follows
    // costs no formatting.
    std::string text;
    for (auto it = links.begin(); it != links.end();) {
        if (it->topic != topic || it->item != item) {
            ++it;
            continue;
        }
        if (text.empty())
            text = publishedEvent(topic, item);
        // A failed send drops the stream from the list; erase returns the next entry, so the loop
        // goes on without skipping one.
        if (platform::httpStreamSend(it->stream, text))
            ++it;
        else
            it = links.erase(it);
    }
}

}  // namespace

void resetState() {
    liveServer = 0;
    listeningPort = 0;
    wantedPort = 0;
    retrying = false;
    std::lock_guard<std::mutex> lock(publishedMutex);
    links.clear();
    for (TableEntry& entry : topicTable)
        entry.advised = 0;
    for (TableEntry& entry : itemTable)
        entry.advised = 0;
    for (auto& topic : published)
        topic.fill(0);
}

int topicIndex(const std::string& name) {
    ensureNames();
    return indexIn(topicTable.data(), topicCount(), name);
}

int itemIndex(const std::string& name) {
    ensureNames();
    return indexIn(itemTable, kItemCount, name);
}

std::int16_t itemValue(int topic, int item) {
    // A drill the counters have no place for yet counts nothing.
    if (topic < 0 || static_cast<std::size_t>(topic) >= std::size(score::counters))
        return 0;
    const score::ScoreCounters& c = score::counters[static_cast<std::size_t>(topic)];
    switch (item) {
        case kScoreItem:
            return clamp16(score::currentScore(topic));
        case kNotesItem:
            return c.notes;
        case kHitsItem:
            return c.hits;
        case kRetryItem:
            return c.retry;
        case kRepeatItem:
            return c.repeat;
        case kTimeItem:
            return clamp16((static_cast<long>(c.hours) * 60 + c.minutes) * 60 + c.seconds);
        default:
            return 0;
    }
}

std::string valueText(int topic, int item) {
    int value = 0;
    {
        std::lock_guard<std::mutex> lock(publishedMutex);
        if (topic >= 0 && static_cast<std::size_t>(topic) < published.size() && item >= 0 &&
            item < kItemCount)
            value = published[static_cast<std::size_t>(topic)][item];
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i\r\n", value);
    return text;
}

void publishScores() {
    ensureNames();
    std::vector<std::array<std::int16_t, kItemCount>> values(topicTable.size());
    for (int t = 0; t < topicCount(); ++t)
        for (int i = 0; i < kItemCount; ++i)
            values[static_cast<std::size_t>(t)][i] = itemValue(t, i);
    std::lock_guard<std::mutex> lock(publishedMutex);
    published = std::move(values);
}

Route routeRequest(const std::string& method, const std::string& path,
                   const std::vector<platform::HttpHeader>& headers, int port) {
    // Starts as a refusal with status 404, so the early returns below that set no status mean "not
    // found".
    Route route;
    bool wantsStream = false;
    int hosts = 0;
    for (const platform::HttpHeader& header : headers) {
        // The host is judged before the method and the path, so a request under a foreign name
        // gets 403 whatever it asks for.
        if (shell::sameIgnoringCase(header.name, "Host")) {
            ++hosts;
            if (!hostAllowed(header.value, port)) {
                route.status = 403;
                return route;
            }
        } else if (shell::sameIgnoringCase(header.name, "Accept") &&
                   containsNoCase(header.value, kEventStream)) {
            wantsStream = true;
        }
    }
    // A repeated Host header is refused even if each one is acceptable by itself.
    if (hosts > 1) {
        route.status = 403;
        return route;
    }
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        route.status = 405;
        return route;
    }
    if (path == "/") {
        route.kind = Route::Page;
        route.status = 200;
        return route;
    }
    const std::vector<std::string> segments = pathSegments(path);
    // Exactly three segments are needed: service, topic and item, with case ignored in all three.
    if (segments.size() != 3 || !shell::sameIgnoringCase(segments[0], kServiceName))
        return route;
    const int topic = topicIndex(segments[1]);
    const int item = itemIndex(segments[2]);
    if (topic < 0 || item < 0)
        return route;
    // A HEAD request has no body to stream, so it is routed as a plain value even when it accepts
    // event streams.
    route.kind = wantsStream && !head ? Route::Stream : Route::Value;
    route.status = 200;
    route.topic = topic;
    route.item = item;
    return route;
}

// The code points of a UTF-8 text; a stray byte stands for itself.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. A continuation byte without a lead falls in
        // the last case and stands for itself.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. The pair C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        std::uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        // A sequence cut off by the end of the text is not whole, and its missing bytes are not
        // read.
        bool whole = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Only the lead byte is used up here, so the bytes after it are examined again and a valid
        // character among them survives.
        if (!whole) {
            points.push_back(lead);
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// The page is plain ASCII: the translated texts go in as character references, so that the
// page's charset stays what clients already read.
std::string htmlText(const std::string& text) {
    std::string out;
    // The double quote is replaced too, because the result also goes into a quoted attribute. A
    // letter with code 0xE9 is written as the decimal reference 233.
    for (std::uint32_t c : codePoints(text)) {
        if (c == '&' || c == '<' || c == '>' || c == '"' || c >= 0x80)
            out += "&#" + std::to_string(c) + ";";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// A text for a script's string literal, with \u escapes for anything but plain ASCII.
std::string scriptText(const std::string& text) {
    std::string out;
    char escape[16];
    // Units are 16 bits: six characters each.
    auto unit = [&out, &escape](std::uint32_t u) {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(u & 0xFFFF));
        out += escape;
    };
    for (std::uint32_t c : codePoints(text)) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else if (c >= 0x80 || c == '"' || c == '\\' || c == '<' || c < 0x20) {
            unit(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string pageText(const resources::MarkedText& marked) {
    return htmlText(resources::translated(marked));
}

namespace {

std::string pageFor() {
    {
        std::string rows;
        std::string topics;
        for (int t = 0; t < topicCount(); ++t) {
            const std::string& topic = topicTable[static_cast<std::size_t>(t)].name;
            rows += "<tr><th scope=\"row\">" + htmlText(drills::drillName(t)) + "</th>";
            for (int i = 0; i < kItemCount; ++i)
                rows += "<td id=\"" + htmlText(topic) + "-" + itemTable[i].name + "\">-</td>";
            rows += "</tr>\n";
            topics += (t ? ",\"" : "\"") + scriptText(topic) + "\"";
        }
        std::string items;
        for (int i = 0; i < kItemCount; ++i)
            items += (i ? ",\"" : "\"") + itemTable[i].name + "\"";
        // One stream per topic, on its score: a browser keeps at most six connections to a
        // server, so the other five values are fetched when the score's event arrives; every
        // change of a topic's values reports its score too.
        const std::string language = platform::translationLanguage();
        const std::string title = pageText(ZULTRA_TR("LivePage", "Zultra - Live Scores"));
        std::string headings = "<tr><th>" + pageText(ZULTRA_TR("LivePage", "Topic")) + "</th>";
        for (const resources::MarkedText& heading :
             {ZULTRA_TR("LivePage", "Score"), ZULTRA_TR("LivePage", "Notes"),
              ZULTRA_TR("LivePage", "Hits"), ZULTRA_TR("LivePage", "Retry"),
              ZULTRA_TR("LivePage", "Repeat"), ZULTRA_TR("LivePage", "Time")})
            headings += "<th>" + pageText(heading) + "</th>";
        headings += "</tr>\n";
        return std::string("<!DOCTYPE html>\n<html lang=\"") +
               (language.empty() ? std::string("en") : htmlText(language)) +
               "\"><head><meta charset=\"us-ascii\">\n<title>" + title +
               "</title>\n<style>\n"
               "body{font-family:sans-serif;margin:1.5em}\n"
               "table{border-collapse:collapse;font-size:1.4em}\n"
               "th,td{border:1px solid #999;padding:.3em .9em}\n"
               "td{text-align:right;font-variant-numeric:tabular-nums}\n"
               "th[scope=row]{text-align:left}\n"
               "</style></head><body>\n<h1>" +
               title + "</h1>\n<table>\n" + headings + rows + "</table>\n<p id=\"state\">" +
               pageText(ZULTRA_TR("LivePage", "Connecting...")) +
               "</p>\n<script>\n"
               "var service=\"/" +
               kServiceName + "/\";\nvar topics=[" + topics + "];\nvar items=[" + items +
               "];\nvar open=0;\nvar streams=" + std::to_string(kPageStreams) +
               ";\n"
               "function pad(n){return (n<10?\"0\":\"\")+n;}\n"
               "function clock(s){return pad(Math.floor(s/3600))+\":\"+pad(Math.floor(s/60)%60)"
               "+\":\"+pad(s%60);}\n"
               "function show(t,i,text){var v=parseInt(text,10);if(isNaN(v))return;"
               "document.getElementById(topics[t]+\"-\"+items[i]).textContent="
               "i==items.length-1?clock(v):String(v);}\n"
               "function fetchRest(t){for(var i=1;i<items.length;i++){(function(i){"
               "fetch(service+topics[t]+\"/\"+items[i],{cache:\"no-store\"})"
               ".then(function(r){return r.text();}).then(function(v){show(t,i,v);})"
               ".catch(function(){});})(i);}}\n"
               "function state(){document.getElementById(\"state\").textContent="
               "open==Math.min(topics.length,streams)?\"" +
               scriptText(resources::translated(ZULTRA_TR("LivePage", "Live"))) + "\":\"" +
               scriptText(resources::translated(ZULTRA_TR("LivePage", "Waiting for Zultra..."))) +
               "\";}\n"
               "topics.forEach(function(name,t){if(t>=streams){var poll=function(){"
               "fetch(service+name+\"/\"+items[0],{cache:\"no-store\"})"
               ".then(function(r){return r.text();}).then(function(v){show(t,0,v);fetchRest(t);})"
               ".catch(function(){});};poll();setInterval(poll,1000);return;}"
               "var s=new EventSource(service+name+\"/\"+items[0]);"
               "s.onopen=function(){open++;state();};"
               "s.onerror=function(){if(open>0)open--;state();};"
               "s.onmessage=function(e){show(t,0,e.data);fetchRest(t);};});\n"
               "</script>\n</body></html>\n";
    }
}

// What the page was built for: its topics' names.
std::vector<std::string> pageTopics;
std::string page;

}  // namespace

const std::string& scorePage() {
    ensureNames();
    std::vector<std::string> names;
    for (const TableEntry& entry : topicTable)
        names.push_back(entry.name);
    if (page.empty() || names != pageTopics) {
        page = pageFor();
        pageTopics = names;
    }
    return page;
}

namespace {

// True when the server listens; a port in use is left to the retry timer.
platform::HttpOpenResult openServer(int port) {
    platform::HttpServer server = 0;
    const platform::HttpLimits limits{kMaxConnections, kMaxPerAddress, kMaxStreams};
    {
        std::lock_guard<std::mutex> lock(publishedMutex);
        links.clear();
    }
    // The first request may come before the open returns.
    listeningPort = port;
    const platform::HttpOpenResult result =
        platform::httpServerOpen(server, port, limits, answerLiveRequest);
    if (result == platform::HttpOpenResult::Ok)
        liveServer = server;
    else
        listeningPort = 0;
    return result;
}

}  // namespace

std::vector<int> portsToTry(int configured) {
    std::vector<int> ports;
    for (int p = configured; p < configured + kPortTries && p <= 65535; ++p)
        ports.push_back(p);
    return ports;
}

int livePort() {
    return liveServer != 0 ? listeningPort.load() : 0;
}

std::string liveAddress() {
    const int port = livePort();
    return port != 0 ? "http://127.0.0.1:" + std::to_string(port) + "/" : std::string();
}

std::string livePortFile() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/')
        return "";
    return std::string(runtime) + "/zultra/live-port";
}

namespace {

// The port for other programs: in a folder of the user's alone, and replaced whole, so that a
// reader never sees half a number.
void writePortFile(int port) {
    const std::string path = livePortFile();
    if (path.empty())
        return;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    fs::create_directory(folder, error);
    // Not through a link another user may have put there.
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error)
        return;
    if (platform::replaceFile(path, std::to_string(port) + "\n") == platform::ReplaceResult::Ok)
        writtenPortFile = path;
}

// Removed only while it still names this run's port: another copy may have written it since.
void removePortFile(int port) {
    if (writtenPortFile.empty())
        return;
    std::string text;
    if (platform::readRegularFile(writtenPortFile, 16, text) == platform::FileCheck::Ok &&
        text == std::to_string(port) + "\n")
        std::remove(writtenPortFile.c_str());
    writtenPortFile.clear();
}

// The first port of portsToTry the server gets; PortInUse when every one is taken.
platform::HttpOpenResult openFirstFree(int configured) {
    for (int port : portsToTry(configured)) {
        const platform::HttpOpenResult result = openServer(port);
        if (result != platform::HttpOpenResult::PortInUse) {
            if (result == platform::HttpOpenResult::Ok) {
                if (port != configured)
                    std::fprintf(stderr, "zultra: live scores are on port %i: port %i is in use\n",
                                 port, configured);
                writePortFile(port);
            }
            return result;
        }
    }
    return platform::HttpOpenResult::PortInUse;
}

}  // namespace

void startLiveServer() {
    loadNames();
    // Built here, on the program's thread, so that the server's thread only reads it.
    scorePage();
    {
        std::lock_guard<std::mutex> lock(publishedMutex);
        for (TableEntry& entry : topicTable)
            entry.advised = 0;
        for (TableEntry& entry : itemTable)
            entry.advised = 0;
    }
    publishScores();
    const int port = platform::getPrivateProfileInt(
        kSection, kPortKey, kDefaultPort, resources::loadString(resources::IDS_DEFAULTS_FILE));
    if (port == 0)
        return;
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "zultra: live scores are off: %i is not a port number\n", port);
        return;
    }
    switch (openFirstFree(port)) {
        case platform::HttpOpenResult::Ok:
            return;
        case platform::HttpOpenResult::PortInUse:
            std::fprintf(stderr, "zultra: live scores are off: port %i is in use\n", port);
            wantedPort = port;
            retrying =
                platform::setTimer(shell::mainWindow, kRetryTimerId, kRetryMilliseconds) != 0;
            return;
        case platform::HttpOpenResult::Failed:
            std::fprintf(stderr, "zultra: live scores are off: cannot listen on port %i\n", port);
            return;
    }
}

void retryLiveServer() {
    if (!retrying || liveServer != 0)
        return;
    if (openFirstFree(wantedPort) == platform::HttpOpenResult::PortInUse)
        return;
    platform::killTimer(shell::mainWindow, kRetryTimerId);
    retrying = false;
    if (liveServer != 0)
        std::fprintf(stderr, "zultra: live scores are on: port %i\n", listeningPort.load());
}

platform::HttpAnswer answerLiveRequest(const platform::HttpRequest& request,
                                       platform::HttpExchange exchange) {
    const Route route =
        routeRequest(request.method, request.target, request.headers, listeningPort);
    platform::HttpAnswer answer;
    answer.headers.push_back({"Cache-Control", "no-store"});
    switch (route.kind) {
        case Route::Refused:
            return refusal(route.status);
        case Route::Page:
            answer.contentType = "text/html; charset=us-ascii";
            // Built by startLiveServer on the program's thread; only read here.
            answer.body = page;
            return answer;
        case Route::Value:
            answer.contentType = kPlainText;
            answer.body = valueText(route.topic, route.item);
            return answer;
        case Route::Stream: {
            // An advise start marks the pair for postTopicAdvise; an advise stop (the client
            // going away) would set the same marks, so it needs nothing of its own.
            std::lock_guard<std::mutex> lock(publishedMutex);
            topicTable[static_cast<std::size_t>(route.topic)].advised = 1;
            itemTable[route.item].advised = 1;
            links.erase(
                std::remove_if(links.begin(), links.end(),
                               [](const Link& l) { return !platform::httpStreamOpen(l.stream); }),
                links.end());
            answer.contentType = kEventStream;
            answer.body = publishedEvent(route.topic, route.item);
            answer.stream = true;
            links.push_back({exchange, route.topic, route.item});
            return answer;
        }
    }
    return refusal(404);
}

void postTopicAdvise(int topic) {
    publishScores();
    if (liveServer == 0 || topic < 0 || topic >= topicCount())
        return;
    std::lock_guard<std::mutex> lock(publishedMutex);
    if (topicTable[static_cast<std::size_t>(topic)].advised != 1)
        return;
    for (int item = 0; item < kItemCount; ++item)
        if (itemTable[item].advised == 1)
            postAdvise(topic, item);
}

void stopLiveServer() {
    if (retrying) {
        platform::killTimer(shell::mainWindow, kRetryTimerId);
        retrying = false;
    }
    if (liveServer == 0)
        return;
    removePortFile(listeningPort);
    platform::httpServerClose(liveServer);
    std::lock_guard<std::mutex> lock(publishedMutex);
    links.clear();
}

void releaseLiveServer() {
    liveServer = 0;
    listeningPort = 0;
}

}  // namespace live
