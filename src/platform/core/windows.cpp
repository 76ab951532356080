// The window table: classes, creation and destruction, geometry, state, focus, capture, the
// built-in control procedures and the translation of native input into messages.
#include <algorithm>
#include <cctype>

#include "platform/core/state.h"

namespace platform {
namespace core {

// Function-local statics are initialised once, on first use, so the order in which source files
// are initialised does not matter here.
State& state() {
    static State s;
    return s;
}

// Needed around access to inbox(), which lives outside State so that it can be locked on its own.
std::mutex& inboxMutex() {
    static std::mutex m;
    return m;
}

std::vector<Msg>& inbox() {
    static std::vector<Msg> v;
    return v;
}

// Returns null for a dead handle, which lets parent walks end by themselves: a top-level window
// has parent 0, and find(0) stops the loop.
Window* find(Hwnd hwnd) {
    if (hwnd == 0)
        return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

namespace {

// Stands in until a real backend is installed, so that a stray call never dereferences null.
class NullBackend final : public Backend {
  public:
    std::uint32_t tickCount() override { return 0; }
    void waitForEvents(std::uint32_t) override {}
    void wake() override {}
    // With no timers on offer and a clock fixed at 0, nothing here makes time pass.
    bool timerAvailable() override { return false; }
    int systemMetric(Metric) override { return 0; }
    TextMetrics textMetrics() override { return {}; }
    Size textExtent(const std::string&) override { return {}; }
    Size dialogBaseUnits(int, const std::string&) override { return {4, 8}; }
    std::uint16_t version() override { return 0; }
    bool anotherInstanceRunning() override { return false; }
    void windowCreated(Hwnd) override {}
    void windowDestroyed(Hwnd) override {}
    void windowChanged(Hwnd, Change) override {}
    void surfaceChanged(Hwnd, const Rect&) override {}
    void drawText(Hwnd, Surface&, int, int, const std::string&, Color, Color, bool,
                  TextAlign) override {}
    void cursorChanged(Cursor) override {}
    int messageBox(Hwnd, const std::string&, const std::string&, unsigned) override {
        // Without anyone to answer, a message box reports a cancel rather than consent.
        return IDCANCEL;
    }
    bool showHelp(Hwnd, const std::string&) override { return false; }
    std::string helpLocation(const std::string&) override { return ""; }
    void closeHelp() override {}
};

// registerClass refuses names that differ merely in case, so the first match is the one meant.
const WindowClass* findClass(const std::string& name) {
    for (const auto& c : state().classes)
        if (sameNoCase(c->name, name))
            return c.get();
    return nullptr;
}

// makeWindow takes 0 as failure and creates nothing.
Hwnd allocateHwnd() {
    State& s = state();
    return nextFreeHandle(s.lastHwnd, s.windows);
}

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

// Gives the screen position of the client area's top left corner. A child's rect is relative to
// its parent's client area, so the offsets add up on the way to the top. With a parent at (100,
// 50) and a top inset of 20, a child at (10, 5) without insets starts at (110, 75).
Point clientOrigin(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    Point p{w->st.rect.left + w->st.insets.left, w->st.rect.top + w->st.insets.top};
    if (w->st.parent) {
        Point o = clientOrigin(w->st.parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

// The native input handlers use this test, so that disabling a dialog silences its controls
// without touching their own flags.
bool effectivelyEnabled(Hwnd hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->st.parent))
        if (!w->st.enabled)
            return false;
    return hwnd != 0 && find(hwnd) != nullptr;
}

// Marks the whole client area. Other kinds than Custom are skipped, as they have no surface of
// ours to repaint.
void markPaint(Window& w) {
    if (w.st.kind == WindowKind::Custom) {
        w.needsPaint = true;
        w.invalid = getClientRect(w.st.hwnd);
    }
}

// Showing or restoring a window uncovers its descendants too, so they are marked along with it.
void markPaintTree(Window& w) {
    markPaint(w);
    for (Hwnd c : w.children)
        if (Window* cw = find(c))
            markPaintTree(*cw);
}

// Reports the client size, not the outer size, because that is the room a procedure has for its
// layout.
void sendSize(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return;
    Rect c = getClientRect(hwnd);
    WParam type = w->st.minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
    sendMessage(hwnd, WM_SIZE, type, makeLong(c.width(), c.height()));
}

// Reports the client origin in screen coordinates, for child windows as well.
void sendMove(Hwnd hwnd) {
    Point o = clientOrigin(hwnd);
    sendMessage(hwnd, WM_MOVE, 0, makeLong(o.x, o.y));
}

// Shared by showWindow and by the native notification. tellBackend is false when the change came
// from the backend, so it is not told its own news.
void setMinimized(Hwnd hwnd, bool minimized, bool tellBackend) {
    Window* w = find(hwnd);
    if (!w || w->st.minimized == minimized)
        return;
    // Must come before sendSize, which reads the flag to choose between SIZE_MINIMIZED and
    // SIZE_RESTORED.
    w->st.minimized = minimized;
    if (!minimized) {
        // Restoring also shows the window, whatever its visibility was.
        w->st.visible = true;
        markPaintTree(*w);
    }
    if (tellBackend)
        notify(hwnd, Change::Minimized);
    sendSize(hwnd);
}

}  // namespace

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The backend is looked up on each call, so callers need no null test and should not keep the
// reference across an installBackend.
Backend& be() {
    static NullBackend none;
    Backend* b = state().backend;
    return b ? *b : none;
}

void notify(Hwnd hwnd, Change change) {
    be().windowChanged(hwnd, change);
}

Hwnd topLevelOf(Hwnd hwnd) {
    Window* w = find(hwnd);
    while (w && w->st.parent) {
        hwnd = w->st.parent;
        w = find(hwnd);
    }
    return w ? hwnd : 0;
}

// showWindow relies on this to find out whether the focus lies somewhere inside a window being
// hidden.
bool isDialogControlOf(Hwnd dialog, Hwnd hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->st.parent))
        if (w->st.parent == dialog)
            return true;
    return false;
}

// Works out the room that frame, caption, menu and scroll bars take from the window rectangle. It
// reads kind, style and class, so those must be set first. The three branches differ: a dialog has
// frame and caption, a child at most a frame, and another top-level window a caption and menu but
// no frame.
void computeInsets(Window& w) {
    Rect in;
    Backend& b = be();
    const bool child = (w.st.style & WS_CHILD) != 0;
    if (w.st.kind == WindowKind::Dialog) {
        if (w.st.style & WS_DLGFRAME) {
            in.left = in.right = b.systemMetric(Metric::CxDlgFrame);
            in.top = in.bottom = b.systemMetric(Metric::CyDlgFrame);
        }
        // WS_CAPTION covers two style bits, one of them WS_DLGFRAME, so the whole mask is
        // compared; a test for nonzero would take a bare frame for a caption. With a frame of 4
        // and a caption of 20 the top inset is 24 and the bottom stays 4.
        if ((w.st.style & WS_CAPTION) == WS_CAPTION)
            in.top += b.systemMetric(Metric::CyCaption);
    } else if (child) {
        if (w.st.style & WS_DLGFRAME) {
            in.left = in.right = b.systemMetric(Metric::CxDlgFrame);
            in.top = in.bottom = b.systemMetric(Metric::CyDlgFrame);
        }
    } else if ((w.st.style & WS_CAPTION) == WS_CAPTION) {
        in.top = b.systemMetric(Metric::CyCaption);
        // The class is asked rather than st.menu, because makeWindow calls this before
        // createWindow has built the menu bar.
        if (w.st.windowClass && w.st.windowClass->menu)
            in.top += b.systemMetric(Metric::CyMenu);
    }
    // A window's own scroll bars take their room from the client area.
    if (w.st.kind == WindowKind::Custom) {
        // Added to what the right side already holds, since a child may have a frame as well.
        if (w.st.style & WS_VSCROLL)
            in.right += b.systemMetric(Metric::CxVScroll);
        if (w.st.style & WS_HSCROLL)
            in.bottom += b.systemMetric(Metric::CyHScroll);
    }
    w.st.insets = in;
}

// Grows the single pending rectangle to the bounding box of old and new. {0, 0, 10, 10} and {50,
// 50, 60, 60} give {0, 0, 60, 60}, so areas in between are painted too.
void addInvalid(Window& w, const Rect& r) {
    if (w.st.kind != WindowKind::Custom)
        return;
    const Rect client = getClientRect(w.st.hwnd);
    Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, client.right),
           std::min(r.bottom, client.bottom)};
    // A rectangle wholly outside the client area leaves needsPaint alone and causes no WM_PAINT.
    if (c.left >= c.right || c.top >= c.bottom)
        return;
    Rect& u = w.invalid;
    // An empty rectangle must be replaced, not merged: joining {0, 0, 0, 0} with {50, 50, 60, 60}
    // would stretch the area back to the origin.
    if (u.left >= u.right || u.top >= u.bottom)
        u = c;
    else
        u = Rect{std::min(u.left, c.left), std::min(u.top, c.top), std::max(u.right, c.right),
                 std::max(u.bottom, c.bottom)};
    w.needsPaint = true;
}

