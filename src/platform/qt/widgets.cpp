// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/widgets.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt/scrolling.h"

namespace platform::qt {

// Converts the core's texts, colours and pictures to Qt types, and shows the core's windows as
// widgets that turn native events into platform::input calls. The widgets keep a window handle,
// not the state itself: painting and the close, move, resize and minimise handlers look the state
// up afresh and accept null, because the window may already be gone from the core. Changes the
// core made itself must not come back as user input, so moves, resizes and minimising are dropped
// while `applying` is set or when they match the core's state. Wheel input from a frame's bars and
// from the surface meets in wheelScrolls.
QString toQString(const std::string& text) {
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Texts from older setup files may be in a single-byte code page rather than UTF-8.
    if (converted.contains(QChar::ReplacementCharacter) &&
        text.find("\xEF\xBF\xBD") == std::string::npos) {
        // Latin-1 gives each byte one character, so a lone byte E9 becomes é instead of a
        // replacement mark. A text that really spells U+FFFD in UTF-8 does not come here.
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    return converted;
}

// A trailing '&' has no letter to mark and stays: "&Save && exit&" gives "Save & exit&".
QString withoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;  // "&&" keeps one '&', "&x" keeps the x
        }
        out += text[i];
    }
    return out;
}

// Color has its channels in QRgb order, so only the alpha byte is added: 0x808080 becomes
// 0xFF808080.
QColor toQColor(Color color) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | color));
}

// Each character of a row is one pixel, looked up in the palette, where the first matching entry
// wins. '.' and characters without an entry stay transparent. The size is at least 1 by 1, since a
// QImage with a zero side would be a null image.
QImage toImage(const ImageTemplate& image) {
    QImage out(std::max(image.width, 1), std::max(image.height, 1), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // Rows beyond the height are ignored and missing ones stay transparent; the columns of each
    // row are treated the same way.
    const int rows = std::min(image.height, static_cast<int>(image.rows.size()));
    for (int y = 0; y < rows; ++y) {
        const std::string& row = image.rows[static_cast<std::size_t>(y)];
        const int columns = std::min(image.width, static_cast<int>(row.size()));
        for (int x = 0; x < columns; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '.')
                continue;
            for (const auto& entry : image.palette) {
                if (entry.first == c) {
                    out.setPixel(x, y, 0xFF000000u | entry.second);
                    break;
                }
            }
        }
    }
    return out;
}

// ---- FrameWidget ----------------------------------------------------------------------------

FrameWidget::FrameWidget(Hwnd hwnd, WindowKind kind, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd), kind_(kind) {}

void FrameWidget::paintEvent(QPaintEvent*) {
    const WindowState* state = platform::windowState(hwnd_);
    if (!state)
        return;
    QPainter painter(this);
    const Rect& in = state->insets;
    const QRect all = rect();
    painter.fillRect(all, toQColor(kButtonFace));
    const bool frameless =
        kind_ == WindowKind::Dialog && state->dialogTemplate && !state->dialogTemplate->hasCaption;
    const bool childFrame = !isWindow() && (state->style & WS_DLGFRAME) != 0;
    if (frameless || childFrame) {
        painter.setPen(toQColor(kBlack));
        // A one-pixel pen draws the right and bottom lines at x + width and y + height, so the
        // rectangle is one smaller: a width of 100 puts them at x = 0 and x = 99.
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    }
    // With an inset of 1 or less the inner edge would fall on the outer line or outside the
    // widget.
    if (childFrame && in.left > 1 && in.top > 1) {
        // A sunken inner edge, so that the client area reads as set into the frame.
        painter.setPen(toQColor(0x808080));
        // The edge runs one pixel outside the client area: with a width of 100 and side insets of
        // 4 the client covers x = 4 to 95, and the lines stand at 3 and 96.
        painter.drawRect(QRect(in.left - 1, in.top - 1, all.width() - in.left - in.right + 1,
                               all.height() - in.top - in.bottom + 1));
    }
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The program decides: its close sequence destroys the window, which removes the widget.
    event->ignore();
    if (platform::windowState(hwnd_))
        input::closeRequested(hwnd_);
}

void FrameWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (applying || !isWindow())
        return;
    const WindowState* state = platform::windowState(hwnd_);
    // Unlike pos(), geometry() leaves out the window manager's frame, so this is the position that
    // state->rect is compared with.
    const QPoint at = geometry().topLeft();
    // A move event may arrive after `applying` has been cleared; comparing positions keeps such a
    // late one from being reported.
    if (state && (state->rect.left != at.x() || state->rect.top != at.y())) {
        input::moved(hwnd_, at.x(), at.y());
    }
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes for losing activation too; isActiveWindow() lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() &&
        platform::windowState(hwnd_)) {
        input::activated(hwnd_);
        return;
    }
    if (event->type() != QEvent::WindowStateChange || applying || !isWindow())
        return;
    const WindowState* state = platform::windowState(hwnd_);
    const bool minimized = isMinimized();
    // WindowStateChange also covers maximising and full screen, so only a difference in the
    // minimised flag is passed on.
    if (state && state->minimized != minimized)
        input::minimizeChanged(hwnd_, minimized);
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (applying || !isWindow())
        return;
    const WindowState* state = platform::windowState(hwnd_);
    // Only windows with WS_THICKFRAME report a new size; for others a resize is not passed to the
    // core.
    if (state && (state->style & WS_THICKFRAME) &&
        (state->rect.width() != width() || state->rect.height() != height()))
        input::resized(hwnd_, width(), height());
}

