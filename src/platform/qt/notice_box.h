// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the backend adds to its message boxes: the "Do not show this again" check box of the
// boxes that offer it, and room for the caption in the window manager's title bar.
#pragma once

class QMessageBox;

namespace platform::qt {

// Adds the check box when the style asks for it.
void offerNeverAgain(QMessageBox* box, unsigned style);
// IDF_NEVERAGAIN when the box's check box is checked, else 0.
int neverAgainAnswer(const QMessageBox* box);

// The width a box needs so that a title bar shows its whole caption, `captionWidth` pixels in the
// title font: the window manager's icon and its three buttons take room beside it.
int captionRoom(int captionWidth);
// Widens a box with a short text ("Major chord") to its caption's room.
void fitCaption(QMessageBox* box);

}  // namespace platform::qt