// Discards the old pixels and fills the new surface with the background, so a caller whose window
// is on screen has to mark it for painting afterwards.
void resetSurface(Window& w) {
    if (w.st.kind != WindowKind::Custom)
        return;
    Rect c = getClientRect(w.st.hwnd);
    Surface& s = w.st.surface;
    s.width = std::max(0, c.width());
    s.height = std::max(0, c.height());
    Color bg = w.st.windowClass ? w.st.windowClass->background : kWindowColor;
    // Both factors are widened before the multiplication, which could otherwise overflow int for a
    // large surface.
    s.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), bg);
}

Window* makeWindow(WindowKind kind, const std::string& className, const WindowClass* cls,
                   const std::string& text, std::uint32_t style, Rect rect, Hwnd parent, int id) {
    // The handle comes first, so running out of handles leaves no half-made window behind.
    Hwnd hwnd = allocateHwnd();
    if (hwnd == 0)
        return nullptr;
    auto w = std::make_unique<Window>();
    Window* p = w.get();
    p->st.hwnd = hwnd;
    p->st.kind = kind;
    p->st.className = className;
    p->st.windowClass = cls;
    p->st.style = style & ~(WS_VISIBLE | WS_DISABLED);
    p->st.rect = rect;
    p->st.text = text;
    p->st.id = id;
    p->st.enabled = (style & WS_DISABLED) == 0;
    p->st.visible = (style & WS_VISIBLE) != 0;
    p->proc = cls ? cls->proc : nullptr;
    // A window has a parent or an owner, not both. The parent fixes its coordinates and clipping
    // list; an owner merely takes it along when destroyed.
    if (style & WS_CHILD) {
        p->st.parent = parent;
    } else {
        p->st.owner = parent;
    }
    State& s = state();
    s.windows[hwnd] = std::move(w);
    // This keeps both directions in agreement: a window with a parent is in that parent's child
    // list, and one without is in topLevel. Radio buttons and destroyWindow depend on it.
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

LResult staticProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return defWindowProc(hwnd, message, wParam, lParam);
}

