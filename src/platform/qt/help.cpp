// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help browser.
#include "platform/qt/views.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "platform/freedesktop/freedesktop.h"
#include "platform/qt/translation.h"

namespace platform::qt {

// Shows the help pages in one browser window, made on the first request and reused while it is
// open. Closing the window deletes it, which clears this QPointer, so the next request builds a
// new one. closeHelp takes it down from the program's side, also when the dialogs object is
// destroyed.
struct QtDialogs::Impl {
    QPointer<QTextBrowser> help;
};

QtDialogs::QtDialogs(const QtBackend& windows)
    : windows_(windows), impl_(std::make_unique<Impl>()) {}

QtDialogs::~QtDialogs() {
    closeHelp();
}

std::string helpDirectory() {
    // The shipped index is looked up from the executable's path, and only its folder is kept.
    const std::string index = freedesktop::shippedFileFor(
        ShippedFile::HelpIndex, QCoreApplication::applicationFilePath().toStdString());
    return QFileInfo(QString::fromStdString(index)).absolutePath().toStdString();
}

bool QtDialogs::showHelp(Hwnd owner, const std::string&) {
    const QString index = localizedHelpIndex(QString::fromStdString(helpDirectory()));
    // Checked before a window is made or touched, so a failed request leaves an open browser as it
    // was.
    if (!QFileInfo::exists(index))
        return false;
    if (!impl_->help) {
        auto* browser = new QTextBrowser(windows_.widget(owner));
        // Makes it a window of its own; with a parent it would otherwise be drawn inside it.
        browser->setWindowFlags(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setOpenExternalLinks(true);
        browser->document()->setDocumentMargin(12);
        // Like the program's dialogs, the help window goes away with Escape.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
        QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
        browser->resize(640, 480);
        // Centred on the screen of the program, so that no window manager puts it half off.
        QWidget* anchor = windows_.widget(owner);
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            const int titleRoom = 32;  // the window manager's caption goes above the widget
            // Needs the size set above. On a 1920 by 1080 area at 0,0 this gives x = 640 and y =
            // (1080 - 480 - 32) / 2 = 284; the lower bound of 0 keeps the top left corner visible
            // on a small screen.
            const int x = area.left() + std::max((area.width() - browser->width()) / 2, 0);
            const int y =
                area.top() + std::max((area.height() - browser->height() - titleRoom) / 2, 0);
            browser->move(x, y);
        }
        impl_->help = browser;
    }
    // An open browser also returns to the index page. The title is read afterwards, as it comes
    // from the loaded document.
    impl_->help->setSource(QUrl::fromLocalFile(index));
    impl_->help->setWindowTitle(impl_->help->documentTitle());
    impl_->help->show();
    impl_->help->raise();
    impl_->help->activateWindow();
    return true;
}

std::string QtDialogs::helpLocation(const std::string&) {
    return helpDirectory();
}

void QtDialogs::closeHelp() {
    if (impl_->help) {
        impl_->help->hide();
        impl_->help->deleteLater();
        // Deletion waits for the event loop, so the pointer is cleared now to keep showHelp from
        // reusing the dying window.
        impl_->help = nullptr;
    }
}

}  // namespace platform::qt
