// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/http_wire.h"

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;
// Counted from the first byte of a request, not from the last one received, so a client that
// trickles its headers gains no time.
constexpr auto kHeadDeadline = std::chrono::seconds(2);
constexpr auto kIdleTimeout = std::chrono::seconds(5);
// A client that takes no answer for this long is gone, or is holding its place.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
// A comment line on a quiet stream, so that a client that went away is noticed and its place freed.
constexpr auto kHeartbeat = std::chrono::seconds(15);
// After a refusal the client's unread request is drained for a moment, so that closing does
// not reset the connection before the client has read why.
constexpr auto kLinger = std::chrono::seconds(1);
// Also the epoll_wait timeout, so the timeouts are noticed up to about this much late.
constexpr auto kTimerStep = std::chrono::milliseconds(100);
constexpr auto kEvictionGrace = std::chrono::milliseconds(100);
// Answers queued on one connection before the server stops reading its further requests, and
// stream data held for a client that does not read before the stream is ended.
constexpr std::size_t kMaxOutput = 64 * 1024;
constexpr std::size_t kReadChunk = 4096;
// One chunk more than a head may have, so readHead gets to see an overlong head and can report it
// before reading stops.
constexpr std::size_t kMaxInput = kMaxHeadBytes + kReadChunk;
constexpr const char* kLoopback = "127.0.0.1";

// A connection starts Open and goes to Stream when a stream answer begins, or to Closing once its
// last answer is written. It never returns to Open.
enum class Phase { Open, Stream, Closing };

// One client socket and its buffers, touched only by the loop thread. The unsent output is out
// from sent onwards; both are reset together by flush once everything has gone.
struct Connection {
    int fd = -1;
    std::uint64_t address = 0;
    std::uint64_t serial = 0;  // the order of arrival
    Phase phase = Phase::Open;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    bool closeAfterWrite = false;
    // Set when the client ends its side and also on a hard send or receive error. An answer still
    // waiting may yet be written, so update decides when to close.
    bool peerClosed = false;
    bool chunked = false;
    HttpExchange exchange = 0;
    // The event mask last given to epoll; update calls epoll_ctl only when the wanted mask
    // differs.
    std::uint32_t interest = 0;
    Clock::time_point idleSince;
    Clock::time_point headSince;
    Clock::time_point lastProgress;
    Clock::time_point lingerUntil;

    // An Open connection with output left is neither idle nor readingHead, which is what keeps
    // makeRoom from taking it in the middle of an answer.
    bool idle() const { return phase == Phase::Open && in.empty() && out.empty(); }
    bool readingHead() const { return phase == Phase::Open && !in.empty() && out.empty(); }
};

// One attempt that never waits: what the socket does not take at once is dropped. It serves for
// last words on a socket that is closed right afterwards.
void writeAll(int fd, const std::string& data) {
    (void)::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

struct Listener;

// The meeting point of the program's threads and the loop, guarded by Impl::mutex: streamSend
// appends to pending and takePending moves it out. Once ended is set, streamSend refuses and no
// longer touches listener.
struct StreamEntry {
    Listener* listener = nullptr;
    std::string pending;
    bool ended = false;
};

// One server with its own thread. Connections and the stream table belong to that thread and need
// no lock; other threads reach it only through stopping, adopted, the shared stream entries and
// wake(). It does not close its descriptors when destroyed: NetHttpBackend::close does, after the
// join.
struct Listener {
    NetHttpBackend::Impl* impl = nullptr;
    HttpServer id = 0;
    HttpLimits limits;
    HttpHandler handler;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    int port = 0;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::vector<int> adopted;  // under Impl::mutex

    // The loop thread's own.
    std::map<int, Connection> connections;
    std::map<HttpExchange, int> streams;  // stream id to its connection's descriptor
    std::uint64_t serials = 0;
    std::uint64_t adoptedAddresses = 0;
    Clock::time_point lastTimers;

    // Makes epoll_wait return early. Several wakes before the loop reads add up in the eventfd
    // counter and are served by one pass.
    void wake() {
        const std::uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof one);
    }

    void run();
    void acceptAll();
    void takeAdopted();
    void takePending();
    void addConnection(int fd, std::uint64_t address);
    bool makeRoom(std::uint64_t address);
    void evict(Connection& victim);
    void onReadable(Connection& c);
    void process(Connection& c);
    void respond(Connection& c, const RequestHead& head);
    void refuse(Connection& c, int status, const char* text);
    void flush(Connection& c);
    void startClosing(Connection& c);
    // Closes the connection when it is done with, or sets what it waits for; false when closed.
    bool update(Connection& c);
    void closeConnection(int fd);
    void checkTimers();
    void closeAll();
};

