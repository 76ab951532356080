#include "platform/net/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/window.h"

namespace platform::net {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr time_t kTimeoutSeconds = 5;
// Requests a client may send over one connection before it must open another.
constexpr std::size_t kRequestsPerConnection = 100000;
// A comment line on a quiet stream, so that a client that went away is noticed and its slot freed.
constexpr auto kHeartbeat = std::chrono::seconds(15);
// Threads beyond the connection limit, that answer the connections over it with 503.
constexpr int kRefusingThreads = 8;

// Set on a connection's thread while that connection is one too many.
thread_local bool tooManyConnections = false;

// One thread per open connection, started on demand; the connections beyond the limit are still
// read, but only to be refused.
class ConnectionPool : public httplib::TaskQueue {
  public:
    explicit ConnectionPool(int maxConnections)
        : maxConnections_(maxConnections),
          maxThreads_(static_cast<std::size_t>(maxConnections + kRefusingThreads)) {}

    void enqueue(std::function<void()> fn) override {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (busy_ + jobs_.size() > threads_.size() && threads_.size() < maxThreads_)
            threads_.emplace_back([this] { work(); });
        ready_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            shutdown_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

  private:
    void work() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !jobs_.empty() || shutdown_; });
                if (jobs_.empty())
                    return;
                fn = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
                tooManyConnections = static_cast<int>(busy_) > maxConnections_;
            }
            fn();
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
            tooManyConnections = false;
        }
    }

    const int maxConnections_;
    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t busy_ = 0;
    bool shutdown_ = false;
};

// Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, which would let a second copy
// share the port instead of finding it in use.
void socketOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

void refuse(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_header("Connection", "close");
    res.set_content(text, "text/plain; charset=us-ascii");
}

}  // namespace

struct Exchange {
    HttpServer server = 0;
    HttpRequest request;
    bool answered = false;
    HttpAnswer answer;
    bool ended = false;   // a stream whose client went away or whose server closed
    std::string pending;  // stream data not yet written
    std::condition_variable changed;
};

struct Listener {
    HttpServer id = 0;
    Hwnd window = 0;
    bool closing = false;  // under Impl::mutex
    httplib::Server server;
    std::thread thread;
};

struct NetHttpBackend::Impl {
    std::mutex mutex;
    std::map<HttpServer, std::unique_ptr<Listener>> listeners;
    std::vector<std::unique_ptr<Listener>> closed;  // their threads are joined at the end
    std::map<HttpExchange, std::shared_ptr<Exchange>> exchanges;
    HttpServer lastServer = 0;
    HttpExchange lastExchange = 0;

    httplib::Server::HandlerResponse handle(Listener& listener, const httplib::Request& req,
                                            httplib::Response& res);
    void closeListener(Listener& listener);
};

httplib::Server::HandlerResponse NetHttpBackend::Impl::handle(Listener& listener,
                                                              const httplib::Request& req,
                                                              httplib::Response& res) {
    using Handled = httplib::Server::HandlerResponse;
    if (tooManyConnections) {
        refuse(res, 503, "Too many connections\r\n");
        return Handled::Handled;
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->server = listener.id;
    exchange->request.method = req.method;
    exchange->request.target = req.path;
    for (const auto& header : req.headers)
        exchange->request.headers.push_back({header.first, header.second});

    HttpExchange id = 0;
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (listener.closing) {
            refuse(res, 503, "Closing\r\n");
            return Handled::Handled;
        }
        id = ++lastExchange;
        if (id == 0)
            id = ++lastExchange;
        exchanges[id] = exchange;
    }
    postMessageFromAnyThread(listener.window, WM_HTTP_REQUEST, id, 0);

    std::unique_lock<std::mutex> lock(mutex);
    exchange->changed.wait(lock, [&] { return exchange->answered || listener.closing; });
    if (!exchange->answered) {
        exchanges.erase(id);
        lock.unlock();
        refuse(res, 503, "Closing\r\n");
        return Handled::Handled;
    }
    const HttpAnswer answer = exchange->answer;
    res.status = answer.status;
    for (const HttpHeader& header : answer.headers)
        res.set_header(header.name.c_str(), header.value);
    if (!answer.stream) {
        exchanges.erase(id);
        lock.unlock();
        res.set_content(answer.body, answer.contentType.c_str());
        return Handled::Handled;
    }
    exchange->pending = answer.body;
    lock.unlock();

    Listener* owner = &listener;
    res.set_chunked_content_provider(
        answer.contentType,
        [this, owner, exchange](std::size_t, httplib::DataSink& sink) {
            std::string data;
            {
                std::unique_lock<std::mutex> held(mutex);
                const bool ready = exchange->changed.wait_for(held, kHeartbeat, [&] {
                    return !exchange->pending.empty() || exchange->ended || owner->closing;
                });
                if (exchange->ended || owner->closing) {
                    exchange->ended = true;
                    held.unlock();
                    sink.done();
                    return true;
                }
                data = ready ? std::move(exchange->pending) : std::string(":\n\n");
                exchange->pending.clear();
            }
            if (!sink.write(data.data(), data.size())) {
                std::lock_guard<std::mutex> held(mutex);
                exchange->ended = true;
                return false;
            }
            return true;
        },
        [this, id, exchange](bool) {
            std::lock_guard<std::mutex> held(mutex);
            exchange->ended = true;
            exchanges.erase(id);
        });
    return Handled::Handled;
}