// Turns presses and releases into clicks, updates check marks, and reports the click to the parent
// as WM_COMMAND.
LResult buttonProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    switch (message) {
        case WM_KEYDOWN:
            // Space presses the button that has the keyboard, as a click does (the desktop's own
            // Space reaches the program as this key when the program takes the keyboard).
            if (wParam != VK_SPACE)
                return defWindowProc(hwnd, message, wParam, lParam);
            // The release below is ignored without a press, so one is pretended first. Going
            // through WM_LBUTTONUP gives the key the same disabled test and the same effects as
            // the mouse.
            w->leftPressed = true;
            return buttonProc(hwnd, WM_LBUTTONUP, 0, 0);
        case WM_LBUTTONDOWN:
            w->leftPressed = true;
            return 0;
        case WM_LBUTTONUP: {
            // A click is a press and a release on the same button; a release alone is not.
            if (!w->leftPressed)
                return 0;
            // Cleared before anything else happens, so one press yields at most one click, even
            // when the click is refused.
            w->leftPressed = false;
            if (!w->st.enabled || w->st.kind == WindowKind::GroupBox)
                return 0;
            if (w->st.kind == WindowKind::CheckBox) {
                w->st.check = w->st.check ? BST_UNCHECKED : BST_CHECKED;
                notify(hwnd, Change::Check);
            } else if (w->st.kind == WindowKind::RadioButton) {
                // Checking one radio button unchecks the others in its group. For children A
                // (group start), B, C and D (group start), a click on C covers A to C and leaves D
                // alone.
                Window* parent = find(w->st.parent);
                if (parent) {
                    // The group is the run of controls from the last group start up to this
                    // button, and on to the next group start.
                    const auto& sib = parent->children;
                    auto self = std::find(sib.begin(), sib.end(), hwnd);
                    auto starts = [](Hwnd h) {
                        Window* c = find(h);
                        return c && c->st.controlTemplate && c->st.controlTemplate->groupStart;
                    };
                    // Starting at the button itself means that a button which is a group start
                    // does not reach back into the previous group.
                    auto first = self;
                    while (first != sib.begin() && !starts(*first))
                        --first;
                    // The forward search begins one past the button, or its own group start would
                    // end the run at once.
                    auto last = self + 1;
                    while (last != sib.end() && !starts(*last))
                        ++last;
                    for (auto it = first; it != last; ++it) {
                        Window* c = find(*it);
                        // Labels and other controls may sit inside the run; they are passed over
                        // without ending it.
                        if (!c || c->st.kind != WindowKind::RadioButton)
                            continue;
                        int want = *it == hwnd ? BST_CHECKED : BST_UNCHECKED;
                        // Buttons already in the wanted state are not reported, so the backend
                        // hears of actual changes.
                        if (c->st.check != want) {
                            c->st.check = want;
                            notify(*it, Change::Check);
                        }
                    }
                } else if (w->st.check != BST_CHECKED) {
                    w->st.check = BST_CHECKED;
                    notify(hwnd, Change::Check);
                }
            }
            // The click is reported even if the radio button was already checked. The parent's
            // handler may destroy this button, so w is not used after the message.
            Hwnd parent = w->st.parent;
            int id = w->st.id;
            if (parent)
                sendMessage(parent, WM_COMMAND, static_cast<WParam>(id),
                            makeLong(static_cast<int>(hwnd), BN_CLICKED));
            return 0;
        }
        default:
            return defWindowProc(hwnd, message, wParam, lParam);
    }
}

