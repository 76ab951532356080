// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs built from templates, the dialog manager, dialog controls and help.
#include <algorithm>
#include <cctype>

#include "platform/core/state.h"

namespace platform {
namespace core {
namespace {

// The switch has no default: a value outside the listed kinds falls through to the return below it
// and becomes a static text, which takes no focus and no clicks.
WindowKind kindOf(ControlKind k) {
    switch (k) {
        case ControlKind::PushButton:
            return WindowKind::PushButton;
        case ControlKind::DefPushButton:
            return WindowKind::DefPushButton;
        case ControlKind::StaticText:
            return WindowKind::StaticText;
        case ControlKind::GroupBox:
            return WindowKind::GroupBox;
        case ControlKind::CheckBox:
            return WindowKind::CheckBox;
        case ControlKind::RadioButton:
            return WindowKind::RadioButton;
        case ControlKind::Edit:
            return WindowKind::Edit;
        case ControlKind::DropDownList:
            return WindowKind::DropDownList;
        case ControlKind::Icon:
            return WindowKind::Icon;
        case ControlKind::GrayRect:
            return WindowKind::GrayRect;
    }
    return WindowKind::StaticText;
}

// A group box counts as a button here because it shares the button class and buttonProc, which
// ignores clicks on it. Keyboard focus is decided separately in takesFocus, which leaves group
// boxes out.
bool isButton(WindowKind k) {
    return k == WindowKind::PushButton || k == WindowKind::DefPushButton ||
           k == WindowKind::CheckBox || k == WindowKind::RadioButton || k == WindowKind::GroupBox;
}

// Icons, grey rectangles and texts end up in the last case. The answer must stay in step with
// buildDialog, which chooses the control's procedure by the same isButton test.
const char* classNameOf(WindowKind k) {
    if (isButton(k))
        return "button";
    if (k == WindowKind::Edit)
        return "edit";
    if (k == WindowKind::DropDownList)
        return "combobox";
    return "static";
}

// A handle that no longer exists, a disabled control and a hidden one are refused before the kind
// is looked at. Both the first focus in startDialog and the Tab key rely on this.
bool takesFocus(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w || !w->st.enabled || !w->st.visible)
        return false;
    switch (w->st.kind) {
        case WindowKind::PushButton:
        case WindowKind::DefPushButton:
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
        case WindowKind::ScrollBar:
        case WindowKind::Edit:
        case WindowKind::DropDownList:
            return true;
        default:
            return false;
    }
}

bool lessNoCase(const std::string& a, const std::string& b) {
    // The casts to unsigned char are needed because std::tolower is undefined for negative values,
    // which a plain char above 127 can have. The comparison goes byte by byte.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// An empty prefix matches any text, so comboSelectString with an empty string picks the first item
// of a list that has one.
bool startsNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Escape and the close box both ask here, so a template can give its Cancel another id. A dialog
// without a template falls back to IDCANCEL.
int cancelIdOf(const Window& dialog) {
    return dialog.st.dialogTemplate ? dialog.st.dialogTemplate->cancelId : IDCANCEL;
}

// Sends the command of a button the dialog manager presses; a disabled button does nothing.
void pressFor(Hwnd dialog, int id) {
    // An id without a control is not an error: the command is still sent, with 0 as the button's
    // handle. That way Escape and Return reach the dialog procedure even when the dialog shows no
    // such button.
    Hwnd button = getDlgItem(dialog, id);
    if (button && !isWindowEnabled(button))
        return;
    sendMessage(dialog, WM_COMMAND, static_cast<WParam>(id),
                makeLong(static_cast<int>(button), BN_CLICKED));
}

Hwnd buildDialog(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc, bool modal) {
    WindowBackend& b = be();
    Size u = b.dialogBaseUnits(tmpl.fontPoints, tmpl.fontName);
    // Template units are quarters of the base width and eighths of the base height. With base
    // units of 8 by 16, a control 50 by 14 units large becomes 100 by 28 pixels; the integer
    // division drops fractions.
    auto px = [&](int v) { return v * u.cx / 4; };
    auto py = [&](int v) { return v * u.cy / 8; };

    std::uint32_t style = WS_POPUP;
    if (tmpl.hasCaption)
        style |= WS_CAPTION;
    if (tmpl.border)
        style |= WS_DLGFRAME;
    if (tmpl.hasSystemMenu)
        style |= WS_SYSMENU;
    // A stale owner handle is treated as no owner, which also makes the dialog centred on the
    // screen below.
    if (owner && !find(owner))
        owner = 0;
    Window* w =
        makeWindow(WindowKind::Dialog, "dialog", nullptr, tmpl.caption, style, Rect{}, owner, 0);
    if (!w)
        return 0;
    Hwnd dlg = w->st.hwnd;
    // The window keeps the address of the template, and each control keeps the address of its
    // entry in it. The caller's template must therefore outlive the dialog and keep its list of
    // controls unchanged, which matters most for createDialog, as that returns while the dialog is
    // still open.
    w->st.dialogTemplate = &tmpl;
    w->st.modal = modal;
    w->proc = dialogWindowProc;
    w->dlgProc = proc;
    // The template measures the inside of the dialog, so the frame's insets are added on each
    // side. A 200 pixel interior with insets of 3 left and right gives a window 206 wide.
    const Rect& in = w->st.insets;
    int width = px(tmpl.cx) + in.left + in.right;
    int height = py(tmpl.cy) + in.top + in.bottom;
    Point at;
    if (tmpl.centered || !owner) {
        at.x = (b.systemMetric(Metric::CxScreen) - width) / 2;
        at.y = (b.systemMetric(Metric::CyScreen) - height) / 2;
    } else {
        // An uncentred position counts from the owner's client area, hence the conversion to
        // screen coordinates.
        at = clientToScreen(owner, Point{px(tmpl.x), py(tmpl.y)});
    }
    // The rectangle was empty when the window was made, because the insets had to be known first.
    // It is filled in before the backend is told of the window.
    w->st.rect = Rect{at.x, at.y, at.x + width, at.y + height};
    b.windowCreated(dlg);

    for (const ControlTemplate& ct : tmpl.controls) {
        WindowKind kind = kindOf(ct.kind);
        std::uint32_t cstyle = WS_CHILD | WS_VISIBLE | ct.style | (ct.disabled ? WS_DISABLED : 0u);
        // Position and size are converted separately, so controls of equal template width stay
        // equally wide in pixels wherever they stand. With a base width of 7, px(5) + px(5) is 16
        // while px(10) would be 17.
        Rect r{px(ct.x), py(ct.y), px(ct.x) + px(ct.cx), py(ct.y) + py(ct.cy)};
        // The template's text for a drop-down list is not taken over; its items come later through
        // comboAddString.
        std::string text = kind == WindowKind::DropDownList ? std::string() : ct.text;
        Window* c = makeWindow(kind, classNameOf(kind), nullptr, text, cstyle, r, dlg, ct.id);
        if (!c)
            break;
        c->st.controlTemplate = &ct;
        // Edit fields and drop-down lists get staticProc as well, so their messages go to the
        // default handling.
        c->proc = isButton(kind) ? buttonProc : staticProc;
        b.windowCreated(c->st.hwnd);
    }
    return dlg;
}

// Creates the dialog, initialises it and shows it; 0 when it could not be made or it was
// destroyed while initialising.
Hwnd startDialog(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc, LParam initParam,
                 bool modal) {
    Hwnd dlg = buildDialog(tmpl, owner, proc, modal);
    if (!dlg)
        return 0;
    // The procedure sets up its controls while the dialog is not yet shown. It may also end or
    // destroy the dialog here, which is why the handle is looked up again afterwards instead of
    // keeping a pointer.
    LResult r = sendMessage(dlg, WM_INITDIALOG, 0, initParam);
    Window* w = find(dlg);
    if (!w)
        return 0;
    // A nonzero answer leaves the first focus to the dialog manager, which takes the first child
    // that accepts it. Zero leaves the focus as the procedure set it.
    if (r != 0) {
        for (Hwnd c : w->children)
            if (takesFocus(c)) {
                setFocus(c);
                break;
            }
    }
    // Setting the focus may have changed the windows, so the pointer is fetched once more.
    w = find(dlg);
    // A dialog ended while it initialised is never shown.
    if (w && !w->dialogEnded)
        showWindow(dlg, ShowCmd::Show);
    return find(dlg) ? dlg : 0;
}

}  // namespace

LResult dialogWindowProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    DlgProc proc = w->dlgProc;
    // The dialog procedure goes first. Any nonzero answer means the message is dealt with and ends
    // the handling here.
    LResult r = proc ? proc(hwnd, message, wParam, lParam) : 0;
    // The answer to WM_INITDIALOG goes back even when it is 0, since startDialog reads it to
    // decide about the focus.
    if (r != 0 || message == WM_INITDIALOG)
        return r;
    if (message == WM_CLOSE) {
        // The close box of a dialog is its Cancel button.
        const int cancel = cancelIdOf(*w);
        // The command is sent directly and not through pressFor, so the close box works whether or
        // not the Cancel button is enabled.
        sendMessage(hwnd, WM_COMMAND, static_cast<WParam>(cancel),
                    makeLong(static_cast<int>(getDlgItem(hwnd, cancel)), BN_CLICKED));
        return 0;
    }
    return defWindowProc(hwnd, message, wParam, lParam);
}

// This is the filter dialogBox hands to its modal loop. It climbs from the window the key is meant
// for to its top-level window, and offers the key to isDialogMessage if that is a dialog.
bool dialogManagerTakes(Msg& msg) {
    if (msg.message != WM_KEYDOWN)
        return false;
    Hwnd top = topLevelOf(msg.hwnd);
    Window* w = find(top);
    return w && w->st.kind == WindowKind::Dialog && isDialogMessage(top, msg);
}

}  // namespace core

