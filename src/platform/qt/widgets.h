// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets that show the core's windows. Each knows its window handle and turns native input
// into platform::input calls; what they show is read back from the core's window state.
#pragma once

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/templates.h"
#include "platform/window_backend.h"

namespace platform::qt {

QString toQString(const std::string& text);
// Static texts show '&' as the underline of the next letter; "&&" is a literal '&'.
QString withoutMnemonics(const QString& text);
QColor toQColor(Color color);
QImage toImage(const ImageTemplate& image);

// The outer widget of a window with a client area of its own (Custom windows and dialogs): it
// draws the non-client frame, and as a top-level window it reports close, move and minimise.
class FrameWidget : public QWidget {
  public:
    FrameWidget(Hwnd hwnd, WindowKind kind, QWidget* parent, Qt::WindowFlags flags);
    Hwnd hwnd() const { return hwnd_; }
    WindowKind kind() const { return kind_; }
    // Set while the backend itself moves or resizes the widget, so that it is not reported back.
    bool applying = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A window with scroll bars of its own scrolls with the navigation keys and, over its bars,
    // with the wheel.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Hwnd hwnd_;
    WindowKind kind_;
    int pendingWheel_[2] = {0, 0};  // part notches, per bar
};

// The client area of a Custom window: shows the core's pixel surface and reports the mouse.
class SurfaceWidget : public QWidget {
  public:
    SurfaceWidget(Hwnd hwnd, QWidget* parent);
    Hwnd hwnd() const { return hwnd_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    Hwnd hwnd_;
    int pendingWheel_[2] = {0, 0};  // part notches, per bar
};

// Scrolls the window's bar `which` (SB_VERT or SB_HORZ) by the wheel's delta, as line steps;
// false when the window has no such bar.
bool wheelScrolls(Hwnd hwnd, int which, int delta, int& pending);

class PushButton : public QPushButton {
  public:
    PushButton(Hwnd hwnd, QWidget* parent);
    Hwnd hwnd() const { return hwnd_; }

  protected:
    // A right-button press goes to the program (the exercise buttons open their settings).
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Hwnd hwnd_;
};

// Check boxes and radio buttons never change their own state: the core toggles them when it
// handles the click and tells us, so that a replaced button procedure sees the same as on a
// simulated run.
class CheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class RadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

}  // namespace platform::qt
