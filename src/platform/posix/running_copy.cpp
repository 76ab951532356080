// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/running_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

#include "platform/posix/single_instance.h"
#include "platform/window.h"

namespace platform::posix {
namespace {

using Clock = std::chrono::steady_clock;

// Far above two paths; a peer that sends more is not a later start.
constexpr std::size_t kMaxRequest = 64 * 1024;
// How long the running copy waits for a connected peer to finish its request.
constexpr int kRequestMs = 2000;

const char kAnswer[] = "OK\n";

int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

sockaddr_un address(socklen_t& length) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = channelName();
    std::memcpy(a.sun_path, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    return a;
}

// Waits for the events on the socket until the deadline; false when they did not come.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n > 0)
            return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, const std::string& text, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Reads until `done` holds for what came, the peer stops, the size limit or the deadline.
template <typename Done>
std::string receive(int fd, Clock::time_point deadline, Done done) {
    std::string text;
    char buffer[4096];
    while (!done(text) && text.size() < kMaxRequest) {
        if (!waitFor(fd, POLLIN, deadline))
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return text;
}

bool requestComplete(const std::string& text) {
    return text == "\n" || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0);
}

}  // namespace

std::string channelName() {
    // Beside the single-instance lock, and named after it: one channel per user and settings
    // folder.
    return std::string(1, '\0') + instanceLockName() + "-files";
}

std::string requestText(const std::vector<HandedFile>& files) {
    std::string text;
    for (const HandedFile& f : files) {
        if (f.path.empty() || f.path.find('\n') != std::string::npos)
            continue;
        text += (f.scoreLog ? "L " : "S ") + f.path + "\n";
    }
    return text + "\n";
}

bool parseRequest(const std::string& text, std::vector<HandedFile>& files) {
    files.clear();
    if (!requestComplete(text))
        return false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty())
            return pos == text.size();
        // Only what a later start sends: a kind, a blank and an absolute path.
        if (line.size() < 3 || (line[0] != 'S' && line[0] != 'L') || line[1] != ' ' ||
            line[2] != '/')
            return false;
        files.push_back({line.substr(2), line[0] == 'L'});
    }
}

RunningCopy::~RunningCopy() {
    if (thread_.joinable()) {
        const char byte = 0;
        (void)!::write(wake_[1], &byte, 1);
        thread_.join();
    }
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

HandOverResult RunningCopy::handOver(const std::vector<HandedFile>& files, unsigned timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::string request = requestText(files);
    socklen_t length = 0;
    const sockaddr_un to = address(length);
    // The running copy may be starting still: its lock is taken before its channel opens.
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return HandOverResult::NoAnswer;
        int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), length);
        if (connected != 0 && errno == EAGAIN)
            connected = waitFor(fd, POLLOUT, deadline) ? 0 : -1;
        if (connected == 0) {
            bool answered = false;
            if (sendAll(fd, request, deadline)) {
                const std::string reply = receive(fd, deadline, [](const std::string& t) {
                    return t.find('\n') != std::string::npos;
                });
                answered = reply == kAnswer;
            }
            ::close(fd);
            return answered ? HandOverResult::Delivered : HandOverResult::NoAnswer;
        }
        ::close(fd);
        if (msLeft(deadline) == 0)
            return HandOverResult::NoAnswer;
        ::usleep(20 * 1000);
    }
}

bool RunningCopy::listen(Hwnd window, unsigned message) {
    if (listener_ >= 0)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    socklen_t length = 0;
    const sockaddr_un at = address(length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), length) != 0 || ::listen(fd, 8) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(fd);
        return false;
    }
    listener_ = fd;
    window_ = window;
    message_ = message;
    thread_ = std::thread([this] { serve(); });
    return true;
}

std::vector<std::vector<HandedFile>> RunningCopy::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::vector<HandedFile>> taken;
    taken.swap(queued_);
    return taken;
}

void RunningCopy::serve() {
    for (;;) {
        pollfd p[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (p[1].revents != 0)
            return;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            answer(connection);
            ::close(connection);
        }
    }
}

void RunningCopy::answer(int connection) {
    // Any local user can reach a name in the abstract namespace: only our own user is heard.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != ::getuid())
        return;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kRequestMs);
    std::vector<HandedFile> files;
    if (!parseRequest(receive(connection, deadline, requestComplete), files))
        return;
    // A start that stopped waiting has told its user that no one answered: it gets nothing opened.
    pollfd p{connection, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
        return;
    if (!sendAll(connection, kAnswer, deadline))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(files));
    }
    postMessageFromAnyThread(window_, message_, 0, 0);
}

}  // namespace platform::posix
