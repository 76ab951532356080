// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A settings dialog from the program's own template on the Qt backend offscreen: a user types
// nine digits into a duration field, and the field shows, and the settings keep, the four it
// holds.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "settings/settings_dialogs.h"
#include "settings/settings_record.h"
#include "window_support.h"

using namespace platform;

namespace {

// Drives a modal dialog from inside its own event loop. dialogBox returns only when the dialog
// ends, so the typing is done by a timer callback started beforehand, and the owner window needs
// no more than a procedure that hands each message to the default one. The callback copies the
// field's text into a local, and after the dialog has closed that copy and the settings record are
// both checked.
LResult plainProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return defWindowProc(hwnd, message, wParam, lParam);
}

TEST(RealFields, ADurationFieldTakesFourDigitsAndTheSettingIsWhatItShows) {
    windowtest::application();
    std::unique_ptr<qt::QtBackend> backend = windowtest::installQtBackend();
    WindowClass cls;
    cls.name = "FieldsOwner";
    cls.proc = plainProc;
    ASSERT_TRUE(registerClass(cls));
    const Hwnd owner = createWindow("FieldsOwner", "Owner", WS_CAPTION, 10, 20, 300, 200, 0, 0);
    showWindow(owner, ShowCmd::Show);
    settings::record = settings::freshStartRecord();
    settings::record.melodyDuration = 50;

    QString shown;
    QTimer::singleShot(100, [&] {
        Hwnd dialog = 0;
        for (Hwnd t : topLevelWindows())
            if (windowState(t)->kind == WindowKind::Dialog)
                dialog = t;
        ASSERT_NE(dialog, 0u);
        auto* edit = dynamic_cast<QLineEdit*>(
            backend->widget(getDlgItem(dialog, resources::IDC_MLD_DURATION)));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("50"));
        edit->setFocus();
        // With everything selected the first digit replaces the "50" instead of joining it, so 1
        // to 4 fill the field and 5 to 9 find no room.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("123456789"));
        // Read before OK is clicked, as the click ends the dialog.
        shown = edit->text();
        QTest::mouseClick(backend->widget(getDlgItem(dialog, resources::IDC_MLD_OK)),
                          Qt::LeftButton);
    });
    dialogBox(resources::dialogTemplate(resources::DLG_MELODY_SETTINGS), owner,
              settings::MLDYOPTDLGPROC, 0);
    EXPECT_EQ(shown, QStringLiteral("1234"));
    EXPECT_EQ(settings::record.melodyDuration, 1234);

    destroyWindow(owner);
    backend->forgetWindows();
    // Cleared while the backend object still lives; the unique_ptr frees it when the test returns.
    qt::installQtBackend(nullptr);
}

}  // namespace
