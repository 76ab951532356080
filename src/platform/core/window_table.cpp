// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window table: classes, creation and destruction, the window procedures, text, state,
// focus, activation and capture, and the core's state.
#include <algorithm>
#include <cctype>

#include "platform/core/state.h"

namespace platform {
namespace core {

// Built on first use and kept for the whole run. installWindowBackend assigns over its contents,
// so a State& taken earlier still refers to the live state, while pointers into its tables do not
// survive.
State& state() {
    static State s;
    return s;
}

std::mutex& inboxMutex() {
    static std::mutex m;
    return m;
}

WindowBackend*& inboxWaker() {
    static WindowBackend* backend = nullptr;
    return backend;
}

std::vector<Msg>& inbox() {
    static std::vector<Msg> v;
    return v;
}

// The table owns the window, so the pointer is good only until destroyWindow erases the entry. Any
// sendMessage may lead there, which is why callers look the handle up again afterwards. Handle 0
// means no window, and nextFreeHandle never gives it out.
Window* find(Hwnd hwnd) {
    if (hwnd == 0)
        return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

namespace {

// Stands in until a real backend is installed, so that a stray call never dereferences null.
class NullBackend final : public WindowBackend {
  public:
    std::uint32_t tickCount() override { return 0; }
    void waitForEvents(std::uint32_t) override {}
    void wake() override {}
    bool timerAvailable() override { return false; }
    int systemMetric(Metric) override { return 0; }
    TextMetrics textMetrics() override { return {}; }
    Size textExtent(const std::string&) override { return {}; }
    Size dialogBaseUnits(int, const std::string&) override { return {4, 8}; }
    std::uint16_t version() override { return 0; }
    void windowCreated(Hwnd) override {}
    void windowDestroyed(Hwnd) override {}
    void windowChanged(Hwnd, Change) override {}
    void surfaceChanged(Hwnd, const Rect&) override {}
    void drawText(Hwnd, Surface&, int, int, const std::string&, Color, Color, bool,
                  TextAlign) override {}
    void cursorChanged(Cursor) override {}
};

// The classes are held by pointer, so the result stays valid as more are registered, until a new
// backend replaces the state.
const WindowClass* findClass(const std::string& name) {
    for (const auto& c : state().classes)
        if (sameNoCase(c->name, name))
            return c.get();
    return nullptr;
}

// The search goes on from the last number given, so a freed handle is not reused until the count
// comes round: after 0xFFFF it tries 1. The result is 0 when all are taken.
Hwnd allocateHwnd() {
    State& s = state();
    return nextFreeHandle(s.lastHwnd, s.windows);
}

// The style holds other flags besides the button type, so it is masked first. A type not listed
// here becomes a plain push button.
WindowKind buttonKind(std::uint32_t style) {
    switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON:
            return WindowKind::DefPushButton;
        case BS_AUTOCHECKBOX:
            return WindowKind::CheckBox;
        case BS_GROUPBOX:
            return WindowKind::GroupBox;
        case BS_AUTORADIOBUTTON:
            return WindowKind::RadioButton;
        default:
            return WindowKind::PushButton;
    }
}

}  // namespace

// Follows parents, not owners, so a dialog stays enabled while its owner is disabled. For an
// unknown handle the loop never runs, and the last test makes the answer false.
bool effectivelyEnabled(Hwnd hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->st.parent))
        if (!w->st.enabled)
            return false;
    return hwnd != 0 && find(hwnd) != nullptr;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter because tolower is undefined for negative char values.
bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

WindowBackend& be() {
    static NullBackend none;
    WindowBackend* b = state().backend;
    return b ? *b : none;
}

void notify(Hwnd hwnd, Change change) {
    be().windowChanged(hwnd, change);
}

// The handle and the pointer move up together, so hwnd names the last window reached. An owned
// window has no parent and is its own top level; an unknown handle gives 0.
Hwnd topLevelOf(Hwnd hwnd) {
    Window* w = find(hwnd);
    while (w && w->st.parent) {
        hwnd = w->st.parent;
        w = find(hwnd);
    }
    return w ? hwnd : 0;
}

// The dialog is not a control of itself, but windows nested deeper inside its children count.
bool isDialogControlOf(Hwnd dialog, Hwnd hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->st.parent))
        if (w->st.parent == dialog)
            return true;
    return false;
}

