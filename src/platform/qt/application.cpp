// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop application the backend runs in, and what the environment must hold before Qt
// starts.
#include "platform/qt/views.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>

#include <unistd.h>

#include <cstdlib>

namespace platform::qt {

namespace {

// What libdbus would find without starting anything: an address in the environment, or the
// user's bus socket in the runtime folder.
bool sessionBusExists() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && ::access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// Without a session bus, the first question Qt asks of it makes libdbus run
// `dbus-launch --autolaunch`, which starts a bus daemon for the X display and outlives us. Two
// things ask at start-up: every new QMenuBar asks the platform theme for a global menu bar
// (com.canonical.AppMenu.Registrar on the session bus), and the first accessible text change
// starts the AT-SPI bridge, which looks for the accessibility bus through the session bus. Our
// menu bars are always inside their windows, so the first question is never asked; the second
// is answered by an address that refuses at once. With no session bus there is no screen reader
// to reach either way.
void avoidSessionBusAutolaunch() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (!sessionBusExists())
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    QtApplication::prepareEnvironment();
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : application_(makeApplication(argc, argv)) {}

void QtApplication::prepareEnvironment() {
    avoidSessionBusAutolaunch();
}

QtApplication::~QtApplication() = default;

}  // namespace platform::qt
