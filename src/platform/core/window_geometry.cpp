// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows are and what of them shows: the rectangles and the non-client widths, moving,
// showing and minimising, the client area's surface and what its next paint covers.
#include <algorithm>

#include "platform/core/state.h"

namespace platform {
namespace core {

// Keeps a window's rectangle, insets, surface and pending paint area in step while it is moved,
// shown, minimised or scrolled. A child's rectangle is relative to its parent's client area, and
// clientOrigin adds up the parent chain to reach the screen. The client size is derived from the
// rectangle and the insets, so a resize needs a new surface and a new paint. Invalid areas collect
// in the window until updateWindow sends WM_PAINT and clears them. Handlers may destroy a window,
// so it is looked up again by handle after a message.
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

void markPaint(Window& w) {
    if (w.st.kind == WindowKind::Custom) {
        w.needsPaint = true;
        w.invalid = getClientRect(w.st.hwnd);
    }
}

void markPaintTree(Window& w) {
    markPaint(w);
    for (Hwnd c : w.children)
        if (Window* cw = find(c))
            markPaintTree(*cw);
}

// Minimising does not alter the stored rectangle, so WM_SIZE still carries the full client size
// and only the type tells the two states apart.
void sendSize(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return;
    Rect c = getClientRect(hwnd);
    WParam type = w->st.minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
    sendMessage(hwnd, WM_SIZE, type, makeLong(c.width(), c.height()));
}

// The position sent is the client area's corner on the screen, for a child as well, and not the
// window's own corner.
void sendMove(Hwnd hwnd) {
    Point o = clientOrigin(hwnd);
    sendMessage(hwnd, WM_MOVE, 0, makeLong(o.x, o.y));
}

void setMinimized(Hwnd hwnd, bool minimized, bool tellBackend) {
    Window* w = find(hwnd);
    // No change means no notice and no WM_SIZE, so repeated calls are harmless.
    if (!w || w->st.minimized == minimized)
        return;
    w->st.minimized = minimized;
    // Restoring also makes the window visible and marks its children, whose content must be
    // painted again.
    if (!minimized) {
        w->st.visible = true;
        markPaintTree(*w);
    }
    if (tellBackend)
        notify(hwnd, Change::Minimized);
    sendSize(hwnd);
}

void computeInsets(Window& w) {
    Rect in;
    WindowBackend& b = be();
    const bool child = (w.st.style & WS_CHILD) != 0;
    if (w.st.kind == WindowKind::Dialog) {
        if (w.st.style & WS_DLGFRAME) {
            in.left = in.right = b.systemMetric(Metric::CxDlgFrame);
            in.top = in.bottom = b.systemMetric(Metric::CyDlgFrame);
        }
        // The mask is compared whole because WS_CAPTION is made of several bits, one of them
        // shared with WS_DLGFRAME. A framed dialog without a title would otherwise get caption
        // height.
        if ((w.st.style & WS_CAPTION) == WS_CAPTION)
            in.top += b.systemMetric(Metric::CyCaption);
    } else if (child) {
        if (w.st.style & WS_DLGFRAME) {
            in.left = in.right = b.systemMetric(Metric::CxDlgFrame);
            in.top = in.bottom = b.systemMetric(Metric::CyDlgFrame);
        }
    } else if ((w.st.style & WS_CAPTION) == WS_CAPTION) {
        in.top = b.systemMetric(Metric::CyCaption);
        if (w.st.windowClass && w.st.windowClass->menu)
            in.top += b.systemMetric(Metric::CyMenu);
    }
    // A window's own scroll bars take their room from the client area.
    if (w.st.kind == WindowKind::Custom) {
        if (w.st.style & WS_VSCROLL)
            in.right += b.systemMetric(Metric::CxVScroll);
        if (w.st.style & WS_HSCROLL)
            in.bottom += b.systemMetric(Metric::CyHScroll);
    }
    // Only the insets change here; the surface keeps its size until resetSurface runs.
    w.st.insets = in;
}

void addInvalid(Window& w, const Rect& r) {
    if (w.st.kind != WindowKind::Custom)
        return;
    const Rect client = getClientRect(w.st.hwnd);
    Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, client.right),
           std::min(r.bottom, client.bottom)};
    // A rectangle wholly outside the client area is dropped without asking for a paint.
    if (c.left >= c.right || c.top >= c.bottom)
        return;
    Rect& u = w.invalid;
    // An empty area must be replaced, not joined: joining {0,0,0,0} with {50,50,60,60} would give
    // {0,0,60,60}. Two real areas become their bounding box, which may cover more than both.
    if (u.left >= u.right || u.top >= u.bottom)
        u = c;
    else
        u = Rect{std::min(u.left, c.left), std::min(u.top, c.top), std::max(u.right, c.right),
                 std::max(u.bottom, c.bottom)};
    w.needsPaint = true;
}

void resetSurface(Window& w) {
    if (w.st.kind != WindowKind::Custom)
        return;
    Rect c = getClientRect(w.st.hwnd);
    Surface& s = w.st.surface;
    s.width = std::max(0, c.width());
    s.height = std::max(0, c.height());
    Color bg = w.st.windowClass ? w.st.windowClass->background : kWindowColor;
    // The old pixels are discarded and the whole surface takes the background colour, so the
    // content has to be painted again.
    s.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), bg);
}

}  // namespace core

using namespace core;

bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    Rect old = w->st.rect;
    // Stored before the steps below, because resetSurface and markPaint take the client size from
    // it.
    w->st.rect = Rect{x, y, x + width, y + height};
    bool resized = old.width() != width || old.height() != height;
    if (resized)
        resetSurface(*w);
    if (resized || repaint)
        markPaint(*w);
    notify(hwnd, Change::Geometry);
    sendMove(hwnd);
    // The WM_MOVE handler may have destroyed the window, so it is checked again before WM_SIZE.
    if (resized && isWindow(hwnd))
        sendSize(hwnd);
    return true;
}

