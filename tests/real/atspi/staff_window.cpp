// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window with a staff control on the Qt backend, for check_staff.py: it shows C minor, then
// after three seconds D4 alone, so that the checker sees both names as a screen reader gets them.
#include <QApplication>
#include <QTimer>

#include "platform/qt/qt_backend.h"
#include "platform/staff.h"
#include "platform/window.h"
#include "platform/window_backend.h"

using namespace platform;

namespace {

// Ends the program when its window goes, as the checker's end (a termination signal) makes it go.
LResult holderProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    if (message == WM_ENDSESSION && wParam)
        destroyWindow(hwnd);
    if (message == WM_DESTROY)
        postQuitMessage(0);
    return defWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("staffwindow"));
    qt::QtBackend backend;
    qt::installQtBackend(&backend);
    WindowClass holder;
    holder.name = "StaffHolder";
    holder.proc = holderProc;
    if (!registerClass(holder))
        return 1;
    const Hwnd main =
        createWindow("StaffHolder", "Staff", WS_CAPTION | WS_SYSMENU, 20, 20, 420, 240, 0, 0);
    const Hwnd staff =
        createWindow(kStaffClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 380, 180, main, 1);
    StaffModel chord;
    chord.columns = {StaffColumn{
        {{0, 4, 0, false}, {2, 4, -1, true}, {4, 4, 0, false}}, NoteShape::Whole, kBlack, ""}};
    chord.accessibleName = "Staff: C4, E\u266D4, G4";
    setStaff(staff, chord);
    showWindow(main, ShowCmd::Show);

    QTimer::singleShot(3000, [staff] {
        StaffModel one;
        one.columns = {StaffColumn{{{1, 4, 0, false}}, NoteShape::Whole, kBlack, ""}};
        one.accessibleName = "Staff: D4";
        setStaff(staff, one);
    });
    Msg msg;
    while (getMessage(msg))
        dispatchMessage(msg);
    return 0;
}