using namespace core;

// Returns the value given to endDialog, IDCANCEL when the dialog went without one or the program
// is terminating, and -1 when no dialog came about.
int dialogBox(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc, LParam initParam) {
    if (state().terminating)
        return IDCANCEL;
    // The owner is raised to its top-level window, because that is what gets disabled and what
    // receives the focus afterwards.
    Hwnd top = topLevelOf(owner);
    Hwnd dlg = startDialog(tmpl, top, proc, initParam, true);
    if (!dlg)
        return -1;
    // An owner that was already disabled, for instance by another modal dialog, is left alone, so
    // closing this one does not enable it too early.
    bool reenable = top && isWindowEnabled(top);
    if (reenable)
        enableWindow(top, false);
    modalLoop(
        [dlg] {
            // The window is looked up on every check, because the program may destroy the dialog
            // while the loop runs. A dialog ended during WM_INITDIALOG meets the condition at
            // once.
            Window* w = find(dlg);
            return !w || w->dialogEnded;
        },
        dialogManagerTakes);
    // A loop left by WM_QUIT, or a dialog destroyed without an answer, counts as Cancel.
    int result = IDCANCEL;
    // The owner comes back before the dialog goes, so that the focus can return to it.
    if (reenable && isWindow(top))
        enableWindow(top, true);
    if (Window* w = find(dlg)) {
        if (w->dialogEnded)
            result = w->dialogResult;
        // Whether the dialog held the focus has to be found out before it is destroyed. The owner
        // gets the focus only in that case, so a focus that has moved elsewhere stays there.
        Hwnd focus = getFocus();
        bool hadFocus = focus == dlg || isDialogControlOf(dlg, focus);
        destroyWindow(dlg);
        if (hadFocus && isWindow(top))
            setFocus(top);
    }
    return result;
}

