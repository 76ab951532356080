// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's channel on its real socket: what a request may hold, and who is heard. The
// messages are posted to a window of the simulated backend, which takes them from any thread.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/running_copy.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

using platform::HandedFile;
using platform::posix::parseRequest;
using platform::posix::requestText;

TEST(RunningCopyRequest, OnlyKindsAndAbsolutePathsEndedByAnEmptyLine) {
    struct Case {
        const char* text;
        bool valid;
        std::size_t files;
    };
    const Case cases[] = {
        {"\n", true, 0},
        {"S /a/lesson.ZUL\nL /a b/week.ZUS\n\n", true, 2},
        {"S /a/lesson.ZUL\n", false, 0},    // not ended: a start cut short
        {"S a/lesson.ZUL\n\n", false, 0},   // a relative path
        {"X /a/lesson.ZUL\n\n", false, 0},  // no such kind
        {"S/a\n\n", false, 0},              // no blank after the kind
        {"\n\nS /a/b.ZUL\n\n", false, 0},   // something after the end
        {"S /a/b.ZUL\n\nS /c.ZUL\n\n", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<HandedFile> files;
        EXPECT_EQ(parseRequest(c.text, files), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(files.size(), c.files) << c.text;
        }
    }
    // A name with a newline cannot travel and is left out; every other byte goes as it is.
    const std::vector<HandedFile> sent{{"/x/new\nline.ZUL", false},
                                       {"/x/\"q\" 100%.ZUS", true},
                                       {"/x/\xc3\xa9t\xc3\xa9.ZUL", false}};
    std::vector<HandedFile> got;
    ASSERT_TRUE(parseRequest(requestText(sent), got));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, sent[1].path);
    EXPECT_TRUE(got[0].scoreLog);
    EXPECT_EQ(got[1].path, sent[2].path);
    EXPECT_FALSE(got[1].scoreLog);
}

class RunningCopyChannel : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::sim::reset();
        platform::WindowClass plain;
        plain.name = "Plain";
        plain.proc = platform::defWindowProc;
        ASSERT_TRUE(platform::registerClass(plain));
        window_ = platform::createWindow("Plain", "", 0, 0, 0, 10, 10, 0, 0);
        ASSERT_TRUE(copy_.listen(window_, platform::WM_USER + 9));
        name_ = platform::posix::channelName();
    }

    // Sends raw bytes as a peer would and returns what the copy answered.
    std::string exchange(const std::string& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval wait{5, 0};  // the copy waits 2 s for a request's end
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::memcpy(to.sun_path, name_.data(), name_.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name_.size());
        std::string answer;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), length) == 0 &&
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(bytes.size())) {
            // Up to the answer's end, or the copy closing the connection.
            char buffer[16];
            for (ssize_t n; answer.find('\n') == std::string::npos &&
                            (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return answer;
    }

    testsupport::XdgHome config_{"XDG_CONFIG_HOME", "posix-copy"};
    platform::posix::RunningCopy copy_;
    platform::Hwnd window_ = 0;
    std::string name_;  // the channel of this copy, whoever connects to it
};

// A peer that sends something else, or stops before the end, gets no answer and nothing is
// queued; the channel goes on serving the next start.
TEST_F(RunningCopyChannel, ARequestThatIsNotOneIsDroppedAndTheNextIsServed) {
    EXPECT_EQ(exchange("GET / HTTP/1.0\n\n"), "");
    EXPECT_EQ(exchange("S /a/lesson.ZUL\n"), "");  // ended by the peer before its empty line
    EXPECT_TRUE(copy_.take().empty());
    EXPECT_EQ(copy_.handOver({{"/a/lesson.ZUL", false}}, 2000),
              platform::HandOverResult::Delivered);
    const auto taken = copy_.take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0][0].path, "/a/lesson.ZUL");
}

// Any local user reaches a name in the abstract namespace; only the program's own user is heard.
// Becoming another user takes root, as CI runs.
TEST_F(RunningCopyChannel, AnotherUsersStartIsNotHeard) {
    ASSERT_EQ(::geteuid(), 0u) << "this test becomes another user, which only root can";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(exchange(requestText({{"/tmp/evil.ZUL", false}})).empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the copy answered another user; 2: no such user";
    EXPECT_TRUE(copy_.take().empty());
    EXPECT_EQ(exchange(requestText({{"/tmp/own.ZUL", false}})), "OK\n") << "its own user is heard";
}

}  // namespace
