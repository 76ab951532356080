// What the window tests share: one QApplication for the whole run, a loop that hands on Qt's
// events and the program's messages, and a watch on boxes nobody expected.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>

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

// Closes every modal box or dialog that a real test did not expect and keeps its text (a box's
// text, a dialog's title), so that the test fails on it instead of hanging. The `allowed` texts are
// closed quietly; dialogs titled as in `leaveOpen` are the test's own to answer.
class ModalWatchdog {
  public:
    explicit ModalWatchdog(std::vector<std::string> allowed,
                           std::vector<std::string> leaveOpen = {})
        : allowed_(std::move(allowed)), leaveOpen_(std::move(leaveOpen)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    }
    void start(int intervalMs) { timer_.start(intervalMs); }
    void stop() { timer_.stop(); }
    const std::vector<std::string>& unexpected() const { return unexpected_; }

  private:
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        const std::string title = modal->windowTitle().toStdString();
        if (!box && contains(leaveOpen_, title))
            return;
        const std::string text = box ? box->text().toStdString() : title;
        if (!contains(allowed_, text))
            unexpected_.push_back(text);
        modal->close();
    }

    std::vector<std::string> allowed_;
    std::vector<std::string> leaveOpen_;
    QTimer timer_;
    std::vector<std::string> unexpected_;
};

}  // namespace windowtest
