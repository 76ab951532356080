// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sending and posting, the message queue and its loops, timers and message boxes.
#include <algorithm>
#include <limits>

#include "platform/core/state.h"

namespace platform {
namespace core {

namespace {

constexpr int kPostedInARow = 32;

bool isDue(const Timer& t, std::uint32_t now) {
    // Wrapping clock: a timer is due when its expiry is not in the future.
    return static_cast<std::int32_t>(now - t.due) >= 0;
}

Timer* dueTimer(std::uint32_t now) {
    Timer* best = nullptr;
    for (Timer& t : state().timers) {
        if (!isDue(t, now))
            continue;
        if (!best) {
            best = &t;
            continue;
        }
        std::uint32_t late = now - t.due, bestLate = now - best->due;
        if (late > bestLate || (late == bestLate && t.order < best->order))
            best = &t;
    }
    return best;
}

bool paintable(Hwnd hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->st.parent))
        if (!w->st.visible || w->st.minimized)
            return false;
    return true;
}

Hwnd windowToPaint() {
    for (auto& kv : state().windows) {
        Window& w = *kv.second;
        if (w.needsPaint && w.st.kind == WindowKind::Custom && paintable(kv.first))
            return kv.first;
    }
    return 0;
}

}  // namespace

void drainInbox() {
    std::vector<Msg> taken;
    {
        std::lock_guard<std::mutex> lock(inboxMutex());
        taken.swap(inbox());
    }
    for (const Msg& m : taken)
        state().queue.push_back(m);
}

bool nextMessage(Msg& msg, bool remove) {
    State& s = state();
    drainInbox();
    // Posted messages come first, but only so many in a row: then the quit, a paint, a due
    // timer and the native input get their turn, so that nothing that floods the queue (a
    // thread, a device) starves them. Each kind keeps its own order.
    if (!s.queue.empty() && s.postedInARow < kPostedInARow) {
        msg = s.queue.front();
        if (remove) {
            s.queue.pop_front();
            ++s.postedInARow;
        }
        return true;
    }
    const bool postedWaiting = !s.queue.empty();
    if (remove)
        s.postedInARow = 0;
    if (postedWaiting && remove) {
        be().handleWaitingEvents();
        drainInbox();
    }
    if (s.quitPending && s.queue.empty()) {
        msg = Msg{0, WM_QUIT, static_cast<WParam>(s.quitCode), 0};
        if (remove)
            s.quitPending = false;
        return true;
    }
    if (Hwnd h = windowToPaint()) {
        // The paint request stays until the window is painted (beginPaint clears it).
        msg = Msg{h, WM_PAINT, 0, 0};
        return true;
    }
    std::uint32_t now = be().tickCount();
    if (Timer* t = dueTimer(now)) {
        msg = Msg{t->hwnd, WM_TIMER, t->id, 0};
        // No backlog: a late timer fires once and then keeps its period from now.
        if (remove)
            t->due = now + t->period;
        return true;
    }
    if (!s.queue.empty()) {
        msg = s.queue.front();
        if (remove) {
            s.queue.pop_front();
            ++s.postedInARow;
        }
        return true;
    }
    return false;
}

void waitOnce() {
    be().waitForEvents(timeUntilNextTimer());
}

void modalLoop(const std::function<bool()>& finished, const std::function<bool(Msg&)>& filter) {
    while (!finished()) {
        Msg msg;
        if (!nextMessage(msg, true)) {
            waitOnce();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The outer loop must see it too.
            state().quitPending = true;
            state().quitCode = static_cast<int>(msg.wParam);
            return;
        }
        // A modal window keeps the keyboard, but a release still reaches the program's keys, so
        // that what a press began (a note of free play) ends.
        if (msg.message == WM_KEYUP && keyHookTakes(msg))
            continue;
        if (filter ? filter(msg) : dialogManagerTakes(msg))
            continue;
        translateMessage(msg);
        dispatchMessage(msg);
    }
}

}  // namespace core

using namespace core;

LResult sendMessage(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    WndProc proc = w->proc;
    return proc ? proc(hwnd, message, wParam, lParam)
                : defWindowProc(hwnd, message, wParam, lParam);
}

bool postMessage(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    if (hwnd != 0 && !find(hwnd))
        return false;
    state().queue.push_back(Msg{hwnd, message, wParam, lParam});
    return true;
}

void postQuitMessage(int exitCode) {
    State& s = state();
    s.quitCode = exitCode;
    s.quitPending = true;
}

