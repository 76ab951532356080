// Behaviour that every server backend shares: a request reaches the callback window on the
// program's thread and gets the program's answer, a stream carries what the program sends
// later, closing ends every stream, and a port is held by one server only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http_client.h"
#include "platform/http.h"
#include "platform/window.h"

using namespace platform;

namespace {

std::vector<HttpRequest> g_requests;
std::vector<HttpExchange> g_streams;

LResult serverProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    if (message != WM_HTTP_REQUEST)
        return defWindowProc(hwnd, message, wParam, lParam);
    const auto exchange = static_cast<HttpExchange>(wParam);
    HttpRequest request;
    if (!httpRequest(exchange, request))
        return 0;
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
    httpAnswer(exchange, answer);
    return 0;
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        httptest::installServerBackend();
        g_requests.clear();
        g_streams.clear();
        WindowClass cls;
        cls.name = "HttpTestServer";
        cls.proc = serverProc;
        ASSERT_TRUE(registerClass(cls));
        window = createWindow("HttpTestServer", "", 0, 0, 0, 10, 10, 0, 0);
        port = httptest::serverPort();
        ASSERT_EQ(httpServerOpen(server, port, 4, window), HttpOpenResult::Ok);
        ASSERT_NE(server, 0u);
    }
    void TearDown() override {
        httpServerClose(server);
        httptest::removeServerBackend();
    }
    Hwnd window = 0;
    HttpServer server = 0;
    int port = 0;
};

TEST_F(HttpTest, RequestIsPostedToTheWindowAndGetsTheProgramsAnswer) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    const httptest::Reply value = httptest::request(port, "GET", "/a/b", {{"Host", host}});
    EXPECT_EQ(value.status, 200);
    EXPECT_EQ(value.contentType, "text/plain; charset=us-ascii");
    EXPECT_EQ(value.body, "42\r\n");
    ASSERT_EQ(g_requests.size(), 1u);
    EXPECT_EQ(g_requests[0].method, "GET");
    EXPECT_EQ(g_requests[0].target, "/a/b");
    bool sawHost = false;
    for (const HttpHeader& h : g_requests[0].headers)
        sawHost = sawHost || h.value == host;
    EXPECT_TRUE(sawHost);

    const httptest::Reply head = httptest::request(port, "HEAD", "/a/b", {{"Host", host}});
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(httptest::request(port, "GET", "/missing", {{"Host", host}}).status, 404);
    EXPECT_EQ(g_requests.size(), 3u);
}

TEST_F(HttpTest, StreamCarriesLaterDataAndEndsWhenTheServerCloses) {
    httptest::Stream stream(port, "/stream");
    EXPECT_EQ(stream.waitFor("data: first\n\n"), "data: first\n\n");
    ASSERT_EQ(g_streams.size(), 1u);
    EXPECT_TRUE(httpStreamOpen(g_streams[0]));
    EXPECT_TRUE(httpStreamSend(g_streams[0], "data: second\n\n"));
    EXPECT_EQ(stream.waitFor("data: second\n\n"), "data: first\n\ndata: second\n\n");

    httpServerClose(server);
    EXPECT_TRUE(stream.ended());
    EXPECT_FALSE(httpStreamOpen(g_streams[0]));
    EXPECT_FALSE(httpStreamSend(g_streams[0], "data: late\n\n"));
    // A request after the close reaches nobody.
    EXPECT_EQ(httptest::request(port, "GET", "/a", {}).status, 0);
}

TEST_F(HttpTest, PortIsHeldByOneServerOnly) {
    HttpServer second = 0;
    EXPECT_EQ(httpServerOpen(second, port, 4, window), HttpOpenResult::PortInUse);
    EXPECT_EQ(second, 0u);
    EXPECT_FALSE(httpStreamOpen(12345));
    HttpRequest none;
    EXPECT_FALSE(httpRequest(12345, none));
}

}  // namespace
