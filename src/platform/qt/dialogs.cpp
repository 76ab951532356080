// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the open and save dialogs, modal over the program's windows.
#include "platform/qt/views.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "platform/qt/keyboard_focus.h"
#include "platform/qt/notice_box.h"

namespace platform::qt {

namespace {

// "*.*" means every file to the program (and "*" does too); on this system many names have no
// dot.
QString qtFilter(const FileFilter& filter) {
    QString text = toQString(filter.description);
    if (filter.pattern == "*.*" || filter.pattern == "*")
        text.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return text;
}

}  // namespace

int QtDialogs::messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                          unsigned style) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    int fallback = IDOK;  // the answer when the box closes without a button
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            fallback = IDCANCEL;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            fallback = IDNO;
            break;
        case MB_RETRYCANCEL:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            fallback = IDCANCEL;
            break;
        default:
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QWidget* ownerWidget = windows_.widget(owner);
    QWidget* parent = ownerWidget ? ownerWidget->window() : nullptr;
    // Over a modal dialog the owner is disabled; a window manager gives the focus back to the
    // window a box stands over, so it stands over the dialog, which goes on taking the keys.
    if (QWidget* modal = QApplication::activeModalWidget(); parent && modal && modal != parent)
        parent = modal;
    QPointer<QMessageBox> box =
        new QMessageBox(icon, toQString(caption), toQString(text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if ((style & MB_DEFMASK) == MB_DEFBUTTON2 && (style & MB_TYPEMASK) != MB_OK)
        box->setDefaultButton((style & MB_TYPEMASK) == MB_YESNO ? QMessageBox::No
                                                                : QMessageBox::Cancel);
    offerNeverAgain(box, style);
    fitCaption(box);
    if ((style & MB_SYSTEMMODAL) || !box->parentWidget()) {
        box->setWindowModality(Qt::ApplicationModal);
    } else {
        box->setWindowModality(Qt::WindowModal);
    }
    bool answered = false;
    int answer = fallback;
    QObject::connect(box.data(), &QMessageBox::finished, [&answered, &answer, box, fallback] {
        answered = true;
        switch (box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton) {
            case QMessageBox::Ok:
                answer = IDOK;
                break;
            case QMessageBox::Cancel:
                answer = IDCANCEL;
                break;
            case QMessageBox::Yes:
                answer = IDYES;
                break;
            case QMessageBox::No:
                answer = IDNO;
                break;
            case QMessageBox::Retry:
                answer = IDRETRY;
                break;
            default:
                answer = fallback;
                break;
        }
        answer |= neverAgainAnswer(box);
    });
    box->show();
    // Return answers with the default button, Escape with the box's escape button.
    if (QAbstractButton* chosen = box->defaultButton())
        chosen->setFocus(Qt::ActiveWindowFocusReason);
    takeKeyboard(box);
    // A box that goes with the window it stands over (destroyed meanwhile) counts as closed.
    runModalLoop([&answered, &box] { return answered || !box; });
    if (box) {
        box->disconnect(box.data());
        box->hide();
        box->deleteLater();
    }
    return answer;
}

bool QtDialogs::fileDialog(FileDialogKind kind, OpenFileName& request) {
    QWidget* ownerWidget = windows_.widget(request.owner);
    QPointer<QFileDialog> dialog =
        new QFileDialog(ownerWidget ? ownerWidget->window() : nullptr, toQString(request.title));
    // Qt's own dialog, not the desktop's: its filters can ignore case (SONG.ZUL and song.zul are
    // both setup files) and it looks the same everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setObjectName(QStringLiteral("zultraFileDialog"));
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << qtFilter(filter);
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[request.filterIndex - 1]);
    if (kind == FileDialogKind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite,
                          (request.flags & OFN_OVERWRITEPROMPT) == 0);
        dialog->setDefaultSuffix(toQString(request.defaultExtension));
    }
    dialog->setOption(QFileDialog::ReadOnly, false);
    if (!request.file.empty())
        dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(request.file)));
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);

    bool answered = false;
    bool accepted = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&answered, &accepted](int result) {
        answered = true;
        accepted = result == QDialog::Accepted;
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    runModalLoop([&answered, &dialog] { return answered || !dialog; });
    std::string chosen;
    if (dialog) {
        if (accepted && !dialog->selectedFiles().isEmpty())
            chosen = QFile::encodeName(dialog->selectedFiles().first()).toStdString();
        dialog->disconnect(dialog.data());
        dialog->hide();
        dialog->deleteLater();
    }
    request.file = chosen;
    return !chosen.empty();
}

}  // namespace platform::qt
