// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff control's widget: it paints the model the core keeps for its window (staff.h).
#pragma once

#include <QWidget>

#include "platform/types.h"

namespace platform::qt {

class StaffWidget : public QWidget {
  public:
    StaffWidget(Hwnd hwnd, QWidget* parent);
    // The core holds a new model: the accessible name follows it and the widget repaints.
    void modelChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Hwnd hwnd_;
};

}  // namespace platform::qt
