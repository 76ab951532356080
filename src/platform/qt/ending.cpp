// The end from outside: termination signals, the session's end and the display going away.
#include "platform/qt/views.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform::qt {

// ---- the end from outside -------------------------------------------------------------------

namespace {

// A termination signal only writes to this pipe; the main loop reads it and runs the program's
// own close sequence, never the handler.
int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signalled = 0;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous[std::size(kEndSignals)];

extern "C" void onEndSignal(int signalNumber) {
    // A second signal ends the process the default way, so that a program stuck elsewhere (or
    // a test that never returns to its loop) can still be stopped.
    if (g_signalled) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_signalled = 1;
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void installEndSignals(QtBackend::Impl& impl) {
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_signalled = 0;
    impl.signalNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(impl.signalNotifier.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        input::terminate();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &action, &g_previous[i]);
}

namespace {

bool g_backendLive = false;

bool displayLost() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

// Qt's X11 support ends the process with exit(1) when the X server goes away, from inside its
// event handling on the main thread. That is the one moment left to end like a close: the
// session, its sounding notes and the ports; then the exit is the program's own.
extern "C" void onExitWithoutClose() {
    if (!g_backendLive || !displayLost())
        return;
    g_backendLive = false;
    input::terminate();
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace

void setBackendLive(bool live) {
    g_backendLive = live;
}

void watchDisplay() {
    static bool registered = false;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || registered)
        return;
    // What the close sequence uses must outlive the handler: exit handlers and function-local
    // statics go in the reverse order of their making, so it is registered once the program
    // waits for its first event, after start-up has made its tables.
    registered = std::atexit(onExitWithoutClose) == 0;
}

void removeEndSignals(QtBackend::Impl& impl) {
    if (!impl.signalNotifier)
        return;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &g_previous[i], nullptr);
    impl.signalNotifier.reset();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

}  // namespace platform::qt