// The mutex guards both tables, the id counters and each listener's adopted list. It is not
// recursive and newExchange and endExchange take it themselves, so they must not be called with it
// held.
struct NetHttpBackend::Impl {
    mutable std::mutex mutex;
    std::map<HttpServer, std::unique_ptr<Listener>> listeners;
    std::map<HttpExchange, StreamEntry> streams;  // every exchange that is or may become a stream
    HttpServer lastServer = 0;
    HttpExchange lastExchange = 0;

    HttpExchange newExchange(Listener* listener) {
        std::lock_guard<std::mutex> lock(mutex);
        HttpExchange id = ++lastExchange;
        // Zero means no exchange, so it is skipped when the counter wraps.
        if (id == 0)
            id = ++lastExchange;
        streams[id].listener = listener;
        return id;
    }
    void endExchange(HttpExchange id) {
        std::lock_guard<std::mutex> lock(mutex);
        streams.erase(id);
    }
};

void Listener::run() {
    epoll_event events[64];
    lastTimers = Clock::now();
    while (!stopping) {
        const int n = ::epoll_wait(epollFd, events, 64, static_cast<int>(kTimerStep.count()));
        for (int i = 0; i < n && !stopping; ++i) {
            const int fd = events[i].data.fd;
            if (fd == listenFd) {
                acceptAll();
                continue;
            }
            if (fd == wakeFd) {
                // Reading sets the counter back to zero; otherwise the descriptor would stay
                // readable and the loop would spin. It is read before the queues are taken, so a
                // later wake is not lost.
                std::uint64_t count = 0;
                (void)!::read(wakeFd, &count, sizeof count);
                takeAdopted();
                takePending();
                continue;
            }
            // Looked up anew for each event, since an earlier event of the same batch may have
            // closed this connection, through takePending or makeRoom.
            auto it = connections.find(fd);
            if (it == connections.end())
                continue;
            Connection& c = it->second;
            if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))
                onReadable(c);
            if (events[i].events & EPOLLOUT)
                flush(c);
            // May close and erase the connection, so c must not be used after it.
            update(c);
        }
        // Checked after every batch and not just on a timeout, so that steady traffic cannot hold
        // the timers back.
        if (Clock::now() - lastTimers >= kTimerStep)
            checkTimers();
    }
    closeAll();
}

void Listener::acceptAll() {
    for (;;) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        int yes = 1;
        // Head and body go out in one write, but a stream's events are small and must not wait
        // for the acknowledgement of the one before.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        addConnection(fd, ntohl(address.sin_addr.s_addr));
    }
}

void Listener::takeAdopted() {
    std::vector<int> taken;
    {
        // Only the swap happens under the lock. addConnection may evict a stranger, and closing
        // can take the same mutex.
        std::lock_guard<std::mutex> lock(impl->mutex);
        taken.swap(adopted);
    }
    for (int fd : taken) {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        // Addresses beyond the 32-bit ones: each adopted socket is a client of its own.
        addConnection(fd, (std::uint64_t{1} << 32) + ++adoptedAddresses);
    }
}

void Listener::takePending() {
    // Works in two steps: the data is moved out under the lock and written after its release,
    // because closeConnection takes the same mutex through endExchange.
    std::vector<std::pair<int, std::string>> data;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        for (const auto& entry : streams) {
            auto it = impl->streams.find(entry.first);
            if (it != impl->streams.end() && !it->second.pending.empty()) {
                data.emplace_back(entry.second, std::move(it->second.pending));
                it->second.pending.clear();
            }
        }
    }
    for (auto& [fd, text] : data) {
        auto it = connections.find(fd);
        if (it == connections.end())
            continue;
        Connection& c = it->second;
        c.out += c.chunked ? chunk(text) : text;
        // The limit is checked before the flush, with chunk framing counted. With 60 KiB unsent, 5
        // KiB more ends the stream, and so does a single piece of over 64 KiB on a stream that has
        // nothing waiting.
        if (c.out.size() - c.sent > kMaxOutput) {
            closeConnection(fd);
            continue;
        }
        flush(c);
        update(c);
    }
}

