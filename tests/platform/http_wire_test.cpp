// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real server against clients that misbehave on the wire: what it answers by itself, and
// the places it keeps for well-behaved clients whatever the others do.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http_server.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

// Drives a listening NetHttpBackend from plain loopback sockets and judges it by the raw bytes
// that come back and by whether the connection closes. The fixture opens a server with small
// limits on a port the system picks; its handler echoes the request target as the body, so a test
// can tell which request an answer belongs to. Tests send hand-made requests with sendText, read
// with receive, which goes by the clock and not by the answer's length, and count answers with
// statusLines. The handler runs while the test thread waits in receive, so what both touch is
// atomic.
int connectTo(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// The text must go out in one send. MSG_NOSIGNAL turns a connection the server has closed into a
// failed assertion instead of a SIGPIPE that would end the test program. The assertion leaves this
// helper, not the test that called it.
void sendText(int s, const std::string& text) {
    ASSERT_EQ(::send(s, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// What arrives until the server closes, or `wait` passed; `closed` tells which.
std::string receive(int s, std::chrono::milliseconds wait, bool* closed = nullptr) {
    std::string data;
    const auto end = Clock::now() + wait;
    bool ended = false;
    while (Clock::now() < end) {
        pollfd p{s, POLLIN, 0};
        // The cast drops the fraction of a millisecond, so one is added below: with 0.4 ms left
        // poll gets 1, not 0, and the loop does not spin until the end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        // A reset counts as closed just like an orderly end, since recv gives -1 for the one and 0
        // for the other.
        if (n <= 0) {
            ended = true;
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    if (closed)
        *closed = ended;
    return data;
}

// Every answer's status line, in order.
std::vector<std::string> statusLines(const std::string& data) {
    std::vector<std::string> lines;
    // This searches bodies as well as headers. The count holds because the handler's bodies are a
    // target and a line end, which do not contain the version text followed by a space.
    for (std::size_t at = data.find("HTTP/1.1 "); at != std::string::npos;
         at = data.find("HTTP/1.1 ", at + 1))
        lines.push_back(data.substr(at, data.find("\r\n", at) - at));
    return lines;
}

class HttpWireTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests about places count on these numbers: a ninth connection pushes out one of
        // eight idle ones, and a third stream beside two open ones gets 503. Change them together.
        const HttpLimits limits{8, 4, 2};
        ASSERT_EQ(backend.open(server, 0, limits,
                               [this](const HttpRequest& request, HttpExchange exchange) {
                                   ++handled;
                                   HttpAnswer answer;
                                   answer.contentType = "text/plain";
                                   // The line end closes the name for searches: "/p9\r\n" cannot
                                   // match inside "/p98\r\n".
                                   answer.body = request.target + "\r\n";
                                   if (request.target == "/stream") {
                                       answer.stream = true;
                                       lastStream = exchange;
                                   }
                                   return answer;
                               }),
                  HttpOpenResult::Ok);
        port = backend.listeningPort(server);
        ASSERT_NE(port, 0);
        // The port was chosen at open, so this line can be built only now. It ends its own line,
        // so a request needs just one more "\r\n" to finish its headers.
        host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    }
    void TearDown() override {
        for (int s : sockets)
            ::close(s);
        backend.close(server);
    }
    // The fixture owns the socket and closes it in TearDown; a test that closed it too could hit a
    // reused descriptor number.
    int open() {
        const int s = connectTo(port);
        sockets.push_back(s);
        return s;
    }
    std::string get(const std::string& path) {
        return "GET " + path + " HTTP/1.1\r\n" + host + "\r\n";
    }

    net::NetHttpBackend backend;
    HttpServer server = 0;
    int port = 0;
    std::string host;
    std::atomic<int> handled{0};
    std::atomic<HttpExchange> lastStream{0};
    std::vector<int> sockets;
};

TEST_F(HttpWireTest, RequestsTheServerAnswersByItself) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string status;
        bool reachesHandler;
    };
    const std::vector<Case> cases = {
        {"HTTP/1.1 without Host", "GET /a HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", false},
        {"HTTP/1.0 without Host", "GET /a HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK", true},
        {"garbage", "\x01\x02 \xff nonsense\r\n\r\n", "HTTP/1.1 400 Bad Request", false},
        // RFC 9112 lets a server unfold an obsolete line folding instead of refusing it; the
        // live scores refuse a Host that is not theirs, folded or not.
        {"folded header", "GET /a HTTP/1.1\r\n" + host + " folded\r\n\r\n", "HTTP/1.1 200 OK",
         true},
        {"unknown version", "GET /a HTTP/2.0\r\n" + host + "\r\n", "HTTP/1.1 400 Bad Request",
         false},
        {"headers over 8 KB",
         "GET /a HTTP/1.1\r\n" + host + "X: " + std::string(9000, 'x') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large", false},
    };
    for (const Case& c : cases) {
        // One server takes the cases in turn and the counter runs on, so each case compares with
        // its own start.
        const int before = handled;
        const int s = open();
        sendText(s, c.bytes);
        bool closed = false;
        const std::string reply = receive(s, std::chrono::milliseconds(3000), &closed);
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.status) << c.name;
        EXPECT_EQ(handled - before, c.reachesHandler ? 1 : 0) << c.name;
        // An answered HTTP/1.1 connection may stay open for another request, so the close is asked
        // only of the refused ones.
        if (!c.reachesHandler) {
            EXPECT_TRUE(closed) << c.name;
        }
    }
}

TEST_F(HttpWireTest, PipelinedRequestsAreAnsweredInOrderAndRangeGetsTheWholeBody) {
    const int s = open();
    sendText(s, get("/one") + get("/two") + "GET /three HTTP/1.1\r\n" + host +
                    "Range: bytes=0-0\r\nConnection: close\r\n\r\n");
    const std::string reply = receive(s, std::chrono::milliseconds(3000));
    EXPECT_EQ(statusLines(reply).size(), 3u) << reply;
    // The blank line before the name ends the headers, so a match means that the body starts with
    // this target.
    const std::size_t one = reply.find("\r\n\r\n/one\r\n");
    const std::size_t two = reply.find("\r\n\r\n/two\r\n");
    const std::size_t three = reply.find("\r\n\r\n/three\r\n");
    EXPECT_TRUE(one != std::string::npos && two != std::string::npos &&
                three != std::string::npos && one < two && two < three)
        << reply;
    EXPECT_EQ(reply.find("206"), std::string::npos);
    EXPECT_EQ(reply.find("Content-Range"), std::string::npos);
}

TEST_F(HttpWireTest, SlowHeadersGet408AndIdleConnectionsClose) {
    const int slow = open();
    const int idle = open();
    sendText(slow, "GET /a HTTP/1.1\r\n");
    sendText(idle, get("/first"));
    const auto start = Clock::now();
    // The slow client keeps sending, a byte at a time, and still gets no more than 2 s.
    std::thread dribble([&] {
        // Six bytes at 400 ms steps last until 2.4 s, past the limit. If each byte started the 2 s
        // anew, the answer would come at about 4.4 s, after the 4 s that receive waits.
        for (int i = 0; i < 6; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            (void)::send(slow, "X", 1, MSG_NOSIGNAL);
        }
    });
    bool closed = false;
    const std::string reply = receive(slow, std::chrono::milliseconds(4000), &closed);
    const auto slowEnd = Clock::now() - start;
    // The thread must end before the sockets are closed in TearDown, and a std::thread destroyed
    // unjoined ends the program.
    dribble.join();
    EXPECT_EQ(reply.substr(0, reply.find("\r\n")), "HTTP/1.1 408 Request Timeout");
    EXPECT_TRUE(closed);
    EXPECT_GE(slowEnd, std::chrono::milliseconds(1900));

    const std::string first = receive(idle, std::chrono::milliseconds(8000), &closed);
    EXPECT_EQ(statusLines(first).size(), 1u);
    EXPECT_TRUE(closed) << "an idle keep-alive connection stays open";
    // Measured from the common start, so the time spent on the slow client counts too. The idle
    // answer waited in its socket meanwhile.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(4900));
}

TEST_F(HttpWireTest, HundredPipelinedRequestsAreAllAnswered) {
    const int s = open();
    std::string requests;
    for (int i = 0; i < 99; ++i)
        requests += get("/p" + std::to_string(i));
    // The close lets receive return as soon as the hundredth answer is in, instead of waiting out
    // its 3 s.
    requests += "GET /last HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
    sendText(s, requests);
    bool closed = false;
    const std::string reply = receive(s, std::chrono::milliseconds(3000), &closed);
    const std::vector<std::string> lines = statusLines(reply);
    EXPECT_EQ(lines.size(), 100u);
    for (const std::string& line : lines)
        EXPECT_EQ(line, "HTTP/1.1 200 OK");
    // A missing "/p98" gives npos, the largest value, and fails this too.
    EXPECT_LT(reply.find("/p98\r\n"), reply.find("/last\r\n"));
    EXPECT_TRUE(closed);
}

TEST_F(HttpWireTest, WhenThePlacesAreFullTheLongestIdleConnectionMakesRoom) {
    // Eight places, all from the one address every local client has: each asks once and waits.
    std::vector<int> held;
    // The full 300 ms pass for each client, as its connection stays open; that spaces out the
    // times since when they are idle, with held[0] the oldest.
    for (int i = 0; i < 8; ++i) {
        held.push_back(open());
        sendText(held.back(), get("/held"));
        EXPECT_EQ(statusLines(receive(held.back(), std::chrono::milliseconds(300))).size(), 1u);
    }
    // A ninth is answered, and the one idle the longest is the one closed.
    const int ninth = open();
    sendText(ninth, get("/ninth"));
    EXPECT_NE(receive(ninth, std::chrono::milliseconds(500)).find("/ninth"), std::string::npos);
    bool closed = false;
    // Eight waits of 300 ms, then 500 for the ninth and at most 500 here, come to about 3.4 s.
    // That is short of the 4.9 s an idle connection is known to last from the test above, so a
    // close here comes from the lack of places.
    receive(held[0], std::chrono::milliseconds(500), &closed);
    EXPECT_TRUE(closed);
    receive(held[1], std::chrono::milliseconds(100), &closed);
    EXPECT_FALSE(closed);
}

TEST_F(HttpWireTest, WhenEveryPlaceIsBusyANewClientIsStillAnswered) {
    // Eight clients pipeline far more than they read: each always has an answer on its way, and
    // none is ever idle.
    std::string many;
    // With a five-digit port a request is 45 bytes, so this makes about 900 KB for each client.
    // The sends do not block and take what fits, as a client that reads nothing could otherwise
    // wait here for good.
    for (int i = 0; i < 20000; ++i)
        many += get("/busy");
    std::vector<int> busy;
    for (int i = 0; i < 8; ++i) {
        busy.push_back(open());
        (void)::send(busy.back(), many.data(), many.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // Gives the unread answers time to pile up, so that the eight are busy before the next client
    // comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int next = open();
    sendText(next, get("/next"));
    EXPECT_NE(receive(next, std::chrono::milliseconds(1000)).find("\r\n\r\n/next\r\n"),
              std::string::npos);
}

TEST_F(HttpWireTest, StreamsHaveTheirOwnPlacesAndEndWhenTheClientStopsReading) {
    std::vector<int> streams;
    for (int i = 0; i < 2; ++i) {
        streams.push_back(open());
        sendText(streams.back(), "GET /stream HTTP/1.1\r\n" + host + "\r\n");
        EXPECT_NE(receive(streams.back(), std::chrono::milliseconds(300)).find("/stream"),
                  std::string::npos);
    }
    const int third = open();
    sendText(third, "GET /stream HTTP/1.1\r\n" + host + "\r\n");
    // Twelve characters reach just past the status code, leaving the reason phrase open.
    EXPECT_EQ(receive(third, std::chrono::milliseconds(500)).substr(0, 12), "HTTP/1.1 503");
    // Held streams take none of the places of plain requests: four still get in at once.
    for (int i = 0; i < 4; ++i) {
        const int s = open();
        sendText(s, get("/plain"));
        EXPECT_NE(receive(s, std::chrono::milliseconds(500)).find("/plain"), std::string::npos);
    }
    // A stream whose client reads nothing is ended once it holds its share, not kept growing.
    const HttpExchange stream = lastStream;
    const std::string event = "data: " + std::string(1000, 'x') + "\n\n";
    bool ended = false;
    // An event is 1008 bytes, so the loop offers up to about 10 MB. The bound makes a stream that
    // is not ended fail the test instead of running on, and the pauses let the server's side catch
    // up.
    for (int i = 0; i < 10000 && !ended; ++i) {
        ended = !backend.streamSend(stream, event);
        if (i % 100 == 99)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ended);
}

TEST_F(HttpWireTest, AnAdoptedSocketIsServedLikeAnAcceptedOne) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // From here pair[0] is the backend's; the test keeps and closes only its own end.
    ASSERT_TRUE(backend.adopt(server, pair[0]));
    sockets.push_back(pair[1]);
    sendText(pair[1], get("/adopted"));
    ::shutdown(pair[1], SHUT_WR);
    // The request asks for no close. The client has ended its sending side but can still read, so
    // the answer must arrive first and the close must follow within the second.
    bool closed = false;
    const std::string reply = receive(pair[1], std::chrono::milliseconds(1000), &closed);
    EXPECT_NE(reply.find("\r\n\r\n/adopted\r\n"), std::string::npos) << reply;
    EXPECT_TRUE(closed);
}

}  // namespace
