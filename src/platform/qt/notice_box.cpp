#include "platform/qt/notice_box.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QString>

#include "platform/notice.h"

namespace platform::qt {

void offerNeverAgain(QMessageBox* box, unsigned style) {
    if ((style & MB_NEVERAGAIN) == 0)
        return;
    box->setCheckBox(new QCheckBox(QString::fromStdString(noticeCheckText()), box));
}

int neverAgainAnswer(const QMessageBox* box) {
    const QCheckBox* check = box ? box->checkBox() : nullptr;
    return check && check->isChecked() ? IDF_NEVERAGAIN : 0;
}

}  // namespace platform::qt
