// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour that every server backend shares: a request reaches the handler and gets its
// answer, a stream carries what the program sends later, closing ends every stream, and a port
// is held by one server only.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "http_client.h"
#include "platform/http.h"

using namespace platform;

namespace {

// Written by the server's thread, read by the test's.
std::mutex g_mutex;
std::vector<HttpRequest> g_requests;
std::vector<HttpExchange> g_streams;

// Returns a copy made under the lock, so a test can go through it while the server's thread adds
// more.
std::vector<HttpRequest> requests() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_requests;
}
std::vector<HttpExchange> streams() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_streams;
}

// The target alone picks the answer: "/stream" opens a stream and records its exchange, "/missing"
// gives 404, and the rest get "42". The method is not looked at, so HEAD is handled like GET.
HttpAnswer handle(const HttpRequest& request, HttpExchange exchange) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_requests.push_back(request);
    HttpAnswer answer;
    if (request.target == "/stream") {
        answer.contentType = "text/event-stream";
        answer.body = "data: first\n\n";
        answer.stream = true;
        g_streams.push_back(exchange);
    } else if (request.target == "/missing") {
        answer.status = 404;
        answer.contentType = "text/plain";
        answer.body = "no\r\n";
    } else {
        answer.contentType = "text/plain; charset=us-ascii";
        answer.body = "42\r\n";
    }
    return answer;
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        httptest::installServerBackend();
        // The lists outlive a single test. They are emptied before the server opens, while no
        // handler can be running, which is why no lock is taken.
        g_requests.clear();
        g_streams.clear();
        port = httptest::serverPort();
        ASSERT_EQ(httpServerOpen(server, port, limits, handle), HttpOpenResult::Ok);
        ASSERT_NE(server, 0u);
    }
    void TearDown() override {
        // The server closes while its backend is still installed. In the stream test this is the
        // second close of the same server, which must do no harm.
        httpServerClose(server);
        httptest::removeServerBackend();
    }
    const HttpLimits limits{4, 4, 4};
    HttpServer server = 0;
    int port = 0;
};

TEST_F(HttpTest, RequestReachesTheHandlerAndGetsItsAnswer) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    const httptest::Reply value = httptest::request(port, "GET", "/a/b", {{"Host", host}});
    EXPECT_EQ(value.status, 200);
    EXPECT_EQ(value.contentType, "text/plain; charset=us-ascii");
    EXPECT_EQ(value.body, "42\r\n");
    const std::vector<HttpRequest> seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/a/b");
    // Only the value is compared, so the spelling of the header's name does not matter.
    bool sawHost = false;
    for (const HttpHeader& h : seen[0].headers)
        sawHost = sawHost || h.value == host;
    EXPECT_TRUE(sawHost);

    // The handler returns "42" here as well; the server has to drop the body for HEAD but keep the
    // status.
    const httptest::Reply head = httptest::request(port, "HEAD", "/a/b", {{"Host", host}});
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(httptest::request(port, "GET", "/missing", {{"Host", host}}).status, 404);
    // The GET, the HEAD and the "/missing" request each reached the handler once.
    EXPECT_EQ(requests().size(), 3u);
}

TEST_F(HttpTest, StreamCarriesLaterDataAndEndsWhenTheServerCloses) {
    httptest::Stream stream(port, "/stream");
    // Seeing the first event proves that the handler has run, so streams()[0] exists from here on.
    EXPECT_EQ(stream.waitFor("data: first\n\n"), "data: first\n\n");
    ASSERT_EQ(streams().size(), 1u);
    EXPECT_TRUE(httpStreamOpen(streams()[0]));
    EXPECT_TRUE(httpStreamSend(streams()[0], "data: second\n\n"));
    // Both events are expected, since waitFor returns the whole body so far and not just the new
    // part.
    EXPECT_EQ(stream.waitFor("data: second\n\n"), "data: first\n\ndata: second\n\n");

    httpServerClose(server);
    EXPECT_TRUE(stream.ended());
    // The old exchange number stays harmless after the close: it reads as not open, and sending to
    // it returns false.
    EXPECT_FALSE(httpStreamOpen(streams()[0]));
    EXPECT_FALSE(httpStreamSend(streams()[0], "data: late\n\n"));
    // A request after the close reaches nobody.
    EXPECT_EQ(httptest::request(port, "GET", "/a", {}).status, 0);
}

TEST_F(HttpTest, PortIsHeldByOneServerOnly) {
    HttpServer second = 0;
    // The fixture's server holds the port already. A failed open must leave the handle at 0.
    EXPECT_EQ(httpServerOpen(second, port, limits, handle), HttpOpenResult::PortInUse);
    EXPECT_EQ(second, 0u);
    // An exchange number without a stream is refused, not treated as an error that stops the
    // program.
    EXPECT_FALSE(httpStreamOpen(12345));
    EXPECT_FALSE(httpStreamSend(12345, "data: none\n\n"));
}

}  // namespace
