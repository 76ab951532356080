// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated windows: a virtual clock, the records of timers, texts and the cursor, and the
// scripts that play the user of modal dialogs.
#include "platform/sim/simulated.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

#include "platform/accessible_parts.h"

namespace platform::sim {
namespace {

// A modal dialog whose script left it open is ended after this much virtual waiting, so that a
// faulty test fails instead of hanging.
constexpr std::uint32_t kDialogPatienceMs = 3600u * 1000u;

// Nothing here blocks or draws on a real screen: each wait either moves the shared clock, runs a
// dialog script or reports an error, and each notification from the window layer ends up in a list
// or field that the free functions below read back. The clock and error list are references into
// Shared, so other parts built on the same Shared see every change at once.
class SimWindows final : public WindowBackend, public Part {
  public:
    using Part::Part;

    // Taken from the front, one per modal dialog, in the order onDialog() queued them.
    std::deque<DialogScript> dialogScripts;
    std::vector<TimerEvent> timerList;
    std::vector<TextRecord> textList;
    std::vector<PartMarkRecord> partMarkList;
    std::vector<StaffRecord> staffList;
    std::map<Hwnd, std::uint32_t> scripted;  // modal dialogs whose script ran -> when
    Cursor cursor = Cursor::Arrow;
    int timersToRefuse = 0;

    std::uint32_t tickCount() override { return clock; }

    // Each call does one thing and returns, so that the caller's loop can look at its state again.
    // In order: a modal dialog seen for the first time gets its script or an error, one past its
    // patience is ended, a finite timeout moves the clock, and a wait without end is reported as
    // an error.
    void waitForEvents(std::uint32_t timeoutMs) override {
        Hwnd dlg = innermostModalDialog();
        if (dlg && !scripted.count(dlg)) {
            // Marked before the script runs: a script that pumps messages can come back here while
            // its dialog is still open, and must not use up a second script for it.
            scripted[dlg] = clock;
            if (dialogScripts.empty()) {
                const WindowState* st = windowState(dlg);
                int id = st && st->dialogTemplate ? st->dialogTemplate->id : 0;
                errorList.push_back("modal dialog " + std::to_string(id) + " without a script");
                endDialog(dlg, -1);
                return;
            }
            // Taken off the queue before it is called, so that a dialog opened from inside this
            // script finds the next script at the front.
            DialogScript script = std::move(dialogScripts.front());
            dialogScripts.pop_front();
            script(dlg);
            return;
        }
        // The unsigned difference stays right when the clock wraps past its 32-bit end. A script
        // that ran at 5000 has its dialog ended by the first wait at 3605000 or later.
        if (dlg && clock - scripted[dlg] >= kDialogPatienceMs) {
            errorList.push_back("modal dialog left open by its script");
            endDialog(dlg, -1);
            return;
        }
        // The largest value stands for a wait without end. For a finite one under a dialog, the
        // jump is capped: with the next timer two hours away the clock moves one hour, and the
        // following wait finds the patience used up.
        if (timeoutMs != std::numeric_limits<std::uint32_t>::max()) {
            // Nothing happens until the next timer: the virtual clock jumps there.
            if (dlg)
                timeoutMs = std::min(timeoutMs, kDialogPatienceMs);
            clock += timeoutMs;
            return;
        }
        // The script has had its turn and no timer is left, so nothing remains that could close
        // the dialog.
        if (dlg) {
            errorList.push_back("modal dialog left open by its script");
            endDialog(dlg, -1);
            return;
        }
        // Waiting with no timer and no scripted user would block forever.
        errorList.push_back("message loop waiting with nothing left to happen");
        // Ends the message loop, so that the test gets to its check of the errors.
        postQuitMessage(0);
    }

    // Empty because waitForEvents() never sleeps, so there is nothing to interrupt.
    void wake() override {}

    // Each refusal is used up by one call: after failNextTimers(2) two calls answer false and the
    // third true.
    bool timerAvailable() override {
        if (timersToRefuse > 0) {
            --timersToRefuse;
            return false;
        }
        return true;
    }