Rect getWindowRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    Rect r = w->st.rect;
    // Shifts a child by its parent's client origin: left 10 in a parent whose client area starts
    // at 100 becomes 110. A top-level rectangle is already in screen coordinates.
    if (w->st.parent) {
        Point o = clientOrigin(w->st.parent);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

Rect getWindowFrameRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    Rect r = getWindowRect(hwnd);
    // The backend's outer margins apply to top-level windows only.
    if (w->st.parent)
        return r;
    const Rect m = be().frameMargins(hwnd);
    return Rect{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
}

Rect getClientRect(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return {};
    const Rect& r = w->st.rect;
    const Rect& in = w->st.insets;
    // Clamped so that a window smaller than its insets has an empty client area: width 30 with 20
    // on each side gives 0, not -10.
    return Rect{0, 0, std::max(0, r.width() - in.left - in.right),
                std::max(0, r.height() - in.top - in.bottom)};
}

// An unknown handle has the origin 0,0, so the point comes back unchanged; screenToClient behaves
// the same way.
Point clientToScreen(Hwnd hwnd, Point p) {
    Point o = clientOrigin(hwnd);
    return Point{p.x + o.x, p.y + o.y};
}

Point screenToClient(Hwnd hwnd, Point p) {
    Point o = clientOrigin(hwnd);
    return Point{p.x - o.x, p.y - o.y};
}

bool showWindow(Hwnd hwnd, ShowCmd cmd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    // The result is the visibility before the call, not success; an unknown window also gives
    // false.
    bool was = w->st.visible;
    switch (cmd) {
        case ShowCmd::Hide:
            if (!was)
                break;
            w->st.visible = false;
            // A hidden window must not keep the keyboard, whether it has the focus itself or one
            // of its dialog controls does. This is settled before the backend hears of the change.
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
                w->st.visible = true;
                notify(hwnd, Change::Visible);
            }
            setMinimized(hwnd, true, true);
            break;
        case ShowCmd::Restore:
            if (!was) {
                w->st.visible = true;
                markPaintTree(*w);
                notify(hwnd, Change::Visible);
            }
            // Does nothing when the window was not minimised, so a Restore on an ordinary hidden
            // window only shows it.
            setMinimized(hwnd, false, true);
            break;
    }
    return was;
}

bool isWindowVisible(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    // A window shows only if all its ancestors do; the walk ends when find no longer yields a
    // parent.
    for (; w; w = find(w->st.parent))
        if (!w->st.visible)
            return false;
    return true;
}

bool isIconic(Hwnd hwnd) {
    Window* w = find(hwnd);
    return w && w->st.minimized;
}

bool openIcon(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return false;
    // The result of showWindow is ignored because it tells the earlier visibility, while this
    // function reports whether the window exists.
    showWindow(hwnd, ShowCmd::Restore);
    return true;
}

void updateWindow(Hwnd hwnd) {
    Window* w = find(hwnd);
    // While the window or an ancestor is hidden, needsPaint stays set, and a later call can still
    // paint.
    if (!w || !w->needsPaint || !isWindowVisible(hwnd))
        return;
    sendMessage(hwnd, WM_PAINT, 0, 0);
    // Looked up again because the paint handler may have destroyed the window.
    if ((w = find(hwnd)) != nullptr) {
        w->needsPaint = false;
        w->invalid = Rect{};
    }
}

void invalidateWindow(Hwnd hwnd) {
    if (Window* w = find(hwnd))
        markPaint(*w);
}

void invalidateRect(Hwnd hwnd, const Rect* rect, bool) {
    Window* w = find(hwnd);
    if (!w)
        return;
    // A null rectangle stands for the whole client area.
    if (rect)
        addInvalid(*w, *rect);
    else
        markPaint(*w);
}

void scrollWindow(Hwnd hwnd, int dx, int dy, const Rect* scroll, const Rect* clip) {
    Window* w = find(hwnd);
    if (!w || w->st.kind != WindowKind::Custom)
        return;
    Surface& s = w->st.surface;
    Rect area{0, 0, s.width, s.height};
    // The area is cut to the surface and to both rectangles, when given, so the pixel indices
    // below stay in range.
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
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Each target pixel fetches its source: with dy = -10, row 0 takes row 10. Sources
            // outside the area are not used, and those targets keep their old pixels until the
            // paint.
            const int fromX = x - dx, fromY = y - dy;
            if (fromX >= area.left && fromX < area.right && fromY >= area.top &&
                fromY < area.bottom)
                s.at(x, y) = copy[static_cast<std::size_t>(fromY * s.width + fromX)];
        }
    }
    // What no pixel moved into needs painting.
    if (dy > 0)
        addInvalid(*w, Rect{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)});
    // With dy = -10 and an area of rows 0 to 100, the strip is rows 90 to 100.
    if (dy < 0)
        addInvalid(*w,
                   Rect{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom});
    if (dx > 0)
        addInvalid(*w,
                   Rect{area.left, area.top, std::min(area.left + dx, area.right), area.bottom});
    // A diagonal scroll adds two strips, and addInvalid joins them into one box: 5 both ways on a
    // 100 by 100 area invalidates all of it.
    if (dx < 0)
        addInvalid(*w,
                   Rect{std::max(area.right + dx, area.left), area.top, area.right, area.bottom});
    // The backend is told of the whole area at once, while the uncovered strips wait for the next
    // WM_PAINT.
    be().surfaceChanged(hwnd, area);
}

}  // namespace platform