void Listener::addConnection(int fd, std::uint64_t address) {
    // Takes ownership of fd in every case: it is refused and closed here, or belongs to the new
    // connection until closeConnection.
    if (!makeRoom(address)) {
        writeAll(fd, refusal(503, "Too many connections\r\n"));
        ::close(fd);
        return;
    }
    Connection c;
    c.fd = fd;
    c.address = address;
    c.serial = ++serials;
    c.idleSince = c.lastProgress = Clock::now();
    c.interest = EPOLLIN;
    epoll_event event{};
    event.events = c.interest;
    event.data.fd = fd;
    if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        ::close(fd);
        return;
    }
    connections[fd] = std::move(c);
}

// The connection that has waited longest for its client makes room: first one that waits for
// nothing (idle), then one still sending its headers; one whose answer is on its way, and one
// that has waited less than a moment (a keep-alive client between two requests), are never
// taken, so that busy clients are not closed under each other's feet.
bool Listener::makeRoom(std::uint64_t address) {
    const Clock::time_point now = Clock::now();
    // Picks the connection to give up, among all or those of one address. One in its closing
    // linger is taken at once, as its answer has already been written; otherwise the longest idle
    // wins over the longest unfinished head. Null when nothing may be taken.
    auto pick = [this, now](bool sameAddress, std::uint64_t addr) -> Connection* {
        Connection* idle = nullptr;
        Connection* reading = nullptr;
        for (auto& entry : connections) {
            Connection& c = entry.second;
            if (c.phase == Phase::Stream || (sameAddress && c.address != addr))
                continue;
            if (c.phase == Phase::Closing) {
                return &c;
            } else if (c.idle()) {
                if (now - c.idleSince >= kEvictionGrace && (!idle || c.idleSince < idle->idleSince))
                    idle = &c;
            } else if (c.readingHead() && now - c.headSince >= kEvictionGrace &&
                       (!reading || c.headSince < reading->headSince)) {
                reading = &c;
            }
        }
        return idle ? idle : reading;
    };
    int total = 0, fromAddress = 0;
    for (const auto& entry : connections) {
        if (entry.second.phase == Phase::Stream)
            continue;
        ++total;
        if (entry.second.address == address)
            ++fromAddress;
    }
    // With perAddress at 16, the seventeenth connection of an address must replace one of its own,
    // never another client's.
    if (fromAddress >= limits.perAddress) {
        Connection* victim = pick(true, address);
        if (!victim)
            return false;
        evict(*victim);
        // The place just freed counts for the overall limit too: at 64 of 64 the total drops to 63
        // and no second connection is closed.
        --total;
    }
    if (total >= limits.connections) {
        Connection* victim = pick(false, 0);
        if (!victim)
            return false;
        evict(*victim);
    }
    return true;
}

void Listener::evict(Connection& victim) {
    // A client in the middle of its headers is told why; an idle one has asked nothing and is just
    // closed.
    if (victim.readingHead())
        writeAll(victim.fd, refusal(408, "Request Timeout\r\n"));
    closeConnection(victim.fd);
}

void Listener::onReadable(Connection& c) {
    char buffer[kReadChunk];
    for (;;) {
        const bool keep = c.phase == Phase::Open;
        // Stops reading while too much input or unsent output is held. The rest stays in the
        // kernel's buffer, and since epoll is level-triggered it is reported again once update
        // asks for input.
        if (keep && (c.in.size() >= kMaxInput || c.out.size() - c.sent >= kMaxOutput))
            break;
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0) {
            c.peerClosed = true;
            break;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                c.peerClosed = true;
            break;
        }
        if (!keep)
            continue;  // a stream's client and a closing one have nothing more to say
        // Starts the clock for the head deadline; later bytes of the same head leave it alone.
        if (c.in.empty())
            c.headSince = Clock::now();
        c.in.append(buffer, static_cast<std::size_t>(n));
    }
    // Called even when nothing new was read, since the client's end must also be acted on.
    process(c);
}

void Listener::process(Connection& c) {
    // Answers every complete request in the buffer, in order, until the output is full. What is
    // left over is taken up again by update after the output drains.
    while (c.phase == Phase::Open && !c.closeAfterWrite && !c.in.empty() &&
           c.out.size() - c.sent < kMaxOutput) {
        RequestHead head;
        const HeadResult result = readHead(c.in, head);
        if (result == HeadResult::Incomplete)
            break;
        if (result == HeadResult::TooLarge) {
            refuse(c, 431, "Request Header Fields Too Large\r\n");
            break;
        }
        if (result == HeadResult::Malformed) {
            refuse(c, 400, "Bad Request\r\n");
            break;
        }
        // Only the head is removed. What follows is the next pipelined request, whose deadline
        // starts now and not when its bytes came in.
        c.in.erase(0, head.length);
        if (!c.in.empty())
            c.headSince = Clock::now();
        respond(c, head);
    }
    // A request cut off by the client's end can never be answered.
    if (c.peerClosed && c.phase == Phase::Open)
        c.closeAfterWrite = true;
    flush(c);
}