// Adds to the list directly, without the duplicate test of registerClass, so it belongs right
// after the State has been reset.
void registerBuiltInClasses() {
    auto add = [](const char* name, WndProc proc) {
        auto c = std::make_unique<WindowClass>();
        c->name = name;
        c->proc = proc;
        c->background = kButtonFace;
        state().classes.push_back(std::move(c));
    };
    add("button", buttonProc);
    add("static", staticProc);
    // Scroll bars have no behaviour in their procedure; their movements arrive through
    // input::scrolled.
    add("scrollbar", staticProc);
}

}  // namespace core

using namespace core;

void installBackend(Backend* backend) {
    State& s = state();
    // Everything registered or created earlier is gone after this, including the built-in classes,
    // which is why they are added again below.
    s = State{};
    s.backend = backend;
    {
        std::lock_guard<std::mutex> lock(inboxMutex());
        inbox().clear();
    }
    registerBuiltInClasses();
}

Backend* backend() {
    return state().backend;
}

bool terminating() {
    return state().terminating;
}

const WindowState* windowState(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w ? &w->st : nullptr;
}

std::vector<Hwnd> childWindows(Hwnd parent) {
    Window* w = find(parent);
    return w ? w->children : std::vector<Hwnd>{};
}

std::vector<Hwnd> topLevelWindows() {
    return state().topLevel;
}

// Stores a copy, so the caller's object need not outlive the call.
bool registerClass(const WindowClass& windowClass) {
    if (windowClass.name.empty() || findClass(windowClass.name))
        return false;
    state().classes.push_back(std::make_unique<WindowClass>(windowClass));
    return true;
}

Hwnd createWindow(const std::string& className, const std::string& text, std::uint32_t style, int x,
                  int y, int width, int height, Hwnd parent, int id) {
    const WindowClass* cls = findClass(className);
    // A child's position has no meaning without a parent, so this is an error rather than a
    // fallback.
    if (!cls)
        return 0;
    if ((style & WS_CHILD) && !find(parent))
        return 0;
    if (!(style & WS_CHILD) && parent && !find(parent))
        parent = 0;
    WindowKind kind = WindowKind::Custom;
    // The registered name decides the kind, so "BUTTON" passed by a caller still gives a button.
    // Classes of the program's own stay Custom and receive a surface to paint on.
    if (sameNoCase(cls->name, "button"))
        kind = buttonKind(style);
    else if (sameNoCase(cls->name, "static"))
        kind = WindowKind::StaticText;
    else if (sameNoCase(cls->name, "scrollbar"))
        kind = WindowKind::ScrollBar;
    // Position and size become edges: x 10 and width 100 give left 10 and right 110.
    Window* w = makeWindow(kind, cls->name, cls, text, style, Rect{x, y, x + width, y + height},
                           parent, id);
    if (!w)
        return 0;
    Hwnd hwnd = w->st.hwnd;
    // Menu bars are for top-level windows; a child whose class names a menu gets none.
    if (kind == WindowKind::Custom && !(style & WS_CHILD) && cls->menu)
        w->st.menu = buildMenuBar(*cls->menu);
    be().windowCreated(hwnd);
    if (sendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        // WM_DESTROY is still sent on this path, so a procedure can release what it set up before
        // refusing.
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

bool destroyWindow(Hwnd hwnd) {
    State& s = state();
    Window* w = find(hwnd);
    if (!w)
        return false;
    // Owned top-level windows (dialogs) go with their owner.
    std::vector<Hwnd> owned;
    for (Hwnd t : s.topLevel) {
        Window* tw = find(t);
        if (tw && tw->st.owner == hwnd)
            owned.push_back(t);
    }
    for (Hwnd o : owned)
        destroyWindow(o);
    // A copy is needed because a dying child removes itself from w->children.
    std::vector<Hwnd> children = w->children;
    for (Hwnd c : children)
        destroyWindow(c);
    // A child's procedure may have destroyed this window in the meantime, and then the work is
    // done.
    if (!find(hwnd))
        return true;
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
            unsigned id = it->id;
            it = s.timers.erase(it);
            be().timerKilled(hwnd, id);
        } else {
            ++it;
        }
    }
    if (w->st.menu)
        destroyMenu(w->st.menu);
    // Capture, focus and activation are simply dropped. The window has had its last message, and
    // no successor is chosen here.
    if (s.capture == hwnd)
        s.capture = 0;
    if (s.focus == hwnd)
        s.focus = 0;
    if (s.active == hwnd)
        s.active = 0;
    for (auto& dc : s.dcs)
        if (dc.second.hwnd == hwnd)
            dc.second.hwnd = 0;
    // For a top-level window the parent is 0, the lookup fails, and the handle is removed from
    // topLevel instead.
    if (Window* p = find(w->st.parent)) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
    } else {
        s.topLevel.erase(std::remove(s.topLevel.begin(), s.topLevel.end(), hwnd), s.topLevel.end());
    }
    s.windows.erase(hwnd);
    be().windowDestroyed(hwnd);
    return true;
}

