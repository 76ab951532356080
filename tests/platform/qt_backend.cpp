// platform_test.cpp on the Qt backend, offscreen: one application and one backend for the run.
#include <QApplication>

#include "platform/freedesktop/freedesktop.h"
#include "platform/qt/qt_backend.h"
#include "support/qt_file_dialog.h"
#include "test_backend.h"

void installTestBackend() {
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects must not be torn down behind the tests at exit.
    static QApplication* application = new QApplication(argc, argv);
    static platform::qt::QtBackend* backend = new platform::qt::QtBackend();
    (void)application;
    static platform::freedesktop::FreedesktopBackend* desktop =
        new platform::freedesktop::FreedesktopBackend();
    backend->forgetWindows();
    platform::qt::installQtBackend(backend);
    platform::installDesktopBackend(desktop);
}

void answerNextFileDialog(const std::string& path, std::function<void()> whileOpen) {
    testsupport::answerNextQtFileDialog(path, [whileOpen](QFileDialog*) {
        whileOpen();
        return true;
    });
}
