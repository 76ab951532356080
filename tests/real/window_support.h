// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/window_backend.h"
#include "resources/resources.h"

namespace windowtest {

// A defaults file for the real program: no first-run questions, and the synthesiser renders
// into `audioFile` instead of a sound card.
inline void writeQuietDefaults(const std::string& configDir, const std::string& audioFile,
                               bool firstStart = false) {
    std::ofstream ini(configDir + "/ZULTRA.INI");
    ini << "[Zultra]\n"
        << (firstStart ? "" : "uc=1\n")
        << "[Synthesizer]\nAudioDriver=file\nAudioFile=" << audioFile << "\n";
}

// The Qt backend with the program's images, installed.
inline std::unique_ptr<platform::qt::QtBackend> installQtBackend() {
    auto backend = std::make_unique<platform::qt::QtBackend>();
    backend->setImageLookup([](int id) -> const platform::ImageTemplate* {
        return resources::hasImage(id) ? &resources::image(id) : nullptr;
    });
    platform::qt::installQtBackend(backend.get());
    return backend;
}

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
    // A test's own answer for a window it expects: true when it took care of it.
    using Answer = std::function<bool(QWidget* modal, const std::string& text)>;
    void answerWith(Answer answer) { answer_ = std::move(answer); }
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
        if (answer_ && answer_(modal, text))
            return;
        if (!contains(allowed_, text))
            unexpected_.push_back(text);
        modal->close();
    }

    std::vector<std::string> allowed_;
    std::vector<std::string> leaveOpen_;
    Answer answer_;
    QTimer timer_;
    std::vector<std::string> unexpected_;
};

}  // namespace windowtest