bool isWindow(Hwnd hwnd) {
    return find(hwnd) != nullptr;
}

// WM_MOVE goes out for any call, even one that changes nothing, while WM_SIZE follows a real
// change of size. Children keep their rects, which are relative to this window, and get no
// message.
bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    Rect old = w->st.rect;
    w->st.rect = Rect{x, y, x + width, y + height};
    bool resized = old.width() != width || old.height() != height;
    // A plain move keeps the pixels; with repaint false it causes no painting at all.
    if (resized)
        resetSurface(*w);
    if (resized || repaint)
        markPaint(*w);
    notify(hwnd, Change::Geometry);
    sendMove(hwnd);
    // The WM_MOVE handler may have destroyed the window.
    if (resized && isWindow(hwnd))
        sendSize(hwnd);
    return true;
}

// A top-level rect is already in screen coordinates; a child's is shifted by the origin of its
// parent's client area.
Rect getWindowRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    Rect r = w->st.rect;
    if (w->st.parent) {
        Point o = clientOrigin(w->st.parent);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

// Adds the margins the native frame has outside the window rectangle. Children have no such frame
// and give the same answer as getWindowRect.
Rect getWindowFrameRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    Rect r = getWindowRect(hwnd);
    if (w->st.parent)
        return r;
    const Rect m = be().frameMargins(hwnd);
    return Rect{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
}

// Starts at (0, 0) whatever the window's position. A 200 by 100 window with insets of 20 at the
// top and 16 at the right gives {0, 0, 184, 80}; insets larger than the window give 0 instead of a
// negative size.
Rect getClientRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    const Rect& r = w->st.rect;
    const Rect& in = w->st.insets;
    return Rect{0, 0, std::max(0, r.width() - in.left - in.right),
                std::max(0, r.height() - in.top - in.bottom)};
}

// Exact inverse of screenToClient. For an unknown window the origin is zero and the point comes
// back unchanged.
Point clientToScreen(Hwnd hwnd, Point p) {
    Point o = clientOrigin(hwnd);
    return Point{p.x + o.x, p.y + o.y};
}

Point screenToClient(Hwnd hwnd, Point p) {
    Point o = clientOrigin(hwnd);
    return Point{p.x - o.x, p.y - o.y};
}

// Falls back to the owner, so for a dialog this may name a window that topLevelOf would not reach.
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

// Returns whether the window was visible before, not whether the command worked.
bool showWindow(Hwnd hwnd, ShowCmd cmd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    bool was = w->st.visible;
    switch (cmd) {
        case ShowCmd::Hide:
            if (!was)
                break;
            w->st.visible = false;
            // Focus must not stay on something hidden, be it the window or a control inside it. It
            // is cleared without a WM_KILLFOCUS.
            if (state().focus == hwnd || isDialogControlOf(hwnd, state().focus))
                state().focus = 0;
            notify(hwnd, Change::Visible);
            break;
        case ShowCmd::Show:
            if (was)
                break;
            w->st.visible = true;
            markPaintTree(*w);
            notify(hwnd, Change::Visible);
            break;
        case ShowCmd::Minimize:
            if (!was) {
                // No paint is requested for a window that is about to be an icon; setMinimized
                // marks the tree when it is restored.
                w->st.visible = true;
                notify(hwnd, Change::Visible);
            }
            setMinimized(hwnd, true, true);
            break;
        case ShowCmd::Restore:
            if (!was) {
                w->st.visible = true;
                // Marked here because setMinimized returns early when the window was hidden but
                // not minimized.
                markPaintTree(*w);
                notify(hwnd, Change::Visible);
            }
            setMinimized(hwnd, false, true);
            break;
    }
    return was;
}

