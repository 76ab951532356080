// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live-score server for other programs: service "Zultra", one topic per exercise topic and
// six items per topic, read over HTTP on the loopback interface as
// http://127.0.0.1:PORT/Zultra/<TOPIC>/<ITEM>. A request gives the value once; the same URL
// asked for as an event stream is an advise loop that gets the value at once and again whenever
// postTopicAdvise reports the pair. The server answers requests and advise loops only.
//
// Requests are answered on the server's thread from a snapshot of the values that the
// program's thread publishes whenever a counter changes (publishScores), so that a client never
// makes the program wait or queue work; the snapshot, the advise loops and the advised marks
// are kept under one lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http.h"

namespace live {

// A topic for each drill of the drill table, in its order: the classic five first.
constexpr int kItemCount = 6;
constexpr int kDefaultPort = 47150;
// A port another program holds: the next ones are tried, this many in all.
constexpr int kPortTries = 10;
constexpr int kMaxConnections = 64;
constexpr int kMaxPerAddress = 16;
constexpr int kMaxStreams = 32;
// While the port is taken by another program, it is tried again this often.
constexpr unsigned kRetryTimerId = 1075;
constexpr unsigned kRetryMilliseconds = 5000;
constexpr const char* kServiceName = "Zultra";
constexpr const char* kSection = "Live Scores";
constexpr const char* kPortKey = "Port";

extern std::uint32_t liveServer;  // the running server; 0: no server

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

struct TableEntry {
    std::string name;
    std::int16_t advised = 0;  // set by the first advise loop on it, never cleared
};
// One entry for each drill of the table.
extern std::vector<TableEntry> topicTable;
extern TableEntry itemTable[kItemCount];

// Name lookups without regard to case; -1 when the name is not in the table.
int topicIndex(const std::string& name);
int itemIndex(const std::string& name);

// The item's 16-bit value from the counters as they are: SCORE, NOTES, HITS, RETRY, REPEAT,
// TIME (practice seconds). A value beyond the 16-bit range is held at its nearest end.
std::int16_t itemValue(int topic, int item);
// The published value as sent: "%i\r\n". Any thread.
std::string valueText(int topic, int item);
// The program's thread, after any counter changed: the values clients read from now on.
void publishScores();

// What a request asks for, decided from its method, path and headers alone.
struct Route {
    enum Kind { Value, Stream, Page, Refused };
    Kind kind = Refused;
    int status = 404;
    int topic = -1;
    int item = -1;
};
// `port` is the one the server listens on: the Host header must name it.
Route routeRequest(const std::string& method, const std::string& path,
                   const std::vector<platform::HttpHeader>& headers, int port);
// The page that shows every topic's values and follows their streams.
const std::string& scorePage();

// The ports tried for the configured one, in order: itself and the next ones; pure.
std::vector<int> portsToTry(int configured);
// The port the server listens on, 0 when it does not; and the live page's address on it
// ("http://127.0.0.1:47150/"), "" when there is none.
int livePort();
std::string liveAddress();
// Where other programs find the port: $XDG_RUNTIME_DIR/zultra/live-port ("" without that folder).
std::string livePortFile();

// Start-up, after the main window exists: reads the port from ZULTRA.INI. Port 0 leaves the
// program without live scores. A port in use gives way to the next free one of portsToTry;
// when every one is in use, that is said once on standard error and they are tried again
// every kRetryMilliseconds (the main window's kRetryTimerId) until the server gets one. The
// port in use is written to livePortFile while the server listens.
void startLiveServer();
void retryLiveServer();  // the retry timer
// The server's handler, on the server's thread: the answer to one request.
platform::HttpAnswer answerLiveRequest(const platform::HttpRequest& request,
                                       platform::HttpExchange exchange);
// Tells the clients that watch a topic's values that they changed (a drill's index).
void postTopicAdvise(int topic);
// The close sequence: no more requests; the open streams end.
void stopLiveServer();
// After the message loop.
void releaseLiveServer();

}  // namespace live
