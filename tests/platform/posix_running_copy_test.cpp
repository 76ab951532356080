// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's channel on its real socket: what a request may hold, and who is heard. The
// messages are posted to a window of the simulated backend, which takes them from any thread.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/running_copy.h"
#include "platform/posix/single_instance.h"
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

    // A peer connected to the channel that has sent nothing yet (-1: it could not connect).
    int connectPeer() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::memcpy(to.sun_path, name_.data(), name_.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name_.size());
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), length) == 0)
            return fd;
        ::close(fd);
        return -1;
    }

    // Sends raw bytes as a peer would and returns what the copy answered.
    std::string exchange(const std::string& bytes) {
        const int fd = connectPeer();
        const timeval wait{5, 0};  // the copy waits 2 s for a request's end
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string answer;
        if (fd >= 0 && ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(bytes.size())) {
            // Up to the answer's end, or the copy closing the connection.
            char buffer[16];
            for (ssize_t n; answer.find('\n') == std::string::npos &&
                            (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                answer.append(buffer, static_cast<std::size_t>(n));
        }
        if (fd >= 0)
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

namespace {

// Peers that connect and say nothing, or say half a request, wait out their own deadline: the
// start that comes meanwhile is answered at once, long before theirs ends.
TEST_F(RunningCopyChannel, AStartIsServedWhileOtherPeersIdle) {
    const int idle[] = {connectPeer(), connectPeer()};
    ASSERT_GE(idle[0], 0);
    ASSERT_GE(idle[1], 0);
    ASSERT_EQ(::send(idle[1], "S /a/half", 9, MSG_NOSIGNAL), 9);
    platform::posix::RunningCopy later;  // a second start of the same user
    EXPECT_EQ(later.handOver({{"/a/lesson.ZUL", false}}, 1000),
              platform::HandOverResult::Delivered);
    const auto taken = copy_.take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0][0].path, "/a/lesson.ZUL");
    for (const int fd : idle)
        ::close(fd);
}

// The runtime folder is used only when no one else can have made or changed it.
TEST(RunningCopyFolder, OnlyAPrivateFolderOfTheUsersOwn) {
    ASSERT_EQ(::geteuid(), 0u) << "this test gives a folder to another user, which only root can";
    const testsupport::XdgHome config{"XDG_CONFIG_HOME", "posix-folder"};
    struct Case {
        const char* name;
        void (*spoil)(const std::string& folder);  // done to $XDG_RUNTIME_DIR/zultra first
        bool trusted;
    };
    const Case cases[] = {
        {"made here", [](const std::string&) {}, true},
        {"already there", [](const std::string& f) { ::mkdir(f.c_str(), 0700); }, true},
        {"a link", [](const std::string& f) { (void)!::symlink("/tmp", f.c_str()); }, false},
        {"open to others",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             ::chmod(f.c_str(), 0777);
         },
         false},
        {"another user's",
         [](const std::string& f) {
             ::mkdir(f.c_str(), 0700);
             (void)!::chown(f.c_str(), 65534, 65534);
         },
         false},
        {"a file", [](const std::string& f) { (void)!::creat(f.c_str(), 0600); }, false},
    };
    for (const Case& c : cases) {
        const testsupport::XdgHome runtime{"XDG_RUNTIME_DIR", "posix-runtime"};
        const std::string folder = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/zultra";
        c.spoil(folder);
        EXPECT_EQ(platform::posix::runtimeFolder(), c.trusted ? folder : "") << c.name;
        const std::string channel = platform::posix::channelName();
        EXPECT_EQ(channel[0] == '/', c.trusted) << c.name << ": " << channel;
        if (c.trusted) {
            struct stat s {};
            ASSERT_EQ(::lstat(folder.c_str(), &s), 0);
            EXPECT_EQ(s.st_mode & 0777, 0700u) << c.name;
        }
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::posix::runtimeFolder(), "") << "no runtime folder at all";
    EXPECT_EQ(platform::posix::channelName()[0], '\0');
}

// Another local user (nobody) listens on the names that the lock and the channel have in the
// abstract namespace, before the program starts.
class Squatter {
  public:
    Squatter() {
        const std::string lock = platform::posix::instanceLockName();
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const std::string files = lock + "-files";
            ::execl("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup",
                    "--clear-groups", ZULTRA_SQUATTER, lock.c_str(), files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        ready_ = readFor(5000).find("ready\n") != std::string::npos;
    }
    ~Squatter() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    Squatter(const Squatter&) = delete;
    Squatter& operator=(const Squatter&) = delete;

    bool ready() const { return ready_; }
    // What peers sent it over a while.
    std::string heard() { return readFor(300); }

  private:
    std::string readFor(int ms) {
        std::string text;
        char buffer[512];
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0) {
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.find("ready\n") != std::string::npos && !ready_)
                break;
        }
        return text;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool ready_ = false;
};

// With a runtime folder the program's names are out of the squatter's reach; without one the
// program still starts, and no path is sent to a channel that is not this user's.
TEST(RunningCopySquatter, NeitherStopsTheStartNorHearsAPath) {
    ASSERT_EQ(::geteuid(), 0u) << "this test starts another user, which only root can";
    for (const bool runtimeFolder : {true, false}) {
        SCOPED_TRACE(runtimeFolder ? "in the runtime folder" : "in the abstract namespace");
        platform::sim::reset();
        platform::WindowClass plain;
        plain.name = "Plain";
        plain.proc = platform::defWindowProc;
        ASSERT_TRUE(platform::registerClass(plain));
        const platform::Hwnd window = platform::createWindow("Plain", "", 0, 0, 0, 10, 10, 0, 0);
        const testsupport::XdgHome config{"XDG_CONFIG_HOME", "posix-squat"};
        std::unique_ptr<testsupport::XdgHome> runtime;
        if (runtimeFolder)
            runtime = std::make_unique<testsupport::XdgHome>("XDG_RUNTIME_DIR", "posix-squat-run");
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        Squatter squatter;
        ASSERT_TRUE(squatter.ready());

        platform::posix::SingleInstance first;
        EXPECT_FALSE(first.anotherRunning()) << "the squatter is taken for a running copy";
        platform::posix::RunningCopy running;
        EXPECT_EQ(running.listen(window, platform::WM_USER + 9), runtimeFolder);
        platform::posix::SingleInstance second;
        EXPECT_EQ(second.anotherRunning(), runtimeFolder) << "the second start finds the first";
        platform::posix::RunningCopy later;
        EXPECT_EQ(later.handOver({{"/home/me/private-lesson.ZUL", false}}, 1000),
                  runtimeFolder ? platform::HandOverResult::Delivered
                                : platform::HandOverResult::NoAnswer);
        EXPECT_EQ(running.take().size(), runtimeFolder ? 1u : 0u);
        EXPECT_EQ(squatter.heard().find("private-lesson"), std::string::npos);
    }
}

}  // namespace