void postMessageFromAnyThread(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    // The wake goes out under the lock, to the backend installed under it: reading the window
    // state's backend here raced with its installation (the state is replaced whole), and a
    // backend removed after the lock was let go could be woken after it was gone. A wake
    // itself is never lost: the backend keeps it until its loop next waits.
    std::lock_guard<std::mutex> lock(inboxMutex());
    inbox().push_back(Msg{hwnd, message, wParam, lParam});
    if (WindowBackend* backend = inboxWaker())
        backend->wake();
}

bool getMessage(Msg& msg) {
    while (!nextMessage(msg, true))
        waitOnce();
    return msg.message != WM_QUIT;
}

bool peekMessage(Msg& msg, bool remove) {
    return nextMessage(msg, remove);
}

void translateMessage(const Msg&) {}

LResult dispatchMessage(const Msg& msg) {
    Window* w = find(msg.hwnd);
    if (!w)
        return 0;
    LResult r = sendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    if (msg.message == WM_PAINT) {
        // A procedure that ignores a paint request must not get it again and again.
        if ((w = find(msg.hwnd)) != nullptr) {
            w->needsPaint = false;
            w->invalid = Rect{};
        }
    }
    return r;
}

int quitCode() {
    return state().quitCode;
}

bool quitPending() {
    return state().quitPending;
}

void runModalLoop(const std::function<bool()>& finished) {
    modalLoop(finished, nullptr);
}

void setKeyHook(KeyHook hook) {
    state().keyHook = hook;
}

bool keyHookTakes(const Msg& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)
        return false;
    const KeyHook hook = state().keyHook;
    return hook != nullptr && hook(msg);
}

int dispatchPending() {
    int count = 0;
    Msg msg;
    while (nextMessage(msg, true)) {
        if (msg.message == WM_QUIT) {
            state().quitPending = true;
            break;
        }
        ++count;
        // What the program's loop would do: its own keys first, then a dialog's keys go to the
        // dialog manager.
        if (keyHookTakes(msg) || dialogManagerTakes(msg))
            continue;
        translateMessage(msg);
        dispatchMessage(msg);
    }
    return count;
}

// ---- timers ---------------------------------------------------------------------------------

unsigned setTimer(Hwnd hwnd, unsigned id, unsigned milliseconds) {
    if (!find(hwnd))
        return 0;
    if (!be().timerAvailable()) {
        be().timerSet(hwnd, id, milliseconds, true);
        return 0;
    }
    State& s = state();
    // A zero period would fire on every turn of the loop and starve everything else.
    unsigned period = std::max(1u, milliseconds);
    std::uint32_t due = be().tickCount() + period;
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != s.timers.end()) {
        it->period = period;
        it->due = due;
        it->order = ++s.timerOrder;
    } else {
        s.timers.push_back(Timer{hwnd, id, period, due, ++s.timerOrder});
    }
    be().timerSet(hwnd, id, milliseconds, false);
    return id == 0 ? 1 : id;
}

bool killTimer(Hwnd hwnd, unsigned id) {
    State& s = state();
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == s.timers.end())
        return false;
    s.timers.erase(it);
    be().timerKilled(hwnd, id);
    return true;
}

std::uint32_t getCurrentTime() {
    return be().tickCount();
}

std::uint32_t timeUntilNextTimer() {
    std::uint32_t now = be().tickCount();
    std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
    for (const Timer& t : state().timers) {
        std::uint32_t left = isDue(t, now) ? 0 : t.due - now;
        best = std::min(best, left);
    }
    return best;
}

bool timerRunning(Hwnd hwnd, unsigned id) {
    for (const Timer& t : state().timers)
        if (t.hwnd == hwnd && t.id == id)
            return true;
    return false;
}

// ---- message boxes --------------------------------------------------------------------------

int messageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned style) {
    if (state().terminating) {
        switch (style & MB_TYPEMASK) {
            case MB_OK:
                return IDOK;
            case MB_YESNO:
                return IDNO;
            default:
                return IDCANCEL;
        }
    }
    Hwnd top = topLevelOf(owner);
    bool reenable = top && isWindowEnabled(top);
    if (reenable)
        enableWindow(top, false);
    const Hwnd focus = getFocus();
    int answer = dialogBackend().messageBox(owner, text, caption, style);
    if (reenable && isWindow(top))
        enableWindow(top, true);
    // The box took the keyboard; it goes back to the control that had it (a dialog's field that
    // raised the box), which the backend brings forward with its window.
    if (focus != 0 && getFocus() == focus && find(focus))
        notify(focus, Change::Focus);
    return answer;
}

}  // namespace platform