void Listener::respond(Connection& c, const RequestHead& head) {
    if (head.http11 && !head.hasHost) {
        refuse(c, 400, "Bad Request\r\n");
        return;
    }
    // The id exists before the handler runs, so the handler can pass it on for later sends. The
    // mutex is free again by then, so it may also call streamSend itself.
    const HttpExchange id = impl->newExchange(this);
    HttpAnswer answer;
    try {
        answer = handler(head.request, id);
    } catch (...) {
        impl->endExchange(id);
        refuse(c, 500, "Internal Server Error\r\n");
        return;
    }
    const bool isHead = head.request.method == "HEAD";
    // A HEAD request never opens a stream: its exchange is ended below and only the head goes out.
    if (answer.stream && !isHead) {
        if (static_cast<int>(streams.size()) >= limits.streams) {
            impl->endExchange(id);
            refuse(c, 503, "Too many streams\r\n");
            return;
        }
        c.phase = Phase::Stream;
        c.exchange = id;
        // A stream's length is not known beforehand: HTTP/1.1 clients get it in chunks, older ones
        // as plain bytes up to the close.
        c.chunked = head.http11;
        c.in.clear();
        c.out += answerHead(answer, 0, head.http11, c.chunked, !c.chunked);
        if (!answer.body.empty())
            c.out += c.chunked ? chunk(answer.body) : answer.body;
        // From here takePending finds the stream. It runs on this same thread, so it cannot come
        // between this line and the pickup of the early data.
        streams[id] = c.fd;
        // What the program sent while the handler ran follows the first data.
        std::string early;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            auto it = impl->streams.find(id);
            if (it != impl->streams.end())
                early.swap(it->second.pending);
        }
        if (!early.empty())
            c.out += c.chunked ? chunk(early) : early;
        return;
    }
    impl->endExchange(id);
    // A request body is never read, so its bytes would be taken for the next request; the
    // connection therefore ends after this answer.
    bool keepAlive = head.keepAlive && !head.hasBody;
    for (const HttpHeader& header : answer.headers)
        if (sameNoCase(header.name, "Connection") && sameNoCase(header.value, "close"))
            keepAlive = false;
    // The length is that of the full body, even for HEAD, where the body itself is left out.
    c.out += answerHead(answer, answer.body.size(), keepAlive, false, false);
    if (!isHead)
        c.out += answer.body;
    if (!keepAlive) {
        c.closeAfterWrite = true;
        c.in.clear();
    }
}

// Only queues the refusal: the caller, or process after it, flushes. Clearing the input keeps
// anything sent after the refused request from being answered.
void Listener::refuse(Connection& c, int status, const char* text) {
    c.out += refusal(status, text);
    c.closeAfterWrite = true;
    c.in.clear();
}

void Listener::flush(Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t n =
            ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A full socket is no error: the rest stays queued and update waits for EPOLLOUT.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                c.peerClosed = true;
            return;
        }
        c.sent += static_cast<std::size_t>(n);
        // Any bytes taken renew the time, so a slow but reading client is not cut off by the write
        // timeout.
        c.lastProgress = Clock::now();
    }
    c.out.clear();
    c.sent = 0;
    // Reached only with everything sent, so the last answer is handed to the socket before the
    // shutdown.
    if (c.closeAfterWrite && c.phase == Phase::Open) {
        startClosing(c);
        return;
    }
    if (c.phase == Phase::Open && c.in.empty())
        c.idleSince = Clock::now();
}

// Ends only the sending side. The descriptor stays open and onReadable discards what arrives,
// until the client closes or checkTimers finds the linger over.
void Listener::startClosing(Connection& c) {
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Phase::Closing;
    c.in.clear();
    c.lingerUntil = Clock::now() + kLinger;
}