    // Refused attempts are recorded too, with their flag set, and each record carries the virtual
    // time at which it was made.
    void timerSet(Hwnd hwnd, unsigned id, unsigned ms, bool refused) override {
        timerList.push_back(TimerEvent{hwnd, id, ms, false, refused, clock});
    }

    void timerKilled(Hwnd hwnd, unsigned id) override {
        timerList.push_back(TimerEvent{hwnd, id, 0, true, false, clock});
    }

    int systemMetric(Metric metric) override {
        switch (metric) {
            case Metric::CxScreen:
                return cfg.screenWidth;
            case Metric::CyScreen:
                return cfg.screenHeight;
            case Metric::CxDlgFrame:
                return cfg.dlgFrameX;
            case Metric::CyDlgFrame:
                return cfg.dlgFrameY;
            case Metric::CyCaption:
                return cfg.captionHeight;
            case Metric::CyMenu:
                return cfg.menuHeight;
            case Metric::CxVScroll:
                return cfg.vScrollWidth;
            case Metric::CyHScroll:
                return cfg.hScrollHeight;
        }
        return 0;
    }

    TextMetrics textMetrics() override { return cfg.text; }

    // Counts bytes, not characters: with a charWidth of 8, five bytes measure 40, and a character
    // stored in two bytes counts twice.
    Size textExtent(const std::string& text) override {
        return Size{cfg.charWidth * static_cast<int>(text.size()), cfg.text.height};
    }

    Size dialogBaseUnits(int, const std::string&) override { return cfg.dialogUnits; }
    std::string keyText(unsigned virtualKey) override {
        const auto it = cfg.keyTexts.find(virtualKey);
        return it == cfg.keyTexts.end() ? std::string() : it->second;
    }
    std::uint16_t version() override { return cfg.version; }

    Rect frameMargins(Hwnd hwnd) override {
        const WindowState* state = windowState(hwnd);
        // Compared with the whole mask, since a style holding only some of the caption's bits must
        // not get a frame.
        if (!state || (state->style & WS_CAPTION) != WS_CAPTION)
            return {};
        return cfg.windowManagerFrame;
    }

    void windowCreated(Hwnd) override {}
    // Forgets the handle, so that a later dialog given the same one would get a script of its own.
    void windowDestroyed(Hwnd hwnd) override { scripted.erase(hwnd); }
    void windowChanged(Hwnd, Change) override {}
    void surfaceChanged(Hwnd, const Rect&) override {}

    void drawText(Hwnd hwnd, Surface& surface, int x, int y, const std::string& text,
                  Color foreground, Color background, bool opaque, TextAlign align) override {
        // Recorded before any clipping, so a text wholly outside the surface is still listed.
        textList.push_back(TextRecord{hwnd, x, y, text, foreground, background, opaque, align});
        if (!opaque)
            return;
        Size ext = textExtent(text);
        // For right alignment x is the edge after the last column: x = 100 with an extent of 40
        // fills columns 60 to 99. Clipping to the surface then keeps the loops inside its pixels;
        // a left of -5 with the same extent fills 0 to 34.
        int left = align == TextAlign::Right ? x - ext.cx : x;
        int x0 = std::max(left, 0), x1 = std::min(left + ext.cx, surface.width);
        int y0 = std::max(y, 0), y1 = std::min(y + ext.cy, surface.height);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px)
                surface.at(px, py) = background;
    }

    void cursorChanged(Cursor c) override { cursor = c; }

    void partMarkChanged(Hwnd hwnd, std::size_t index) override {
        const auto& parts = accessibleParts(hwnd);
        // An index past the end leaves no record.
        if (index < parts.size())
            partMarkList.push_back(
                PartMarkRecord{hwnd, index, parts[index].marked, parts[index].answered});
    }

    void staffChanged(Hwnd hwnd) override { staffList.push_back(StaffRecord{hwnd, staffOf(hwnd)}); }