// Hidden ancestors hide their children, so the whole parent chain must be visible. Being minimized
// does not count as hidden.
bool isWindowVisible(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    for (; w; w = find(w->st.parent))
        if (!w->st.visible)
            return false;
    return true;
}

bool isIconic(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w && w->st.minimized;
}

// The result tells whether the window exists, not whether it was an icon.
bool openIcon(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    showWindow(hwnd, ShowCmd::Restore);
    return true;
}

// Paints at once instead of waiting for the message loop. A hidden window keeps its pending area
// for a later call.
void updateWindow(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w || !w->needsPaint || !isWindowVisible(hwnd))
        return;
    sendMessage(hwnd, WM_PAINT, 0, 0);
    // Looked up again because the paint handler may have destroyed the window. Clearing the area
    // here covers a procedure that never called beginPaint.
    if ((w = find(hwnd)) != nullptr) {
        w->needsPaint = false;
        w->invalid = Rect{};
    }
}

void invalidateWindow(Hwnd hwnd) {
    if (Window* w = find(hwnd))
        markPaint(*w);
}

// A null rect stands for the whole client area. The last argument has no effect.
void invalidateRect(Hwnd hwnd, const Rect* rect, bool) {
    Window* w = find(hwnd);
    if (!w)
        return;
    if (rect)
        addInvalid(*w, *rect);
    else
        markPaint(*w);
}

// Shifts the pixels inside one area and asks for painting of the strips left behind. Child windows
// are not moved.
void scrollWindow(Hwnd hwnd, int dx, int dy, const Rect* scroll, const Rect* clip) {
    Window* w = find(hwnd);
    if (!w || w->st.kind != WindowKind::Custom)
        return;
    Surface& s = w->st.surface;
    Rect area{0, 0, s.width, s.height};
    // The area is the overlap of the surface with whichever limits are given, so it cannot reach
    // outside the pixels.
    for (const Rect* limit : {scroll, clip}) {
        if (!limit)
            continue;
        area = Rect{std::max(area.left, limit->left), std::max(area.top, limit->top),
                    std::min(area.right, limit->right), std::min(area.bottom, limit->bottom)};
    }
    if (area.left >= area.right || area.top >= area.bottom || (dx == 0 && dy == 0))
        return;
    // Copy in the direction that never reads a pixel already overwritten.
    std::vector<Color> copy(s.pixels);
    // Each target pixel fetches its source from the copy, so the loop order does not matter. For a
    // surface 100 by 80 and dy 10, row 10 receives row 0, and rows 0 to 9 keep their old pixels
    // until painted.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const int fromX = x - dx, fromY = y - dy;
            // Sources outside the area are refused, so content beyond the limits is not drawn in.
            if (fromX >= area.left && fromX < area.right && fromY >= area.top &&
                fromY < area.bottom)
                s.at(x, y) = copy[static_cast<std::size_t>(fromY * s.width + fromX)];
        }
    }
    // What no pixel moved into needs painting.
    if (dy > 0)
        addInvalid(*w, Rect{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)});
    // With dy -10 in a height of 80 the strip is rows 70 to 79. A shift larger than the area is
    // capped and marks all of it.
    if (dy < 0)
        addInvalid(*w,
                   Rect{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom});
    // A diagonal scroll adds a second strip, and addInvalid joins the two into their bounding box,
    // which is then the entire area.
    if (dx > 0)
        addInvalid(*w,
                   Rect{area.left, area.top, std::min(area.left + dx, area.right), area.bottom});
    if (dx < 0)
        addInvalid(*w,
                   Rect{std::max(area.right + dx, area.left), area.top, area.right, area.bottom});
    be().surfaceChanged(hwnd, area);
}

// Unchanged text produces no notification. editChanged has to work around this when the widget and
// the field disagree.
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

