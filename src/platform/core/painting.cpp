// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing contexts on the windows' own pixel surfaces.
#include <algorithm>
#include <cstdlib>

#include "platform/core/state.h"

namespace platform {
namespace core {
namespace {

// Hands out drawing contexts by handle and draws through them into the pixel surfaces of custom
// windows, telling the window backend which rectangle changed. A context comes from beginPaint or
// getDc, keeps its pen, brush, text settings and current position in the shared state, and lives
// until endPaint or releaseDc erases it. Each drawing call looks up the context and then its
// window afresh, so an unknown handle or a destroyed window makes the call do nothing. Printer
// contexts share the same table, but here only text output reaches the printer.
DcState* dcState(Hdc dc) {
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    return it == dcs.end() ? nullptr : &it->second;
}

// The surface a context draws on; null when its window is gone or has no surface.
Surface* surfaceOf(DcState& d) {
    Window* w = find(d.hwnd);
    if (!w || w->st.kind != WindowKind::Custom)
        return nullptr;
    return &w->st.surface;
}

Hdc newDc(Hwnd hwnd, bool paint) {
    if (!find(hwnd))
        return 0;
    State& s = state();
    // Window and printer contexts draw their handles from the same counter and table, so one
    // number never names both at once.
    const Hdc dc = nextFreeHandle(s.lastDc, s.dcs);
    if (!dc)
        return 0;
    DcState d;
    d.hwnd = hwnd;
    d.paint = paint;
    s.dcs[dc] = d;
    return dc;
}

// The rectangle is a copy, clipped here to the surface with right and bottom exclusive. On a
// surface 4 wide and 6 high, {-3, 2, 5, 9} becomes {0, 2, 4, 6}; if nothing is left, the backend
// is not told of a change.
void fill(Hwnd hwnd, Surface& surface, Rect r, Color color) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, surface.width);
    r.bottom = std::min(r.bottom, surface.height);
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            surface.at(x, y) = color;
    be().surfaceChanged(hwnd, r);
}

// The window is taken from the context, not from the hwnd argument. It must be read before the
// erase, which destroys the entry. The whole surface is then reported as changed, whatever was
// drawn.
void releaseContext(Hwnd hwnd, Hdc dc) {
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    if (it == dcs.end())
        return;
    Hwnd target = it->second.hwnd;
    dcs.erase(it);
    (void)hwnd;
    if (Window* w = find(target); w && w->st.kind == WindowKind::Custom)
        be().surfaceChanged(target, Rect{0, 0, w->st.surface.width, w->st.surface.height});
}

}  // namespace
}  // namespace core

using namespace core;

Hdc beginPaint(Hwnd hwnd) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    // Clearing the request is what stops the message loop from producing WM_PAINT for this window
    // again.
    w->needsPaint = false;
    w->invalid = Rect{};
    if (w->st.kind == WindowKind::Custom) {
        Color bg = w->st.windowClass ? w->st.windowClass->background : kWindowColor;
        std::fill(w->st.surface.pixels.begin(), w->st.surface.pixels.end(), bg);
    }
    return newDc(hwnd, true);
}

Hdc beginPaint(Hwnd hwnd, Rect* area) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    // Read before the fields are cleared below. An empty invalid area with a paint pending means
    // the whole client area; with none pending the area stays empty and nothing is erased.
    Rect paint = w->invalid;
    if (paint.left >= paint.right || paint.top >= paint.bottom)
        paint = w->needsPaint ? getClientRect(hwnd) : Rect{};
    w->needsPaint = false;
    w->invalid = Rect{};
    if (w->st.kind == WindowKind::Custom) {
        const Color bg = w->st.windowClass ? w->st.windowClass->background : kWindowColor;
        Surface& s = w->st.surface;
        // Only the erasing is clipped to the surface; the caller's area gets the rectangle
        // unclipped.
        for (int y = std::max(paint.top, 0); y < std::min(paint.bottom, s.height); ++y)
            for (int x = std::max(paint.left, 0); x < std::min(paint.right, s.width); ++x)
                s.at(x, y) = bg;
    }
    if (area)
        *area = paint;
    return newDc(hwnd, true);
}

void endPaint(Hwnd hwnd, Hdc dc) {
    releaseContext(hwnd, dc);
}