    // Takes the last match in topLevelWindows(), so it depends on a nested dialog being listed
    // after the one that opened it. Hidden and modeless dialogs are passed over; 0 means none.
    Hwnd innermostModalDialog() const {
        std::vector<Hwnd> tops = topLevelWindows();
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            const WindowState* st = windowState(*it);
            if (st && st->kind == WindowKind::Dialog && st->modal && st->visible)
                return *it;
        }
        return 0;
    }
};

// The bar position of the popup that holds a command, searching nested popups too.
bool holds(Hmenu menu, int commandId) {
    // Answers only whether the command is somewhere below this menu. A popup is judged by its
    // contents, its own id being ignored, and a separator never matches.
    for (const MenuItemState& item : menuItems(menu)) {
        if (item.popup ? holds(item.popup, commandId) : (!item.separator && item.id == commandId))
            return true;
    }
    return false;
}

// A grayed popup grays everything inside it, however deep, so each level on the way down is asked
// before its contents.
bool itemGrayed(Hmenu menu, int commandId) {
    for (const MenuItemState& item : menuItems(menu)) {
        if (item.popup) {
            if (holds(item.popup, commandId))
                return item.grayed || itemGrayed(item.popup, commandId);
        } else if (!item.separator && item.id == commandId) {
            return item.grayed;
        }
    }
    // A command that is not in the menu counts as grayed, which makes chooseMenu() refuse it.
    return true;
}

}  // namespace

void resetWindows(Shared& shared) {
    renew<SimWindows>(shared, installWindowBackend);
}

std::uint32_t now() {
    return shared().clock;
}

// Only moves the clock; unlike advance(), it dispatches nothing.
void setNow(std::uint32_t ms) {
    shared().clock = ms;
}

// The call to shared() is there for its effect: it makes the simulation when a test has not reset
// it yet.
void pump() {
    shared();
    dispatchPending();
}

// Steps from timer to timer instead of jumping, so that each handler sees the clock at its own due
// time. With a timer every 40 ms, advance(100) dispatches at 40 and 80, then adds the last 20.
// Time that passes inside a modal dialog opened by a handler comes on top of `ms`.
void advance(std::uint32_t ms) {
    auto& s = part<SimWindows>();
    std::uint32_t remaining = ms;
    dispatchPending();
    for (;;) {
        std::uint32_t next = timeUntilNextTimer();
        // Zero after a pump means a due timer could not be delivered (WM_QUIT is pending).
        if (next == 0 || next > remaining)
            break;
        s.clock += next;
        remaining -= next;
        dispatchPending();
    }
    s.clock += remaining;
    dispatchPending();
}

// Replaces whatever was left of an earlier count.
void failNextTimers(int count) {
    part<SimWindows>().timersToRefuse = count;
}

// The input functions from here on share one pattern: make sure the simulation exists, hand the
// input to the window layer, then pump, so that its consequences have been dispatched when the
// call returns.
void leftDown(Hwnd hwnd, int x, int y) {
    shared();
    input::mouse(hwnd, WM_LBUTTONDOWN, x, y);
    pump();
}

void leftUp(Hwnd hwnd, int x, int y) {
    shared();
    input::mouse(hwnd, WM_LBUTTONUP, x, y);
    pump();
}

void rightDown(Hwnd hwnd, int x, int y) {
    shared();
    input::mouse(hwnd, WM_RBUTTONDOWN, x, y);
    pump();
}

void click(Hwnd control) {
    shared();
    input::buttonClicked(control);
    pump();
}

void rightClick(Hwnd control) {
    shared();
    input::buttonRightPressed(control);
    pump();
}

void key(Hwnd hwnd, unsigned virtualKey, bool shift) {
    shared();
    input::key(hwnd, virtualKey, shift);
    pump();
}

void scroll(Hwnd bar, unsigned code, int pos) {
    shared();
    input::scrolled(bar, code, pos);
    pump();
}

void typeText(Hwnd edit, const std::string& text) {
    shared();
    input::editChanged(edit, text);
    pump();
}

