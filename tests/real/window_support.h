// What the window tests share: one QApplication for the whole run, fresh folders, and a loop
// that hands on Qt's events and the program's messages.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace windowtest {

// Never destroyed: Qt's input devices must not outlive it at exit.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "test_real_window";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// False when `done` did not come within `ms` (a hang would otherwise stop the whole run).
inline bool runUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        platform::dispatchPending();
    }
    return true;
}

}  // namespace windowtest
