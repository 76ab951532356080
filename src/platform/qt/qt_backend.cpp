// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend for windows and painting: the clock and the wait, the metrics, the widgets of
// the core's windows told of every change, and the cursor; and installing it with its companions.
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>

#include "platform/qt/accessibility.h"
#include "platform/qt/keyboard_layout.h"
#include "platform/qt/staff_widget.h"
#include "platform/qt/views.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, loaded by Qt's font database, keeps its configuration until the process ends and
// never frees it, and so does D-Bus, which Qt's X11 support opens; that is no leak of ours, so
// sanitizer builds of the program and its tests do not report it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace platform::qt {

// ---- QtBackend ------------------------------------------------------------------------------

namespace {
constexpr int kPixmapCacheKb = 0;
}  // namespace

QtBackend::QtBackend()
    : impl_(std::make_unique<Impl>()),
      dialogs_(std::make_unique<QtDialogs>(*this)),
      printing_(std::make_unique<QtPrinting>(*this)),
      system_(std::make_unique<QtSystem>()) {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // No pixmap cache. The style caches what it draws for each button under a name that holds
    // the palette of the button's own window, so every new dialog (a quick-answer box, a result
    // dialog) adds names that are never asked for again: at Qt's default of 10 MB the heap grew
    // by some 90 kB a timed test, and Qt 6.4 keeps the name of every pixmap it drops from a
    // smaller cache for good (at 1 MB, 0.4 to 2.4 kB a timed test without end). With none,
    // nothing is kept; a repaint of the main window takes 1 to 19 us more
    // (bench/dialog_memory_bench).
    QPixmapCache::setCacheLimit(kPixmapCacheKb);
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);

    impl_->clock.start();
    impl_->waitTimer.setSingleShot(true);
    impl_->waitTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->waitTimer, &QTimer::timeout, [] {});
    qApp->installEventFilter(&impl_->dialogKeys);
    qApp->installEventFilter(&impl_->programKeys);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &impl_->waker,
                     [](QSessionManager&) { input::endSession(); });

    QMenuBar probe;
    probe.setNativeMenuBar(false);
    probe.addMenu(QStringLiteral("&File"));
    impl_->menuHeight = probe.sizeHint().height();
    installEndSignals(*impl_);
    setBackendLive(true);
}

QtBackend::~QtBackend() {
    setBackendLive(false);
    removeEndSignals(*impl_);
    qApp->removeEventFilter(&impl_->dialogKeys);
    forgetWindows();
}

void QtBackend::setImageLookup(ImageLookup lookup) {
    impl_->imageLookup = std::move(lookup);
}

void QtBackend::forgetWindows() {
    std::vector<QPointer<QWidget>> topLevels;
    for (auto& [hwnd, view] : impl_->views) {
        if (view.outer && view.outer->isWindow())
            topLevels.push_back(view.outer);
    }
    impl_->views.clear();
    for (QPointer<QWidget>& widget : topLevels)
        delete widget.data();  // owned windows may go first
    dialogs_->closeHelp();
    if (impl_->waitCursor) {
        QApplication::restoreOverrideCursor();
        impl_->waitCursor = false;
    }
}

QWidget* QtBackend::widget(Hwnd hwnd) const {
    return impl_->outerOf(hwnd);
}

QWidget* QtBackend::clientWidget(Hwnd hwnd) const {
    View* view = impl_->find(hwnd);
    return view ? view->client.data() : nullptr;
}

std::uint32_t QtBackend::tickCount() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(impl_->clock.elapsed()));
}

void QtBackend::waitForEvents(std::uint32_t timeoutMs) {
    watchDisplay();
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        if (timeoutMs != UINT32_MAX) {
            impl_->waitTimer.start(static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT32_MAX)));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        impl_->waitTimer.stop();
    }
    // Without a running QEventLoop, processEvents never deletes what deleteLater scheduled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtBackend::wake() {
    QMetaObject::invokeMethod(
        &impl_->waker, [] {}, Qt::QueuedConnection);
}

int QtBackend::systemMetric(Metric metric) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    switch (metric) {
        case Metric::CxScreen:
            return area.width();
        case Metric::CyScreen:
            return area.height();
        case Metric::CxDlgFrame:
        case Metric::CyDlgFrame:
            return kDialogFrame;
        case Metric::CyCaption:
            return 0;  // the window manager draws captions outside our widgets
        case Metric::CyMenu:
            return impl_->menuHeight;
        case Metric::CxVScroll:
        case Metric::CyHScroll:
            return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return 0;
}

TextMetrics QtBackend::textMetrics() {
    const QFontMetrics metrics(QApplication::font());
    return TextMetrics{metrics.height(), std::max(metrics.leading(), 0), averageCharWidth(metrics)};
}

