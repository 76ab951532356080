// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// platform_test.cpp on the Qt backend, offscreen: one application and one backend for the run.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/freedesktop/freedesktop.h"
#include "platform/freedesktop/system_file_types.h"
#include "platform/notice.h"
#include "platform/posix/running_copy.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/window_front.h"
#include "support/qt_file_dialog.h"
#include "test_backend.h"

// Runs the shared platform tests on the Qt, freedesktop and POSIX backends and scripts the answers
// to modal windows. The first setup call builds the application and the long-lived backends, and
// every call installs them again with a new running-copy channel. The answer functions must be
// called before the window opens, because the box or dialog is answered from inside its own event
// loop. File types are installed as files in a data folder that the test names beforehand.
void installTestBackend() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // be static too.
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects must not be torn down behind the tests at exit.
    static QApplication* application = new QApplication(argc, argv);
    // Statics in a function are initialized in the order they are reached, so the application
    // exists before the backend is built.
    static platform::qt::QtBackend* backend = new platform::qt::QtBackend();
    (void)application;
    static platform::freedesktop::FreedesktopBackend* desktop =
        new platform::freedesktop::FreedesktopBackend();
    backend->forgetWindows();
    platform::qt::installQtBackend(backend);
    platform::installDesktopBackend(desktop);
    static platform::freedesktop::SystemFileTypes* systemTypes =
        new platform::freedesktop::SystemFileTypes();
    platform::installSystemFileTypesBackend(systemTypes);
    static platform::qt::WindowFront* front = new platform::qt::WindowFront();
    platform::installWindowFrontBackend(front);
    // A fresh channel for each test: nothing listens yet.
    static std::unique_ptr<platform::posix::RunningCopy> runningCopy;
    // Takes the old channel out of use first, because the assignment below destroys it and the
    // installed pointer would dangle.
    platform::installRunningCopyBackend(nullptr);
    runningCopy = std::make_unique<platform::posix::RunningCopy>();
    platform::installRunningCopyBackend(runningCopy.get());
}

// A package's files in the first folder of $XDG_DATA_DIRS: a shared-mime-info package and a
// desktop entry per type.
void installSystemFileTypes(const std::vector<platform::FileType>& types) {
    namespace fs = std::filesystem;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // A failed assertion returns from this function only; a missing, empty or relative value stops
    // it before anything is written.
    ASSERT_TRUE(dirs && *dirs == '/') << "a test sets XDG_DATA_DIRS first";
    std::string first = dirs;
    // "/a:/b" gives "/a"; without a colon, find returns npos and the whole value is kept.
    first = first.substr(0, first.find(':'));
    for (const platform::FileType& t : types) {
        const std::string type = "application/x-" + t.name;
        fs::create_directories(fs::path(first) / "mime" / "packages");
        fs::create_directories(fs::path(first) / "applications");
        std::ofstream(fs::path(first) / "mime" / "packages" / (t.name + ".xml"))
            << "<?xml version=\"1.0\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\""
            << type << "\"><comment>" << t.comment << "</comment></mime-type>\n</mime-info>\n";
        // MimeType repeats the type string from the XML file, which is what ties the application
        // to the type.
        std::ofstream(fs::path(first) / "applications" / (t.name + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << t.application
            << "\nExec=true %f\nMimeType=" << type << ";\n";
    }
}

// whileOpen is captured by copy because the dialog opens after this function has returned.
void answerNextFileDialog(const std::string& path, std::function<void()> whileOpen) {
    testsupport::answerNextQtFileDialog(path, [whileOpen](QFileDialog*) {
        whileOpen();
        return true;
    });
}

void answerNextMessageBoxWithReturn() {
    // The box does not exist yet, so a timer looks for it every 20 ms; it lives on the heap to
    // outlast this function.
    auto* timer = new QTimer();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so that no later tick can answer another box;
        // deleteLater is used because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        // Return goes to the widget with the focus, as a real key press would, or to the box when
        // nothing has it.
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    });
    timer->start();
}

void answerNextMessageBox(int answer, bool checkNeverAgain, std::string* checkText) {
    auto* timer = new QTimer();
    timer->setInterval(20);
    // The copy capture copies only the pointer checkText, so the caller's string must live until
    // the box has been answered.
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QCheckBox* check = box->checkBox();
        *checkText = check && check->isVisible() ? check->text().toStdString() : std::string();
        if (check && checkNeverAgain)
            check->click();
        // An answer other than yes, no or cancel presses OK.
        const QMessageBox::StandardButton button = answer == platform::IDYES  ? QMessageBox::Yes
                                                   : answer == platform::IDNO ? QMessageBox::No
                                                   : answer == platform::IDCANCEL
                                                       ? QMessageBox::Cancel
                                                       : QMessageBox::Ok;
        if (QAbstractButton* pressed = box->button(button))
            pressed->click();
        else
            box->close();
    });
    timer->start();
}