namespace {

bool hasBar(Hwnd hwnd, int which) {
    const WindowState* state = platform::windowState(hwnd);
    return state && (state->style & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

}  // namespace

// Negative lines scroll up, so -3 sends SB_LINEUP three times. With 0 lines nothing is sent, yet
// the result is true: the bar exists and the wheel counts as handled. Without the bar `pending` is
// left untouched.
bool wheelScrolls(Hwnd hwnd, int which, int delta, int& pending) {
    if (!hasBar(hwnd, which))
        return false;
    // `pending` belongs to the calling widget and is finished with here, before a scroll report
    // can lead the program to close the window.
    const int lines = wheelLines(delta, pending);
    for (int k = 0; k < (lines < 0 ? -lines : lines); ++k) {
        if (!platform::windowState(hwnd))
            break;  // the program closed the window meanwhile
        input::windowScrolled(hwnd, which, lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    return true;
}

void FrameWidget::keyPressEvent(QKeyEvent* event) {
    const ScrollAction action = scrollForKey(event->key());
    // Other keys, and scroll keys for a bar the window lacks, go to QWidget, which ignores them so
    // that the parent gets its turn.
    if (action.which < 0 || !hasBar(hwnd_, action.which)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    input::windowScrolled(hwnd_, action.which, action.code, 0);
}

bool FrameWidget::event(QEvent* event) {
    // The bars are made after the frame; they are fully built by the time they are polished.
    if (event->type() == QEvent::ChildPolished) {
        // Installing the same filter again does not double it, so a bar that is polished twice
        // still reports each wheel step once.
        if (auto* bar = qobject_cast<QScrollBar*>(static_cast<QChildEvent*>(event)->child()))
            bar->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool FrameWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = qobject_cast<QScrollBar*>(watched);
    if (!bar || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    // The bar's own wheel handling would move its thumb without telling the program.
    const int which = bar->orientation() == Qt::Vertical ? SB_VERT : SB_HORZ;
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    // The vertical part goes first whatever the bar's direction, so an ordinary wheel over the
    // horizontal bar moves that bar.
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    // The bar numbers double as indexes into the two-element array, so SB_HORZ and SB_VERT must
    // stay 0 and 1.
    wheelScrolls(hwnd_, which, amount, pendingWheel_[which]);
    return true;
}

// ---- SurfaceWidget --------------------------------------------------------------------------

SurfaceWidget::SurfaceWidget(Hwnd hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    // Qt no longer clears the background before painting, so paintEvent has to cover the exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    const WindowState* state = platform::windowState(hwnd_);
    QPainter painter(this);
    if (!state) {
        painter.fillRect(event->rect(), toQColor(kWindowColor));
        return;
    }
    const Surface& surface = state->surface;
    // Only pixels that are both exposed and inside the surface are copied, which keeps the reads
    // below within its rows.
    const QRect area = event->rect() & QRect(0, 0, surface.width, surface.height);
    if (!area.isEmpty() &&
        surface.pixels.size() >= static_cast<std::size_t>(surface.width) * surface.height) {
        // The surface keeps 0xRRGGBB; an opaque image needs the top byte set.
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // With a surface 640 wide and an area starting at left 10, top 2, the first row begins
            // at pixel 2 * 640 + 10 = 1290.
            const Color* source =
                surface.pixels.data() +
                static_cast<std::size_t>((area.top() + y) * surface.width + area.left());
            for (int x = 0; x < area.width(); ++x)
                line[x] = 0xFF000000u | source[x];
        }
        painter.drawImage(area.topLeft(), image);
    }
    // Between a resize and the core's new surface the widget may be larger than the surface.
    const Color background = state->windowClass ? state->windowClass->background : kWindowColor;
    // If the whole of a 300 by 200 widget is exposed over a 200 by 200 surface, this leaves the
    // strip 100 wide at the right.
    const QRegion rest = QRegion(event->rect()) - QRegion(area);
    for (const QRect& r : rest)
        painter.fillRect(r, toQColor(background));
}

// Other buttons are not reported. QWidget's default double-click handler calls this one, so the
// second press of a double click arrives as another button-down.
void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        input::mouse(hwnd_, WM_LBUTTONDOWN, p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        input::mouse(hwnd_, WM_RBUTTONDOWN, p.x(), p.y());
    }
}

// Qt keeps sending the mouse to the widget that was pressed, so a release can carry coordinates
// outside it, negative ones included.
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        input::mouse(hwnd_, WM_LBUTTONUP, p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        input::mouse(hwnd_, WM_RBUTTONUP, p.x(), p.y());
    }
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    input::mouse(hwnd_, WM_MOUSEMOVE, p.x(), p.y());
}

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    // A sideways wheel, or Shift with the wheel, moves the columns.
    const QPoint delta = event->angleDelta();
    // A diagonal delta counts as vertical: (120, 0) goes to the horizontal bar, (30, 120) to the
    // vertical one with 120.
    const bool sideways = delta.x() != 0 && delta.y() == 0;
    const int which = sideways ? SB_HORZ : SB_VERT;
    // Ignoring the event hands it to the parent widget when this window has no such bar.
    if (wheelScrolls(hwnd_, which, sideways ? delta.x() : delta.y(), pendingWheel_[which]))
        event->accept();
    else
        event->ignore();
}

// ---- PushButton -----------------------------------------------------------------------------

PushButton::PushButton(Hwnd hwnd, QWidget* parent) : QPushButton(parent), hwnd_(hwnd) {
    // Keeps Qt from making the button a dialog's default, pressed by Enter, just because it has
    // the focus.
    setAutoDefault(false);
}

void PushButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        input::buttonRightPressed(hwnd_);
        return;
    }
    QPushButton::mousePressEvent(event);
}

}  // namespace platform::qt