bool Listener::update(Connection& c) {
    const bool pendingOut = c.sent < c.out.size();
    // A client may end its side right after its request and still read the answer, so an Open
    // connection with output left is kept.
    if (c.peerClosed && (c.phase != Phase::Open || !pendingOut)) {
        closeConnection(c.fd);
        return false;
    }
    // Pipelined requests held back by a full output go on once it drains.
    if (c.phase == Phase::Open && !pendingOut && !c.in.empty() && !c.closeAfterWrite)
        process(c);
    // Asked again because process may just have written the last answer.
    if (c.phase == Phase::Open && c.peerClosed && c.out.empty()) {
        closeConnection(c.fd);
        return false;
    }
    std::uint32_t interest = 0;
    // Input is not watched while the buffers are full or after the client's end; epoll would
    // otherwise report the same readiness again and again and keep the loop busy.
    if (!c.peerClosed &&
        (c.phase != Phase::Open || (c.in.size() < kMaxInput && c.out.size() - c.sent < kMaxOutput)))
        interest |= EPOLLIN;
    if (c.sent < c.out.size())
        interest |= EPOLLOUT;
    if (interest != c.interest) {
        epoll_event event{};
        event.events = interest;
        event.data.fd = c.fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &event);
        c.interest = interest;
    }
    return true;
}

// The one way out for a connection in the table. It destroys the Connection, so references to it
// are dead afterwards, and it must be called without Impl::mutex, which endExchange takes. From
// then on streamSend returns false for its stream.
void Listener::closeConnection(int fd) {
    auto it = connections.find(fd);
    if (it == connections.end())
        return;
    if (it->second.exchange != 0) {
        streams.erase(it->second.exchange);
        impl->endExchange(it->second.exchange);
    }
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    connections.erase(it);
}

void Listener::checkTimers() {
    const Clock::time_point now = Clock::now();
    lastTimers = now;
    // The descriptors are copied first because closing erases from the map being walked.
    std::vector<int> fds;
    fds.reserve(connections.size());
    for (const auto& entry : connections)
        fds.push_back(entry.first);
    for (int fd : fds) {
        auto it = connections.find(fd);
        if (it == connections.end())
            continue;
        Connection& c = it->second;
        const bool pendingOut = c.sent < c.out.size();
        switch (c.phase) {
            case Phase::Open:
                if (pendingOut) {
                    if (now - c.lastProgress > kWriteTimeout)
                        closeConnection(fd);
                } else if (!c.in.empty()) {
                    // Input without pending output means a head that is not complete yet, so this
                    // is the 408 case.
                    if (now - c.headSince > kHeadDeadline) {
                        refuse(c, 408, "Request Timeout\r\n");
                        flush(c);
                        update(c);
                    }
                } else if (now - c.idleSince > kIdleTimeout) {
                    closeConnection(fd);
                }
                break;
            case Phase::Stream:
                if (pendingOut) {
                    if (now - c.lastProgress > kHeartbeat)
                        closeConnection(fd);
                } else if (now - c.lastProgress > kHeartbeat) {
                    c.out += c.chunked ? chunk(":\n\n") : std::string(":\n\n");
                    flush(c);
                    // Set even if the socket took nothing, so the next step comes a full heartbeat
                    // later: another comment line, or the close if this one is still unsent.
                    c.lastProgress = now;
                    update(c);
                }
                break;
            case Phase::Closing:
                if (now > c.lingerUntil)
                    closeConnection(fd);
                break;
        }
    }
}

void Listener::closeAll() {
    while (!connections.empty()) {
        Connection& c = connections.begin()->second;
        // A chunk of length zero is how chunked coding marks the end of a body.
        if (c.phase == Phase::Stream && c.chunked)
            writeAll(c.fd, "0\r\n\r\n");
        closeConnection(c.fd);
    }
    // The listening socket, the epoll set and the wake descriptor are closed by whoever joins
    // this thread: closing them here raced with a last wake, and a number closed too early
    // could be another file's by the time it is written to.
    std::lock_guard<std::mutex> lock(impl->mutex);
    // Sockets handed over but not yet taken by the loop have no Connection, so they are closed
    // here. No more can follow, as close() has already removed the listener from the table adopt()
    // looks in.
    for (int fd : adopted)
        ::close(fd);
    adopted.clear();
}

NetHttpBackend::NetHttpBackend() : impl_(std::make_unique<Impl>()) {}

NetHttpBackend::~NetHttpBackend() {
    // The ids are copied because close() takes the mutex and erases from the table.
    std::vector<HttpServer> open;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        for (const auto& entry : impl_->listeners)
            open.push_back(entry.first);
    }
    for (HttpServer server : open)
        close(server);
}