Hwnd createDialog(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc, LParam initParam) {
    return startDialog(tmpl, topLevelOf(owner), proc, initParam, false);
}

// Ending only records the result and hides the window. For a modal dialog, the loop in dialogBox
// sees the flag and destroys the window; a dialog from createDialog stays in existence, hidden,
// until it is destroyed by other means.
bool endDialog(Hwnd dialog, int result) {
    Window* w = find(dialog);
    if (!w || w->st.kind != WindowKind::Dialog)
        return false;
    w->dialogEnded = true;
    w->dialogResult = result;
    showWindow(dialog, ShowCmd::Hide);
    return true;
}

bool isDialogMessage(Hwnd dialog, Msg& msg) {
    if (msg.message != WM_KEYDOWN)
        return false;
    Window* d = find(dialog);
    if (!d || d->st.kind != WindowKind::Dialog)
        return false;
    // Keys for windows outside this dialog are left to the caller.
    if (msg.hwnd != dialog && !isDialogControlOf(dialog, msg.hwnd))
        return false;
    switch (msg.wParam) {
        case VK_RETURN: {
            // A push button that has the focus is the default one while it keeps it (a grid of
            // buttons without a default, like the channel dialog's, is worked this way).
            int id = IDOK;
            Window* focused = find(getFocus());
            const bool focusedButton = focused && focused->st.kind == WindowKind::PushButton &&
                                       std::find(d->children.begin(), d->children.end(),
                                                 focused->st.hwnd) != d->children.end();
            if (focusedButton) {
                id = focused->st.id;
            } else {
                // Without a focused plain push button, the first default button in child order is
                // pressed; without one of those, the id stays IDOK.
                for (Hwnd c : d->children) {
                    Window* cw = find(c);
                    if (cw && cw->st.kind == WindowKind::DefPushButton) {
                        id = cw->st.id;
                        break;
                    }
                }
            }
            pressFor(dialog, id);
            return true;
        }
        case VK_ESCAPE:
            pressFor(dialog, cancelIdOf(*d));
            return true;
        case VK_TAB: {
            const std::vector<Hwnd>& kids = d->children;
            if (kids.empty())
                return true;
            const std::size_t n = kids.size();
            // The Shift state travels in the message's lParam, so it is the state belonging to
            // this key.
            const bool backwards = (msg.lParam & KEY_SHIFT) != 0;
            auto cur = std::find(kids.begin(), kids.end(), getFocus());
            // Without a focused control, Tab starts at the first one and Shift+Tab at the last.
            std::size_t start = cur != kids.end() ? static_cast<std::size_t>(cur - kids.begin())
                                : backwards       ? 0
                                                  : n - 1;
            for (std::size_t step = 1; step <= n; ++step) {
                // Adding n keeps the unsigned value from going below zero. With four controls and
                // the focus on index 1, Shift+Tab tries 0, 3, 2 and at last 1 itself, so a lone
                // focusable control keeps the focus.
                Hwnd next = kids[backwards ? (start + n - step) % n : (start + step) % n];
                if (takesFocus(next)) {
                    setFocus(next);
                    break;
                }
            }
            // Tab is consumed even when no control can take the focus.
            return true;
        }
        default:
            return false;
    }
}

