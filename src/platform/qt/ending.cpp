// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end from outside: termination signals, the session's end and the display going away.
#include "platform/qt/views.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "platform/posix/end_signals.h"

namespace platform::qt {

// ---- the end from outside -------------------------------------------------------------------

void installEndSignals(QtBackend::Impl& impl) {
    const int pipe = posix::installEndSignals();
    if (pipe < 0)
        return;
    impl.signalNotifier = std::make_unique<QSocketNotifier>(pipe, QSocketNotifier::Read);
    QObject::connect(impl.signalNotifier.get(), &QSocketNotifier::activated, [] {
        posix::drainEndSignals();
        input::terminate();
    });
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
    impl.signalNotifier.reset();
    posix::removeEndSignals();
}

}  // namespace platform::qt