void NetHttpBackend::Impl::closeListener(Listener& listener) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        listener.closing = true;
        for (auto& entry : exchanges)
            if (entry.second->server == listener.id)
                entry.second->changed.notify_all();
    }
    listener.server.stop();
}

NetHttpBackend::NetHttpBackend() : impl_(std::make_unique<Impl>()) {}

NetHttpBackend::~NetHttpBackend() {
    std::vector<HttpServer> open;
    for (const auto& entry : impl_->listeners)
        open.push_back(entry.first);
    for (HttpServer server : open)
        close(server);
    // Idle keep-alive connections and clients in the middle of a request end within the
    // library's timeouts.
    for (auto& listener : impl_->closed)
        if (listener->thread.joinable())
            listener->thread.join();
}

HttpOpenResult NetHttpBackend::open(HttpServer& server, int port, int maxConnections,
                                    Hwnd callbackWindow) {
    server = 0;
    auto listener = std::make_unique<Listener>();
    listener->window = callbackWindow;
    httplib::Server& http = listener->server;
    http.new_task_queue = [maxConnections] { return new ConnectionPool(maxConnections); };
    http.set_socket_options(socketOptions);
    // Headers and body go out as separate writes; without this a keep-alive client waits for
    // the delayed acknowledgement of the first before it sees the second.
    http.set_tcp_nodelay(true);
    http.set_read_timeout(kTimeoutSeconds);
    http.set_write_timeout(kTimeoutSeconds);
    http.set_keep_alive_timeout(kTimeoutSeconds);
    http.set_keep_alive_max_count(kRequestsPerConnection);
    Listener* raw = listener.get();
    Impl* impl = impl_.get();
    http.set_pre_routing_handler([impl, raw](const httplib::Request& req, httplib::Response& res) {
        return impl->handle(*raw, req, res);
    });

    errno = 0;
    if (!http.bind_to_port(kLoopback, port))
        return errno == EADDRINUSE ? HttpOpenResult::PortInUse : HttpOpenResult::Failed;

    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        listener->id = ++impl_->lastServer;
    }
    listener->thread = std::thread([raw] { raw->server.listen_after_bind(); });
    // A stop before the accept loop runs would be lost and leave the thread listening.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server = listener->id;
    impl_->listeners[server] = std::move(listener);
    return HttpOpenResult::Ok;
}

bool NetHttpBackend::request(HttpExchange exchange, HttpRequest& request) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->exchanges.find(exchange);
    if (it == impl_->exchanges.end() || it->second->answered)
        return false;
    request = it->second->request;
    return true;
}

void NetHttpBackend::answer(HttpExchange exchange, const HttpAnswer& answer) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->exchanges.find(exchange);
    if (it == impl_->exchanges.end() || it->second->answered)
        return;
    it->second->answer = answer;
    it->second->answered = true;
    it->second->changed.notify_all();
}

bool NetHttpBackend::streamSend(HttpExchange stream, const std::string& data) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->exchanges.find(stream);
    if (it == impl_->exchanges.end() || !it->second->answered || !it->second->answer.stream ||
        it->second->ended)
        return false;
    it->second->pending += data;
    it->second->changed.notify_all();
    return true;
}

bool NetHttpBackend::streamOpen(HttpExchange stream) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->exchanges.find(stream);
    return it != impl_->exchanges.end() && it->second->answered && it->second->answer.stream &&
           !it->second->ended;
}

void NetHttpBackend::close(HttpServer server) {
    auto it = impl_->listeners.find(server);
    if (it == impl_->listeners.end())
        return;
    impl_->closeListener(*it->second);
    impl_->closed.push_back(std::move(it->second));
    impl_->listeners.erase(it);
}

}  // namespace platform::net