Hwnd getDlgItem(Hwnd dialog, int id) {
    Window* d = find(dialog);
    if (!d)
        return 0;
    // Only direct children are searched, and of several with the same id the first in the list
    // wins.
    for (Hwnd c : d->children) {
        Window* w = find(c);
        if (w && w->st.id == id)
            return c;
    }
    return 0;
}

void setDlgItemText(Hwnd dialog, int id, const std::string& text) {
    setWindowText(getDlgItem(dialog, id), text);
}

std::string getDlgItemText(Hwnd dialog, int id, std::size_t maxChars) {
    if (maxChars == 0)
        return std::string();
    // The limit counts a closing zero as Win32 does: a maxChars of 10 returns at most 9 bytes.
    std::string text = getWindowText(getDlgItem(dialog, id));
    if (text.size() > maxChars - 1)
        text.resize(maxChars - 1);
    return text;
}

namespace {
void setCheck(Hwnd button, int check) {
    Window* w = find(button);
    if (!w || w->st.check == check)
        return;
    // Setting a check from the program notifies the backend but sends no WM_COMMAND, unlike a
    // click handled by buttonProc. Thus a dialog procedure can set its own buttons without being
    // called back for it.
    w->st.check = check;
    notify(button, Change::Check);
}
}  // namespace