// With WS_CHILD the parent must exist, since it is used below without a check; createWindow tests
// this beforehand. Returns null when no handle is free.
Window* makeWindow(WindowKind kind, const std::string& className, const WindowClass* cls,
                   const std::string& text, std::uint32_t style, Rect rect, Hwnd parent, int id) {
    Hwnd hwnd = allocateHwnd();
    if (hwnd == 0)
        return nullptr;
    auto w = std::make_unique<Window>();
    Window* p = w.get();
    p->st.hwnd = hwnd;
    p->st.kind = kind;
    p->st.className = className;
    p->st.windowClass = cls;
    // Visibility and enabling are kept in fields of their own, the only place they change.
    // getWindowStyle adds the two bits back.
    p->st.style = style & ~(WS_VISIBLE | WS_DISABLED);
    p->st.rect = rect;
    p->st.text = text;
    p->st.id = id;
    p->st.enabled = (style & WS_DISABLED) == 0;
    p->st.visible = (style & WS_VISIBLE) != 0;
    p->proc = cls ? cls->proc : nullptr;
    // The same argument means the containing window for a child and the owner for a top-level
    // window. Just one of the two fields is set, and destroyWindow relies on that to find the list
    // to remove from.
    if (style & WS_CHILD) {
        p->st.parent = parent;
    } else {
        p->st.owner = parent;
    }
    State& s = state();
    // The move hands over ownership without moving the window itself, so p stays valid.
    s.windows[hwnd] = std::move(w);
    if (p->st.parent) {
        find(parent)->children.push_back(hwnd);
    } else {
        s.topLevel.push_back(hwnd);
    }
    computeInsets(*p);
    resetSurface(*p);
    if (p->st.visible)
        markPaint(*p);
    return p;
}

}  // namespace core

using namespace core;

void installWindowBackend(WindowBackend* backend) {
    State& s = state();
    // Drops the old windows without WM_DESTROY or a word to the old backend. Handles start again
    // from 1, so one kept from before may name a different window.
    s = State{};
    s.backend = backend;
    {
        // Clearing the inbox and changing the waker under one lock keeps a posting thread from
        // seeing one without the other.
        std::lock_guard<std::mutex> lock(inboxMutex());
        inbox().clear();
        inboxWaker() = backend;
    }
    // The assignment above emptied the class table, so this must come after it.
    registerBuiltInClasses();
}

WindowBackend* windowBackend() {
    return state().backend;
}

bool terminating() {
    return state().terminating;
}

const WindowState* windowState(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? &w->st : nullptr;
}

// Returns a copy, so a caller can destroy children while going through it.
std::vector<Hwnd> childWindows(Hwnd parent) {
    Window* w = find(parent);
    return w ? w->children : std::vector<Hwnd>{};
}

std::vector<Hwnd> topLevelWindows() {
    return state().topLevel;
}

// Names are compared without case: once "Panel" is registered, "PANEL" is refused. The class is
// copied into the table.
bool registerClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || findClass(windowClass.name))
        return false;
    state().classes.push_back(std::make_unique<WindowClass>(windowClass));
    return true;
}

Hwnd createWindow(const std::string& className, const std::string& text, std::uint32_t style, int x,
                  int y, int width, int height, Hwnd parent, int id) {
    const WindowClass* cls = findClass(className);
    if (!cls)
        return 0;
    if ((style & WS_CHILD) && !find(parent))
        return 0;
    // A child needs a living parent, but a top-level window with an unknown owner is still
    // created, without one.
    if (!(style & WS_CHILD) && parent && !find(parent))
        parent = 0;
    WindowKind kind = WindowKind::Custom;
    if (sameNoCase(cls->name, "button"))
        kind = buttonKind(style);
    else if (sameNoCase(cls->name, "static"))
        kind = WindowKind::StaticText;
    else if (sameNoCase(cls->name, "scrollbar"))
        kind = WindowKind::ScrollBar;
    else if (sameNoCase(cls->name, "combobox"))
        kind = WindowKind::DropDownList;
    else if (sameNoCase(cls->name, kStaffClass))
        kind = WindowKind::Staff;
    // The window takes the class's registered spelling, not the caller's. The size becomes edges:
    // x 10 and width 50 give a right edge of 60.
    Window* w = makeWindow(kind, cls->name, cls, text, style, Rect{x, y, x + width, y + height},
                           parent, id);
    if (!w)
        return 0;
    // Copied now, because w may be gone after the messages below.
    Hwnd hwnd = w->st.hwnd;
    if (kind == WindowKind::Custom && !(style & WS_CHILD) && cls->menu)
        w->st.menu = buildMenuBar(*cls->menu);
    be().windowCreated(hwnd);
    // A procedure refuses creation by returning -1. The window is already in the table and known
    // to the backend, so it takes the full destruction path, WM_DESTROY included.
    if (sendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        destroyWindow(hwnd);
        return 0;
    }
    // Procedures lay themselves out from the first size and position, as they would after a move.
    if (isWindow(hwnd))
        sendSize(hwnd);
    if (isWindow(hwnd))
        sendMove(hwnd);
    return isWindow(hwnd) ? hwnd : 0;
}

