// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the program's windows, through Qt's accessibility interfaces
// (the tree that the AT-SPI bridge hands to screen readers): fields and bars named by their
// labels, radio buttons and groupings in their roles, names without mnemonic marks, the score
// fields named by row and column.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "window_support.h"

using namespace platform;

namespace {

// Builds dialogs and a main window on a live Qt backend and compares the names, roles and states
// Qt reports for their widgets with the expected ones. The fixture installs a fresh backend for
// each test; its lookups lead from a window handle and control id to the widget and on to the
// accessible interface. This procedure answers WM_INITDIALOG and nothing else, so what the dialog
// tests read comes from the template and the core, not from a dialog procedure of the program.
LResult quietProc(Hwnd, unsigned message, WParam, LParam) {
    return message == WM_INITDIALOG ? 1 : 0;
}

class Accessibility : public ::testing::Test {
  protected:
    void SetUp() override {
        windowtest::application();
        backend_ = windowtest::installQtBackend();
    }
    void TearDown() override {
        // The installed pointer is cleared before reset() frees the backend; the other way round,
        // platform calls could still reach a destroyed object.
        backend_->forgetWindows();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
    }
    // Null when the id has no widget or Qt has no interface for it. Qt owns the interface, so
    // callers must not delete it.
    QAccessibleInterface* of(Hwnd dialog, int id) const {
        QWidget* w = backend_->widget(getDlgItem(dialog, id));
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    std::string name(Hwnd dialog, int id) const {
        QAccessibleInterface* a = of(dialog, id);
        // A missing control yields "(none)", so the comparison fails with a readable value instead
        // of dereferencing null.
        return a ? a->text(QAccessible::Name).toStdString() : "(none)";
    }
    std::unique_ptr<qt::QtBackend> backend_;
};

TEST_F(Accessibility, FieldsRadiosAndGroupsOfASettingsDialog) {
    const Hwnd d =
        createDialog(resources::dialogTemplate(resources::DLG_MELODIC_SETTINGS), 0, quietProc);
    showWindow(d, ShowCmd::Show);
    EXPECT_EQ(name(d, resources::IDC_MEL_DURATION), "Note Duration (1/100 seconds)");
    EXPECT_EQ(name(d, resources::IDC_MEL_TEST_DURATION), "Duration (minutes)");
    ASSERT_NE(of(d, resources::IDC_MEL_RANGE_FIRST), nullptr);
    EXPECT_EQ(of(d, resources::IDC_MEL_RANGE_FIRST)->role(), QAccessible::RadioButton);
    // The two escaped bytes are the UTF-8 form of the one-half sign.
    EXPECT_EQ(name(d, resources::IDC_MEL_RANGE_FIRST), "\xC2\xBD Octave");
    EXPECT_EQ(of(d, resources::IDC_MEL_TIMED)->role(), QAccessible::CheckBox);
    // A screen reader presses a radio button through its action; the core checks it.
    QAccessibleInterface* octave = of(d, resources::IDC_MEL_RANGE_FIRST + 1);
    ASSERT_NE(octave->actionInterface(), nullptr);
    octave->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press need not be applied when doAction() returns, so events are pumped until the core
    // reports the button checked. Only then is Qt's own state compared.
    EXPECT_TRUE(windowtest::runUntil(
        [&] { return isDlgButtonChecked(d, resources::IDC_MEL_RANGE_FIRST + 1) != 0; }));
    EXPECT_TRUE(octave->state().checked);
    int groupings = 0;
    // findChildren() searches the whole tree, so nested groupings count as well.
    for (QWidget* w : backend_->widget(d)->findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (a && a->role() == QAccessible::Grouping) {
            ++groupings;
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
        }
    }
    EXPECT_EQ(groupings, 2);  // Range, Timed Test
    destroyWindow(d);

    // A field after a radio button is named by it; the list of the ports by its label.
    const Hwnd formula =
        createDialog(resources::dialogTemplate(resources::DLG_FORMULA), 0, quietProc);
    EXPECT_EQ(name(formula, resources::IDC_FORMULA_RETRY_VALUE), "Retry percent /");
    destroyWindow(formula);
    const Hwnd ports =
        createDialog(resources::dialogTemplate(resources::DLG_MIDI_PORTS), 0, quietProc);
    EXPECT_EQ(name(ports, resources::IDC_MIDI_OUT_LIST), "MIDI Out Port");
    destroyWindow(ports);
}

TEST_F(Accessibility, ScoreFieldsAreNamedByRowAndColumn) {
    // showWindow() is not called here: the names must be in place as soon as createDialog()
    // returns.
    const Hwnd d = createDialog(resources::dialogTemplate(resources::DLG_SCORE), 0, quietProc);
    EXPECT_EQ(name(d, resources::IDC_SCORE_HARMONIC_NOTES), "Harmonic Intervals, Notes");
    EXPECT_EQ(name(d, resources::IDC_SCORE_CHORDS4_TIME), "Four-Note Chords, Time");
    destroyWindow(d);
}

TEST_F(Accessibility, MenuItemsAndTheVolumeBarHaveNamesWithoutMarks) {
    WindowClass main;
    main.name = "AccessMain";
    main.proc = defWindowProc;
    main.menu = &resources::menu(resources::kMainMenu);
    ASSERT_TRUE(registerClass(main));
    const Hwnd w = createWindow("AccessMain", "Zultra", WS_CAPTION, 0, 0, 612, 300, 0, 0);
    const Hwnd label =
        createWindow("static", "Volume", WS_CHILD | WS_VISIBLE, 300, 8, 48, 16, w, -1);
    ASSERT_NE(label, 0u);
    // The bar's own text is empty, so its name can only come from the static text created just
    // before it.
    const Hwnd bar = createWindow("scrollbar", "", WS_CHILD | WS_VISIBLE, 360, 8, 226, 16, w, 2);
    showWindow(w, ShowCmd::Show);
    QWidget* volume = backend_->widget(bar);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(volume)->text(QAccessible::Name),
              QStringLiteral("Volume"));
    QMenuBar* menuBar = backend_->widget(w)->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    int items = 0;
    // The search is recursive, so submenus are visited too and the wanted item may sit at any
    // depth.
    for (QMenu* menu : menuBar->findChildren<QMenu*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; a && i < a->childCount(); ++i) {
            const QString text = a->child(i)->text(QAccessible::Name);
            EXPECT_FALSE(text.contains(QLatin1Char('&'))) << text.toStdString();
            if (text == QStringLiteral("Update Score Log..."))
                ++items;
        }
    }
    // The count also proves that the loop reached real items; with no children found, the check
    // for marks would pass without testing anything.
    EXPECT_EQ(items, 1);
    destroyWindow(w);
}

}  // namespace