Hdc getDc(Hwnd hwnd) {
    return newDc(hwnd, false);
}

void releaseDc(Hwnd hwnd, Hdc dc) {
    releaseContext(hwnd, dc);
}

void selectPen(Hdc dc, Color color) {
    if (DcState* d = dcState(dc))
        d->pen = color;
}

void selectBrush(Hdc dc, Color color) {
    if (DcState* d = dcState(dc))
        d->brush = color;
}

void fillRect(Hdc dc, const Rect& rect, Color color) {
    DcState* d = dcState(dc);
    if (!d)
        return;
    if (Surface* s = surfaceOf(*d))
        fill(d->hwnd, *s, rect, color);
}

void fillRectWithBrush(Hdc dc, const Rect& rect) {
    if (DcState* d = dcState(dc))
        fillRect(dc, rect, d->brush);
}

void moveTo(Hdc dc, int x, int y) {
    if (DcState* d = dcState(dc))
        d->pos = Point{x, y};
}

void lineTo(Hdc dc, int x, int y) {
    DcState* d = dcState(dc);
    if (!d)
        return;
    // The position moves to the end point even when there is no surface to draw on, so a following
    // lineTo continues from there.
    Point from = d->pos;
    d->pos = Point{x, y};
    Surface* s = surfaceOf(*d);
    if (!s)
        return;
    // Bresenham from the start point, stopping before the end point.
    int dx = std::abs(x - from.x), sx = from.x < x ? 1 : -1;
    int dy = -std::abs(y - from.y), sy = from.y < y ? 1 : -1;
    // From (0, 0) to (4, 2), dx is 4, dy is -2 and err starts at 2. The loop draws (0, 0), (1, 1),
    // (2, 1) and (3, 2), then stops on reaching (4, 2).
    int err = dx + dy;
    int cx = from.x, cy = from.y;
    // One is added because right and bottom are exclusive; the box also covers the end point,
    // which is not drawn.
    Rect touched{std::min(from.x, x), std::min(from.y, y), std::max(from.x, x) + 1,
                 std::max(from.y, y) + 1};
    bool any = false;
    while (cx != x || cy != y) {
        // Points outside the surface are skipped but still stepped through, so a line that starts
        // outside enters at the right place.
        if (cx >= 0 && cy >= 0 && cx < s->width && cy < s->height) {
            s->at(cx, cy) = d->pen;
            any = true;
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    if (any)
        be().surfaceChanged(d->hwnd, touched);
}

void setTextColor(Hdc dc, Color color) {
    if (DcState* d = dcState(dc))
        d->textColor = color;
}

void setBkColor(Hdc dc, Color color) {
    if (DcState* d = dcState(dc))
        d->bkColor = color;
}

void setBkMode(Hdc dc, BkMode mode) {
    if (DcState* d = dcState(dc))
        d->bkMode = mode;
}

void setTextAlign(Hdc dc, TextAlign align) {
    if (DcState* d = dcState(dc))
        d->align = align;
}

void textOut(Hdc dc, int x, int y, const std::string& text) {
    DcState* d = dcState(dc);
    if (!d)
        return;
    // This comes before the surface lookup because a printer context is created without a window.
    if (d->printer) {
        printBackend().printText(x, y, text, d->align);
        return;
    }
    Surface* s = surfaceOf(*d);
    if (!s)
        return;
    Hwnd hwnd = d->hwnd;
    be().drawText(hwnd, *s, x, y, text, d->textColor, d->bkColor, d->bkMode == BkMode::Opaque,
                  d->align);
    Size ext = be().textExtent(text);
    // Right-aligned text ends at x: with a width of 30 and x at 100, the changed area runs from 70
    // to 100. Any other alignment is reported as starting at x.
    int left = d->align == TextAlign::Right ? x - ext.cx : x;
    be().surfaceChanged(hwnd, Rect{left, y, left + ext.cx, y + ext.cy});
}

// 0xFFFFFFFF is the answer for a missing window, one that is not custom, or a point outside the
// surface.
Color getPixel(Hwnd hwnd, int x, int y) {
    Window* w = find(hwnd);
    if (!w || w->st.kind != WindowKind::Custom)
        return 0xFFFFFFFFu;
    Surface& s = w->st.surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return 0xFFFFFFFFu;
    return s.at(x, y);
}

}  // namespace platform