Size QtBackend::textExtent(const std::string& text) {
    const QFontMetrics metrics(QApplication::font());
    return Size{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

Size QtBackend::dialogBaseUnits(int points, const std::string&) {
    // Every dialog uses the application font, whatever face its template names, so that the
    // same template lays out the same on every machine.
    const QFont font = fontAtPoints(points);
    const QFontMetrics metrics(font);
    if (points > 0)
        return Size{dialogUnitWidth(metrics), metrics.height()};
    // Templates in the system font were laid out for a bold face, wider for its height than
    // ours: measured on our regular face, "Note Duration (1/100 seconds):" and its kin would be
    // cut off. Their units come from the bold cut of the font; the texts stay regular.
    QFont bold = font;
    bold.setBold(true);
    return Size{dialogUnitWidth(QFontMetrics(bold)), metrics.height()};
}

std::string QtBackend::keyText(unsigned virtualKey) {
    return layoutKeyText(virtualKey);
}

Rect QtBackend::frameMargins(Hwnd hwnd) {
    const QWidget* widget = impl_->outerOf(hwnd);
    if (!widget || !widget->isWindow() || (widget->windowFlags() & Qt::FramelessWindowHint))
        return {};
    auto shownMargins = [](const QWidget* window, Rect& out) {
        const QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !handle)
            return false;
        const QMargins m = handle->frameMargins();
        out = Rect{m.left(), m.top(), m.right(), m.bottom()};
        return true;
    };
    Rect margins;
    if (shownMargins(widget, margins))
        return margins;
    // A window that is not shown yet has no frame yet; the window manager will frame it as it
    // framed its owner, which is what placing it beside the owner needs to know now.
    if (const QWidget* owner = widget->parentWidget()) {
        if (shownMargins(owner->window(), margins))
            return margins;
    }
    return {};
}

std::uint16_t QtBackend::version() {
    return 0x0004;
}

void QtBackend::windowCreated(Hwnd hwnd) {
    impl_->create(hwnd);
}

void QtBackend::windowDestroyed(Hwnd hwnd) {
    auto it = impl_->views.find(hwnd);
    if (it == impl_->views.end())
        return;
    QPointer<QWidget> outer = it->second.outer;
    impl_->views.erase(it);
    if (!outer)
        return;
    // The widget may be delivering the event that led here; it goes once that has returned.
    outer->hide();
    // Only our own connections go (their context is the widget itself): a plain disconnect()
    // would also cut Qt's, and the accessibility cache, never told of the widget's end, would
    // keep an entry for every widget ever made.
    outer->disconnect(outer);
    outer->deleteLater();
}

void QtBackend::windowChanged(Hwnd hwnd, Change change) {
    View* view = impl_->find(hwnd);
    const WindowState* state = windowState(hwnd);
    if (!view || !state)
        return;
    impl_->apply(*view, *state, change);
}

void QtBackend::surfaceChanged(Hwnd hwnd, const Rect& area) {
    View* view = impl_->find(hwnd);
    if (view && view->client) {
        view->client->update(QRect(area.left, area.top, area.width(), area.height()));
    }
}

void QtBackend::drawText(Hwnd, Surface& surface, int x, int y, const std::string& text,
                         Color foreground, Color background, bool opaque, TextAlign align) {
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) {
        return;
    }
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString string = toQString(text);
    const int width = metrics.horizontalAdvance(string);
    const int left = align == TextAlign::Right ? x - width : x;
    const QRect box(left, y, width, metrics.height());
    QImage image(reinterpret_cast<uchar*>(surface.pixels.data()), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(font);
        if (opaque)
            painter.fillRect(box, toQColor(background));
        painter.setPen(toQColor(foreground));
        painter.drawText(left, y + metrics.ascent(), string);
    }
    // The surface holds 0xRRGGBB; QPainter wrote an opaque top byte into what it touched.
    const QRect touched = box.adjusted(-2, -2, 2, 2) & QRect(0, 0, surface.width, surface.height);
    for (int row = touched.top(); row <= touched.bottom(); ++row) {
        for (int column = touched.left(); column <= touched.right(); ++column) {
            surface.at(column, row) &= 0xFFFFFFu;
        }
    }
}

void QtBackend::partMarkChanged(Hwnd hwnd, std::size_t index) {
    if (QWidget* surface = clientWidget(hwnd))
        qt::partMarkChanged(surface, index);
}

void QtBackend::staffChanged(Hwnd hwnd) {
    if (auto* staff = dynamic_cast<StaffWidget*>(clientWidget(hwnd)))
        staff->modelChanged();
}

void QtBackend::cursorChanged(Cursor cursor) {
    const bool wait = cursor == Cursor::Wait;
    if (wait == impl_->waitCursor)
        return;
    impl_->waitCursor = wait;
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void installQtBackend(QtBackend* backend) {
    installWindowBackend(backend);
    installDialogBackend(backend ? &backend->dialogs() : nullptr);
    installPrintBackend(backend ? &backend->printing() : nullptr);
    installSystemBackend(backend ? &backend->system() : nullptr);
}

}  // namespace platform::qt