bool enableWindow(Hwnd hwnd, bool enable) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    bool wasDisabled = !w->st.enabled;
    if (wasDisabled == !enable)
        return wasDisabled;
    w->st.enabled = enable;
    // A press made before disabling must not become a click when the button is released after
    // being enabled again.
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
    // Stored first, so that a nested call from a WM_ACTIVATE handler compares against the new
    // window.
    s.active = top;
    if (old && find(old))
        sendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(top));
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
    // Focus implies activation of the enclosing top-level window, even if the control already has
    // the focus. The previous focus was read beforehand, as activation handlers may move it.
    if (hwnd != 0)
        setActiveWindow(hwnd);
    if (old == hwnd)
        return old;
    s.focus = hwnd;
    if (old && find(old))
        sendMessage(old, WM_KILLFOCUS, hwnd, 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere or destroyed the target, announcing it
    // here would contradict the state.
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

WndProc setWindowProc(Hwnd hwnd, WndProc proc) {
    Window* w = find(hwnd);
    if (!w)
        return nullptr;
    WndProc old = w->proc;
    w->proc = proc;
    return old;
}

// Lets a replacement procedure pass messages on to the one it got from setWindowProc, even if that
// was null.
LResult callWindowProc(WndProc proc, Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return proc ? proc(hwnd, message, wParam, lParam)
                : defWindowProc(hwnd, message, wParam, lParam);
}

LResult defWindowProc(Hwnd hwnd, unsigned message, WParam, LParam) {
    switch (message) {
        case WM_CLOSE:
            destroyWindow(hwnd);
            return 0;
        case WM_QUERYENDSESSION:
            // A window without its own opinion agrees to the end of the session; endSession reads
            // 0 as a refusal.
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
    // input::mouse sets the cursor on every move over a custom window, so repeats are filtered out
    // here.
    if (old != cursor)
        be().cursorChanged(cursor);
    return old;
}

int getSystemMetrics(Metric metric) {
    return be().systemMetric(metric);
}

TextMetrics getTextMetrics(Hwnd) {
    return be().textMetrics();
}

Size getTextExtent(Hwnd, const std::string& text) {
    return be().textExtent(text);
}

// ---- native input ---------------------------------------------------------------------------

namespace input {

void mouse(Hwnd hwnd, unsigned message, int x, int y) {
    State& s = state();
    // Capture comes before the enabled test, so the capturing window receives the mouse wherever
    // it is. The point is converted by way of the screen: (5, 5) in a window with origin (100,
    // 100) becomes (55, 25) for a capturing window with origin (50, 80).
    if (s.capture && find(s.capture)) {
        Point p = screenToClient(s.capture, clientToScreen(hwnd, Point{x, y}));
        postMessage(s.capture, message, 0, makeLong(p.x, p.y));
        return;
    }
    // A disabled window, or one inside a disabled window (the owner of a modal dialog), gets no
    // mouse input.
    if (!effectivelyEnabled(hwnd))
        return;
    if (message == WM_MOUSEMOVE) {
        Window* w = find(hwnd);
        if (w && w->st.windowClass && w->st.kind == WindowKind::Custom)
            setCursor(w->st.windowClass->cursor);
    }
    postMessage(hwnd, message, 0, makeLong(x, y));
}

// Posts a press and a release, since buttonProc ignores a release alone. The position is the
// middle of the control: (37, 11) for 75 by 23.
void buttonClicked(Hwnd control) {
    if (!effectivelyEnabled(control))
        return;
    Rect c = getClientRect(control);
    LParam at = makeLong(c.width() / 2, c.height() / 2);
    postMessage(control, WM_LBUTTONDOWN, 0, at);
    postMessage(control, WM_LBUTTONUP, 0, at);
}

void buttonRightPressed(Hwnd control) {
    if (!effectivelyEnabled(control))
        return;
    Rect c = getClientRect(control);
    postMessage(control, WM_RBUTTONDOWN, 0, makeLong(c.width() / 2, c.height() / 2));
}

void scrolled(Hwnd bar, unsigned code, int pos) {
    Window* w = find(bar);
    if (!w || !effectivelyEnabled(bar))
        return;
    // The parent handles a scroll bar control and recognises it by the handle in lParam; a bar
    // without a parent gets the message itself.
    Hwnd target = w->st.parent ? w->st.parent : bar;
    postMessage(target, WM_HSCROLL, code, makeLong(pos, static_cast<int>(bar)));
}

void windowScrolled(Hwnd hwnd, int which, unsigned code, int pos) {
    Window* w = find(hwnd);
    if (!w || !effectivelyEnabled(hwnd))
        return;
    const std::uint32_t style = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // Events for a bar the window does not have are dropped. The messages that pass carry 0 where
    // a scroll bar control would put its handle.
    if (!(w->st.style & style))
        return;
    postMessage(hwnd, which == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, makeLong(pos, 0));
}

void activated(Hwnd topLevel) {
    if (find(topLevel))
        setActiveWindow(topLevel);
}

// Takes over a size chosen by the user. Windows without WS_THICKFRAME keep the size the program
// gave them.
void resized(Hwnd topLevel, int width, int height) {
    Window* w = find(topLevel);
    if (!w || w->st.parent || !(w->st.style & WS_THICKFRAME))
        return;
    // A size that is already known stops here, so a backend echoing a size set by moveWindow
    // starts no second round.
    if (width == w->st.rect.width() && height == w->st.rect.height())
        return;
    Rect& r = w->st.rect;
    r = Rect{r.left, r.top, r.left + width, r.top + height};
    resetSurface(*w);
    markPaint(*w);
    notify(topLevel, Change::Geometry);
    sendSize(topLevel);
}

void key(Hwnd hwnd, unsigned virtualKey, bool shift) {
    if (!effectivelyEnabled(hwnd))
        return;
    // The shift state travels in lParam, so the procedure sees it as it was at the time of the key
    // press even though the message is handled later.
    postMessage(hwnd, WM_KEYDOWN, virtualKey, shift ? KEY_SHIFT : 0);
}

void keyReleased(Hwnd hwnd, unsigned virtualKey) {
    if (!effectivelyEnabled(hwnd))
        return;
    postMessage(hwnd, WM_KEYUP, virtualKey, 0);
}

void editChanged(Hwnd edit, const std::string& text) {
    Window* w = find(edit);
    if (!w || !effectivelyEnabled(edit))
        return;
    // The control template may reject part of the input; a field without one keeps the text as
    // typed.
    const std::string kept =
        w->st.controlTemplate ? keptEditText(*w->st.controlTemplate, text) : text;
    // setWindowText will not do here. If the field holds "12", the widget shows "12a" and the kept
    // text is again "12", it would see no change and leave the widget wrong.
    if (kept != text) {
        // The widget shows what was typed until it is told what the field kept.
        w->st.text = kept;
        notify(edit, Change::Text);
        return;
    }
    setWindowText(edit, kept);
}

void comboSelected(Hwnd combo, int index) {
    Window* w = find(combo);
    if (!w || !effectivelyEnabled(combo))
        return;
    // Rejects -1 as well as an index past the last item, so the selection always names an existing
    // item after this point.
    if (index < 0 || index >= static_cast<int>(w->st.items.size()))
        return;
    if (w->st.selection != index) {
        w->st.selection = index;
        notify(combo, Change::Items);
    }
    // Sent even when the same item is picked again, and directly rather than posted, so the parent
    // has reacted when this returns.
    if (w->st.parent)
        sendMessage(w->st.parent, WM_COMMAND, static_cast<WParam>(w->st.id),
                    makeLong(static_cast<int>(combo), CBN_SELCHANGE));
}

// Posting leaves the decision to the window's procedure, run from the message loop. The disabled
// owner of a modal dialog cannot be closed this way.
void closeRequested(Hwnd topLevel) {
    if (!effectivelyEnabled(topLevel))
        return;
    postMessage(topLevel, WM_CLOSE, 0, 0);
}

// The backend already knows the new position, so unlike moveWindow this sends WM_MOVE without a
// geometry notification.
void moved(Hwnd topLevel, int x, int y) {
    Window* w = find(topLevel);
    if (!w)
        return;
    Rect& r = w->st.rect;
    // Read before r is overwritten, because both are derived from its edges.
    int width = r.width(), height = r.height();
    r = Rect{x, y, x + width, y + height};
    sendMove(topLevel);
}

void minimizeChanged(Hwnd topLevel, bool minimized) {
    setMinimized(topLevel, minimized, false);
}

void menuPopupOpening(Hwnd window, int position) {
    Hmenu popup = getSubMenu(getMenu(window), position);
    // Sent, not posted, so the procedure can still update the items before this returns to the
    // backend.
    sendMessage(window, WM_INITMENUPOPUP, popup, makeLong(position, 0));
}

void menuCommand(Hwnd window, int id) {
    if (!effectivelyEnabled(window))
        return;
    // An lParam of 0 tells a menu command from a control's, which carries the control's handle
    // there.
    postMessage(window, WM_COMMAND, static_cast<WParam>(id), 0);
}

// Asks all top-level windows first and then tells them the joint result. One refusal does not cut
// the questions short. It works on a copy of the list, and windows that vanish on the way are
// skipped.
void endSession() {
    std::vector<Hwnd> tops = topLevelWindows();
    bool agreed = true;
    for (Hwnd t : tops)
        if (isWindow(t) && sendMessage(t, WM_QUERYENDSESSION, 0, 0) == 0)
            agreed = false;
    for (Hwnd t : tops)
        if (isWindow(t))
            sendMessage(t, WM_ENDSESSION, agreed ? 1 : 0, 0);
}

// Ends the program without asking: windows get WM_ENDSESSION with 1 and no prior query, then the
// quit message is posted.
void terminate() {
    State& s = state();
    if (s.terminating)
        return;  // a second signal while the first one's close sequence runs
    s.terminating = true;
    for (Hwnd t : topLevelWindows())
        if (isWindow(t))
            sendMessage(t, WM_ENDSESSION, 1, 0);
    // The flag is true just while the windows are being told, which is the span in which
    // terminating() reports it.
    state().terminating = false;
    postQuitMessage(0);
}

}  // namespace input

}  // namespace platform
