// The "Do not show this again" check box of the message boxes that offer it.
#pragma once

class QMessageBox;

namespace platform::qt {

// Adds the check box when the style asks for it.
void offerNeverAgain(QMessageBox* box, unsigned style);
// IDF_NEVERAGAIN when the box's check box is checked, else 0.
int neverAgainAnswer(const QMessageBox* box);

}  // namespace platform::qt