void checkDlgButton(Hwnd dialog, int id, int check) {
    setCheck(getDlgItem(dialog, id), check);
}

int isDlgButtonChecked(Hwnd dialog, int id) {
    return getButtonCheck(getDlgItem(dialog, id));
}

void checkRadioButton(Hwnd dialog, int firstId, int lastId, int checkId) {
    Window* d = find(dialog);
    if (!d)
        return;
    // The loop runs over a copy, so a change to the dialog's children on the way cannot invalidate
    // it; each handle is looked up again for the same reason. Ids from firstId to lastId inclusive
    // are touched, and a checkId outside them clears the whole range.
    std::vector<Hwnd> kids = d->children;
    for (Hwnd c : kids) {
        Window* w = find(c);
        if (!w || w->st.id < firstId || w->st.id > lastId)
            continue;
        setCheck(c, w->st.id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
}

int getButtonCheck(Hwnd button) {
    Window* w = find(button);
    return w ? w->st.check : BST_UNCHECKED;
}

int comboAddString(Hwnd combo, const std::string& text) {
    Window* w = find(combo);
    if (!w)
        return CB_ERR;
    auto& items = w->st.items;
    std::size_t at = items.size();
    // Inserting after equal items keeps a sorted list in order: adding "ALTO" to "Alto", "bass"
    // gives index 1. A combo box without a template, or with an unsorted one, appends.
    if (w->st.controlTemplate && w->st.controlTemplate->sorted)
        at = static_cast<std::size_t>(
            std::upper_bound(items.begin(), items.end(), text, lessNoCase) - items.begin());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text);
    int index = static_cast<int>(at);
    // The selection follows its item: with item 1 selected, an insertion at 0 or 1 moves the
    // selection to 2. An appended item leaves it alone.
    if (w->st.selection != CB_ERR && w->st.selection >= index)
        ++w->st.selection;
    notify(combo, Change::Items);
    return index;
}

int comboSelectString(Hwnd combo, const std::string& text) {
    Window* w = find(combo);
    if (!w)
        return CB_ERR;
    const auto& items = w->st.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item that begins with the text is chosen, ignoring case. When none does, the
        // old selection stays.
        if (!startsNoCase(items[i], text))
            continue;
        if (w->st.selection != static_cast<int>(i)) {
            w->st.selection = static_cast<int>(i);
            notify(combo, Change::Items);
        }
        return static_cast<int>(i);
    }
    return CB_ERR;
}

int comboSetCurSel(Hwnd combo, int index) {
    Window* w = find(combo);
    if (!w)
        return CB_ERR;
    int n = static_cast<int>(w->st.items.size());
    // Any index outside the list, such as -1, clears the selection, and CB_ERR is returned then
    // too.
    int sel = index >= 0 && index < n ? index : CB_ERR;
    if (w->st.selection != sel) {
        w->st.selection = sel;
        notify(combo, Change::Items);
    }
    return sel;
}

int comboGetCurSel(Hwnd combo) {
    Window* w = find(combo);
    return w ? w->st.selection : CB_ERR;
}

int comboGetCount(Hwnd combo) {
    Window* w = find(combo);
    return w ? static_cast<int>(w->st.items.size()) : CB_ERR;
}

std::string comboGetItemText(Hwnd combo, int index) {
    Window* w = find(combo);
    // A bad index gives an empty string, the same as an item with empty text; comboGetCount tells
    // them apart.
    if (!w || index < 0 || index >= static_cast<int>(w->st.items.size()))
        return std::string();
    return w->st.items[static_cast<std::size_t>(index)];
}