HttpOpenResult NetHttpBackend::open(HttpServer& server, int port, const HttpLimits& limits,
                                    HttpHandler handler) {
    server = 0;
    if (port < 0 || port > 65535 || !handler)
        return HttpOpenResult::Failed;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return HttpOpenResult::Failed;
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second copy share the port instead of
    // finding it in use.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 is allowed: the system then picks a free one, which getsockname reads back for
    // listeningPort.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, kLoopback, &address.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Kept at once, since closing the socket may change errno.
        const int error = errno;
        ::close(fd);
        return error == EADDRINUSE ? HttpOpenResult::PortInUse : HttpOpenResult::Failed;
    }
    // A full backlog makes clients wait for SYN retries, a second at a time.
    if (::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return HttpOpenResult::Failed;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);

    auto listener = std::make_unique<Listener>();
    listener->impl = impl_.get();
    listener->limits = limits;
    listener->handler = std::move(handler);
    listener->listenFd = fd;
    listener->port = ntohs(address.sin_port);
    listener->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    listener->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (listener->epollFd < 0 || listener->wakeFd < 0) {
        ::close(fd);
        if (listener->epollFd >= 0)
            ::close(listener->epollFd);
        if (listener->wakeFd >= 0)
            ::close(listener->wakeFd);
        return HttpOpenResult::Failed;
    }
    for (int watched : {fd, listener->wakeFd}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = watched;
        ::epoll_ctl(listener->epollFd, EPOLL_CTL_ADD, watched, &event);
    }
    // The thread and the stream entries hold this plain pointer. It stays good when the unique_ptr
    // moves into the table, because the Listener itself does not move.
    Listener* raw = listener.get();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        listener->id = ++impl_->lastServer;
        server = listener->id;
        impl_->listeners[server] = std::move(listener);
    }
    // The socket listens already: clients queue in the backlog until the loop takes them, so
    // nothing here waits for the thread.
    raw->thread = std::thread([raw] { raw->run(); });
    return HttpOpenResult::Ok;
}

// True means queued, not delivered. The data waits in pending until the loop takes it, and several
// sends before that go out joined as one piece. The wake happens under the lock, so close() cannot
// retire the listener in between.
bool NetHttpBackend::streamSend(HttpExchange stream, const std::string& data) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->streams.find(stream);
    if (it == impl_->streams.end() || it->second.ended)
        return false;
    it->second.pending += data;
    it->second.listener->wake();
    return true;
}

bool NetHttpBackend::streamOpen(HttpExchange stream) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->streams.find(stream);
    return it != impl_->streams.end() && !it->second.ended;
}

// Takes the listener out of the table, stops its thread and then frees its descriptors. It must
// not be called from a handler, as the server's thread would then join itself. An unknown or
// already closed server is ignored.
void NetHttpBackend::close(HttpServer server) {
    std::unique_ptr<Listener> listener;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto it = impl_->listeners.find(server);
        if (it == impl_->listeners.end())
            return;
        listener = std::move(it->second);
        impl_->listeners.erase(it);
        // From here on every stream of this server has ended, whatever the loop is doing.
        for (auto& entry : impl_->streams)
            if (entry.second.listener == listener.get())
                entry.second.ended = true;
    }
    // Set before the wake, so the loop sees it as soon as it returns from epoll_wait.
    listener->stopping = true;
    listener->wake();
    // Waits for a handler that is still running, which is why no handler call can follow once
    // close() returns.
    listener->thread.join();
    ::close(listener->listenFd);
    ::close(listener->epollFd);
    ::close(listener->wakeFd);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto it = impl_->streams.begin(); it != impl_->streams.end();)
        it = it->second.listener == listener.get() ? impl_->streams.erase(it) : std::next(it);
}

// Gives the port really bound, also when open() was asked for port 0; 0 for an unknown server.
int NetHttpBackend::listeningPort(HttpServer server) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->listeners.find(server);
    return it == impl_->listeners.end() ? 0 : it->second->port;
}

// Takes ownership of the socket in every case, closing it when the server is unknown. The loop
// adds it on its own thread after the wake, so true does not yet mean it got a place: makeRoom may
// still refuse it.
bool NetHttpBackend::adopt(HttpServer server, int socket) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->listeners.find(server);
    if (it == impl_->listeners.end()) {
        ::close(socket);
        return false;
    }
    it->second->adopted.push_back(socket);
    it->second->wake();
    return true;
}

}  // namespace platform::net