// Each message sent here can run code that destroys this same window, so it is looked up again
// after every such step. If it has gone meanwhile, the inner call did the cleanup and the answer
// is still true.
bool destroyWindow(Hwnd hwnd) {
    State& s = state();
    Window* w = find(hwnd);
    if (!w)
        return false;
    // Owned top-level windows (dialogs) go with their owner.
    std::vector<Hwnd> owned;
    // Collected first and destroyed afterwards, because each destruction removes entries from
    // topLevel.
    for (Hwnd t : s.topLevel) {
        Window* tw = find(t);
        if (tw && tw->st.owner == hwnd)
            owned.push_back(t);
    }
    for (Hwnd o : owned)
        destroyWindow(o);
    // A copy, since each child takes itself out of w->children as it goes.
    std::vector<Hwnd> children = w->children;
    for (Hwnd c : children)
        destroyWindow(c);
    if (!find(hwnd))
        return true;
    // Sent while the window is still in the table, so its procedure can still use the handle.
    sendMessage(hwnd, WM_DESTROY, 0, 0);
    w = find(hwnd);
    if (!w)
        return true;
    // Children created while it was being destroyed go too.
    children = w->children;
    for (Hwnd c : children)
        destroyWindow(c);
    w = find(hwnd);
    if (!w)
        return true;

    for (auto it = s.timers.begin(); it != s.timers.end();) {
        if (it->hwnd == hwnd) {
            // Saved before the erase, which invalidates the entry.
            unsigned id = it->id;
            it = s.timers.erase(it);
            be().timerKilled(hwnd, id);
        } else {
            ++it;
        }
    }
    if (w->st.menu)
        destroyMenu(w->st.menu);
    // Capture, focus and activation are cleared silently, with no WM_KILLFOCUS or WM_ACTIVATE, and
    // pass to no other window.
    if (s.capture == hwnd)
        s.capture = 0;
    if (s.focus == hwnd)
        s.focus = 0;
    if (s.active == hwnd)
        s.active = 0;
    // Contexts stay in the table but are detached, so they cannot draw into a later window given
    // the same number.
    for (auto& dc : s.dcs)
        if (dc.second.hwnd == hwnd)
            dc.second.hwnd = 0;
    if (Window* p = find(w->st.parent)) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
    } else {
        s.topLevel.erase(std::remove(s.topLevel.begin(), s.topLevel.end(), hwnd), s.topLevel.end());
    }
    // This frees w. The backend is told last, when the handle no longer finds a window.
    s.windows.erase(hwnd);
    be().windowDestroyed(hwnd);
    return true;
}

bool isWindow(Hwnd hwnd) {
    return find(hwnd) != nullptr;
}

// A child gives its parent, a top-level window its owner, or 0 without one.
Hwnd getParent(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    return w->st.parent ? w->st.parent : w->st.owner;
}

std::uint32_t getWindowStyle(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    return w->st.style | (w->st.visible ? WS_VISIBLE : 0u) | (w->st.enabled ? 0u : WS_DISABLED);
}

std::string getClassName(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? w->st.className : std::string();
}

void setWindowText(Hwnd hwnd, const std::string& text) {
    Window* w = find(hwnd);
    if (!w || w->st.text == text)
        return;
    w->st.text = text;
    notify(hwnd, Change::Text);
}