void setScrollRange(Hwnd bar, int minPos, int maxPos, bool) {
    Window* w = find(bar);
    if (!w)
        return;
    w->st.scrollMin = minPos;
    w->st.scrollMax = maxPos;
    // The range may be given backwards, but std::clamp requires its lower bound first. For a range
    // of 100 to 0, a position of 120 becomes 100.
    w->st.scrollPos =
        std::clamp(w->st.scrollPos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    notify(bar, Change::Scroll);
}

int setScrollPos(Hwnd bar, int pos, bool) {
    Window* w = find(bar);
    if (!w)
        return 0;
    // The previous position is returned, not the clamped new one, and the backend hears of a
    // change only when the stored value differs.
    int old = w->st.scrollPos;
    int lo = std::min(w->st.scrollMin, w->st.scrollMax),
        hi = std::max(w->st.scrollMin, w->st.scrollMax);
    w->st.scrollPos = std::clamp(pos, lo, hi);
    if (w->st.scrollPos != old)
        notify(bar, Change::Scroll);
    return old;
}

int getScrollPos(Hwnd bar) {
    Window* w = find(bar);
    return w ? w->st.scrollPos : 0;
}

namespace {

// A window's own bar; null for a control or a window without that bar.
WindowState::WindowBar* windowBar(Hwnd hwnd, int which) {
    Window* w = find(hwnd);
    if (!w)
        return nullptr;
    // The style bit decides whether the bar exists. The pointer leads into the window's own state,
    // so it must not be kept beyond the life of the window.
    if (which == SB_HORZ && (w->st.style & WS_HSCROLL))
        return &w->st.hBar;
    if (which == SB_VERT && (w->st.style & WS_VSCROLL))
        return &w->st.vBar;
    return nullptr;
}

}  // namespace

void setScrollRange(Hwnd hwnd, int which, int minPos, int maxPos, bool redraw) {
    // With SB_CTL the handle is itself a scroll bar control, whose values live apart from the hBar
    // and vBar of a window.
    if (which == SB_CTL) {
        setScrollRange(hwnd, minPos, maxPos, redraw);
        return;
    }
    WindowState::WindowBar* bar = windowBar(hwnd, which);
    if (!bar)
        return;
    bar->min = minPos;
    bar->max = maxPos;
    bar->pos = std::clamp(bar->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    // Bars belonging to a window are announced as WindowScroll, while scroll bar controls use
    // Scroll.
    notify(hwnd, Change::WindowScroll);
}

int setScrollPos(Hwnd hwnd, int which, int pos, bool redraw) {
    if (which == SB_CTL)
        return setScrollPos(hwnd, pos, redraw);
    WindowState::WindowBar* bar = windowBar(hwnd, which);
    if (!bar)
        return 0;
    const int old = bar->pos;
    bar->pos = std::clamp(pos, std::min(bar->min, bar->max), std::max(bar->min, bar->max));
    if (bar->pos != old)
        notify(hwnd, Change::WindowScroll);
    return old;
}

int getScrollPos(Hwnd hwnd, int which) {
    if (which == SB_CTL)
        return getScrollPos(hwnd);
    WindowState::WindowBar* bar = windowBar(hwnd, which);
    return bar ? bar->pos : 0;
}

void getScrollRange(Hwnd hwnd, int which, int& minPos, int& maxPos) {
    // Both results are set first, so a missing window or bar reads as the range 0 to 0.
    minPos = maxPos = 0;
    if (which == SB_CTL) {
        if (Window* w = find(hwnd)) {
            minPos = w->st.scrollMin;
            maxPos = w->st.scrollMax;
        }
        return;
    }
    if (WindowState::WindowBar* bar = windowBar(hwnd, which)) {
        minPos = bar->min;
        maxPos = bar->max;
    }
}

bool winHelp(Hwnd owner, const std::string& helpFile, HelpCommand command) {
    // Quit needs neither owner nor file and reports success whether or not any help was open.
    if (command == HelpCommand::Quit) {
        dialogBackend().closeHelp();
        return true;
    }
    return dialogBackend().showHelp(owner, helpFile);
}

std::string helpLocation(const std::string& helpFile) {
    return dialogBackend().helpLocation(helpFile);
}

}  // namespace platform
