// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/running_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <list>

#include "platform/posix/single_instance.h"
#include "platform/window.h"

namespace platform::posix {
namespace {

using Clock = std::chrono::steady_clock;

// Far above two paths; a peer that sends more is not a later start.
constexpr std::size_t kMaxRequest = 64 * 1024;
// How long the running copy waits for a connected peer to finish its request.
constexpr int kRequestMs = 2000;
// Peers served at once; more wait in the listening queue until one is done or out of time.
constexpr std::size_t kMaxPeers = 16;

const char kAnswer[] = "OK\n";

int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

sockaddr_un address(const std::string& name, socklen_t& length) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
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
    // folder. A runtime folder too deep for a socket's path leaves the abstract name.
    const std::string folder = runtimeFolder();
    if (!folder.empty()) {
        const std::string path = folder + "/" + instanceLockName() + ".sock";
        if (path.size() < sizeof(sockaddr_un::sun_path))
            return path;
    }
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

struct RunningCopy::Peer {
    int fd;
    Clock::time_point deadline;
    std::string text;
};

RunningCopy::~RunningCopy() {
    if (thread_.joinable()) {
        const char byte = 0;
        (void)!::write(wake_[1], &byte, 1);
        thread_.join();
    }
    // Removed while this copy still holds the single-instance lock: the next copy's socket is made
    // only after it took the lock.
    if (!boundPath_.empty())
        ::unlink(boundPath_.c_str());
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

HandOverResult RunningCopy::handOver(const std::vector<HandedFile>& files, unsigned timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::string request = requestText(files);
    socklen_t length = 0;
    const sockaddr_un to = address(channelName(), length);
    // The running copy may be starting still: its lock is taken before its channel opens.
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return HandOverResult::NoAnswer;
        int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), length);
        if (connected != 0 && errno == EAGAIN)
            connected = waitFor(fd, POLLOUT, deadline) ? 0 : -1;
        if (connected == 0) {
            // A name that another user bound first gets no path: what the user opens is theirs.
            bool answered = false;
            if (peerIsThisUser(fd) && sendAll(fd, request, deadline)) {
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
    const std::string name = channelName();
    const bool inFolder = name[0] == '/';
    // A socket file left by a copy that crashed: the caller holds the single-instance lock, so no
    // running copy owns it.
    if (inFolder)
        ::unlink(name.c_str());
    socklen_t length = 0;
    const sockaddr_un at = address(name, length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), length) != 0) {
        ::close(fd);
        return false;
    }
    if (inFolder)
        boundPath_ = name;
    if ((inFolder && ::chmod(name.c_str(), 0600) != 0) || ::listen(fd, 16) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(fd);
        if (inFolder)
            ::unlink(name.c_str());
        boundPath_.clear();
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
    // Every peer has its own deadline, so a slow or idle one holds up no other start.
    std::list<Peer> peers;
    for (;;) {
        const short accepting = peers.size() < kMaxPeers ? short(POLLIN) : short(0);
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, accepting, 0}};
        Clock::time_point next = Clock::time_point::max();
        for (const Peer& peer : peers) {
            watched.push_back({peer.fd, POLLIN, 0});
            next = std::min(next, peer.deadline);
        }
        const int timeout = peers.empty() ? -1 : msLeft(next);
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
            break;
        if (watched[0].revents != 0)
            break;
        std::size_t i = 2;
        const Clock::time_point now = Clock::now();
        for (auto it = peers.begin(); it != peers.end(); ++i) {
            const bool done = (watched[i].revents != 0 && !read(*it)) || now >= it->deadline;
            if (done) {
                ::close(it->fd);
                it = peers.erase(it);
            } else {
                ++it;
            }
        }
        if ((watched[1].revents & POLLIN) != 0) {
            for (int accepted = 0; peers.size() < kMaxPeers && accepted < 8; ++accepted) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0)
                    break;
                // Any local user can reach a name in the abstract namespace: only our own user is
                // heard.
                if (!peerIsThisUser(fd)) {
                    ::close(fd);
                    continue;
                }
                peers.push_back({fd, now + std::chrono::milliseconds(kRequestMs), {}});
            }
        }
    }
    for (const Peer& peer : peers)
        ::close(peer.fd);
}

bool RunningCopy::read(Peer& peer) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            peer.text.append(buffer, static_cast<std::size_t>(n));
            if (peer.text.size() > kMaxRequest)
                return false;
            if (requestComplete(peer.text))
                break;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing more for now (wait for it), or the peer stopped before its request's end.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    std::vector<HandedFile> files;
    if (!parseRequest(peer.text, files))
        return false;
    // A start that stopped waiting has told its user that no one answered: it gets nothing opened.
    pollfd p{peer.fd, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
        return false;
    {
        // Answered and queued under one lock: a start told "delivered" finds its files queued,
        // however soon it looks. Three bytes into a fresh socket's empty buffer are sent at once,
        // or the peer is gone.
        std::lock_guard<std::mutex> lock(mutex_);
        if (::send(peer.fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(sizeof kAnswer - 1))
            return false;
        queued_.push_back(std::move(files));
    }
    postMessageFromAnyThread(window_, message_, 0, 0);
    return false;
}

}  // namespace platform::posix