std::string getWindowText(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? w->st.text : std::string();
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
bool enableWindow(Hwnd hwnd, bool enable) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    bool wasDisabled = !w->st.enabled;
    // Nothing changes when the state already matches: for an enabled window and enable true, both
    // sides are false.
    if (wasDisabled == !enable)
        return wasDisabled;
    w->st.enabled = enable;
    // Forgets a press begun before disabling, so it does not linger until the window is enabled
    // again.
    if (!enable)
        w->leftPressed = false;
    notify(hwnd, Change::Enabled);
    sendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool isWindowEnabled(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w && w->st.enabled;
}

Hwnd setActiveWindow(Hwnd hwnd) {
    State& s = state();
    const Hwnd old = s.active;
    const Hwnd top = topLevelOf(hwnd);
    if (top == 0 || top == old)
        return old;
    // Set before the messages, so both procedures already see the new active window.
    s.active = top;
    if (old && find(old))
        sendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(top));
    // The old window's procedure may have destroyed the new one or activated another; then the
    // rest is skipped.
    if (find(top) && s.active == top) {
        notify(top, Change::Active);
        sendMessage(top, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(old));
    }
    return old;
}

Hwnd getActiveWindow() {
    return state().active;
}

Hwnd setFocus(Hwnd hwnd) {
    State& s = state();
    Hwnd old = s.focus;
    if (hwnd != 0 && !find(hwnd))
        return old;
    // Comes before the check for unchanged focus, so focusing the focused window again still
    // activates its top-level window.
    if (hwnd != 0)
        setActiveWindow(hwnd);
    if (old == hwnd)
        return old;
    // With 0 the focus is simply cleared: the old window gets WM_KILLFOCUS and no other gets
    // WM_SETFOCUS.
    s.focus = hwnd;
    if (old && find(old))
        sendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && find(hwnd) && s.focus == hwnd) {
        notify(hwnd, Change::Focus);
        sendMessage(hwnd, WM_SETFOCUS, old, 0);
    }
    return old;
}

Hwnd getFocus() {
    return state().focus;
}

int getDlgCtrlId(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? w->st.id : 0;
}

void setDlgCtrlId(Hwnd hwnd, int id) {
    if (Window* w = find(hwnd))
        w->st.id = id;
}

WndProc getWindowProc(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? w->proc : nullptr;
}

// Returns the replaced procedure, so the new one can pass messages on through callWindowProc,
// which falls back to defWindowProc when it is null.
WndProc setWindowProc(Hwnd hwnd, WndProc proc) {
    Window* w = find(hwnd);
    if (!w)
        return nullptr;
    WndProc old = w->proc;
    w->proc = proc;
    return old;
}

LResult callWindowProc(WndProc proc, Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return proc ? proc(hwnd, message, wParam, lParam)
                : defWindowProc(hwnd, message, wParam, lParam);
}

LResult defWindowProc(Hwnd hwnd, unsigned message, WParam, LParam) {
    switch (message) {
        case WM_CLOSE:
            destroyWindow(hwnd);
            return 0;
        // A nonzero answer agrees to the session ending; a window that objects must handle the
        // message itself.
        case WM_QUERYENDSESSION:
            return 1;
        case WM_PAINT:
            // Validates the window, so that an unhandled paint does not come back forever.
            if (Hdc dc = beginPaint(hwnd))
                endPaint(hwnd, dc);
            return 0;
        default:
            return 0;
    }
}

Hwnd setCapture(Hwnd hwnd) {
    State& s = state();
    Hwnd old = s.capture;
    if (hwnd && !find(hwnd))
        return old;
    s.capture = hwnd;
    // Setting 0 releases the capture, and the notice then goes to the window that lost it.
    if (old != hwnd)
        notify(hwnd ? hwnd : old, Change::Capture);
    return old;
}

void releaseCapture() {
    State& s = state();
    Hwnd old = s.capture;
    s.capture = 0;
    if (old && find(old))
        notify(old, Change::Capture);
}

Hwnd getCapture() {
    return state().capture;
}

Cursor setCursor(Cursor cursor) {
    State& s = state();
    Cursor old = s.cursor;
    s.cursor = cursor;
    if (old != cursor)
        be().cursorChanged(cursor);
    return old;
}

int getSystemMetrics(Metric metric) {
    return be().systemMetric(metric);
}

std::string getKeyText(unsigned virtualKey) {
    // Asks for the installed backend itself rather than be(), so the text is empty when there is
    // none.
    WindowBackend* backend = windowBackend();
    return backend ? backend->keyText(virtualKey) : std::string();
}

// The window is ignored: the backend has one set of metrics for all of them.
TextMetrics getTextMetrics(Hwnd) {
    return be().textMetrics();
}

Size getTextExtent(Hwnd, const std::string& text) {
    return be().textExtent(text);
}

}  // namespace platform