void selectItem(Hwnd combo, int index) {
    shared();
    input::comboSelected(combo, index);
    pump();
}

void close(Hwnd topLevel) {
    shared();
    input::closeRequested(topLevel);
    pump();
}

// True means that the command was sent, not that anything acted on it. A command missing from the
// menu is also put in the error list, while a disabled window or a grayed item just gives false,
// so that a test can check for it.
bool chooseMenu(Hwnd window, int commandId) {
    auto& s = part<SimWindows>();
    Hmenu bar = getMenu(window);
    std::vector<MenuItemState> items = menuItems(bar);
    int position = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemState& item = items[i];
        if (item.popup ? holds(item.popup, commandId) : item.id == commandId) {
            position = static_cast<int>(i);
            break;
        }
    }
    if (position < 0) {
        s.errorList.push_back("no menu item " + std::to_string(commandId));
        return false;
    }
    if (!isWindowEnabled(window))
        return false;
    // The window hears of the opening popup first, as it would from a user, and may change its
    // items in answer.
    if (items[static_cast<std::size_t>(position)].popup) {
        input::menuPopupOpening(window, position);
        pump();
    }
    // The menu is read afresh because the handlers just pumped may have changed it, or destroyed
    // the window; `items` still holds the state from before.
    if (!isWindow(window) || itemGrayed(getMenu(window), commandId))
        return false;
    input::menuCommand(window, commandId);
    pump();
    return true;
}

void openPopup(Hwnd window, int position) {
    shared();
    input::menuPopupOpening(window, position);
    pump();
}

// May be called well before the dialog opens. When a script opens a second dialog itself, queue
// the outer script first and the inner one second.
void onDialog(DialogScript script) {
    part<SimWindows>().dialogScripts.push_back(std::move(script));
}

const std::vector<std::string>& errors() {
    return shared().errorList;
}

// The reference, like those of the other record lists below, points into the current SimWindows,
// which renew() destroys: fetch it again after a reset().
const std::vector<TimerEvent>& timerEvents() {
    return part<SimWindows>().timerList;
}

// Asks the window layer itself, since timerList is a history of events, not of what runs now.
bool timerActive(Hwnd hwnd, unsigned id) {
    shared();
    return timerRunning(hwnd, id);
}

const std::vector<PartMarkRecord>& partMarks() {
    return part<SimWindows>().partMarkList;
}

const std::vector<StaffRecord>& staffModels() {
    return part<SimWindows>().staffList;
}

const std::vector<TextRecord>& texts() {
    return part<SimWindows>().textList;
}

Cursor currentCursor() {
    return part<SimWindows>().cursor;
}

// Without a parent it searches the top-level windows. The first exact match wins, and 0 means
// none.
Hwnd findWindowByText(const std::string& text, Hwnd parent) {
    shared();
    for (Hwnd h : parent ? childWindows(parent) : topLevelWindows())
        if (getWindowText(h) == text)
            return h;
    return 0;
}

Hwnd findChildById(Hwnd parent, int id) {
    shared();
    for (Hwnd h : childWindows(parent))
        if (getDlgCtrlId(h) == id)
            return h;
    return 0;
}

// Finds hidden and modeless dialogs too, unlike the search that picks a dialog for its script.
Hwnd findDialog(int templateId) {
    shared();
    for (Hwnd h : topLevelWindows()) {
        const WindowState* st = windowState(h);
        if (st && st->kind == WindowKind::Dialog && st->dialogTemplate &&
            st->dialogTemplate->id == templateId)
            return h;
    }
    return 0;
}

void scrollWindowBar(Hwnd hwnd, int which, unsigned code, int pos) {
    shared();
    input::windowScrolled(hwnd, which, code, pos);
    pump();
}

void activate(Hwnd topLevel) {
    shared();
    input::activated(topLevel);
    pump();
}

void resize(Hwnd topLevel, int width, int height) {
    shared();
    input::resized(topLevel, width, height);
    pump();
}

}  // namespace platform::sim
