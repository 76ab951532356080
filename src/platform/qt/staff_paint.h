// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a staff with a pinned music font: the lines by QPainter, the clefs, heads and signs as
// glyphs of the Unicode Musical Symbols block, each placed by the shared geometry
// (staff_geometry.h) and a small table of where each glyph's reference point lies in the font.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "platform/staff_geometry.h"

class QPainter;

namespace platform::qt {

// The font the staff is drawn with, installed with the package (fonts-oflb-euterpe).
inline const char* const kMusicFontPath = "/usr/share/fonts/truetype/euterpe/Euterpe.ttf";

// Where a font's glyphs sit, in staff spaces. Each glyph is drawn with its baseline this far
// below the line or space it marks.
struct MusicFontTable {
    const char* family;
    double pixelsPerSpace;  // the font's pixel size for a staff space of one pixel
    double leftBearing;     // the ink starts this far right of the glyph's origin
    double headAnchor;      // heads and accidentals: their centre above the baseline
    double gClefAnchor;     // the G clef's curl (the G4 line)
    double fClefAnchor;     // between the F clef's dots (the F3 line)
};

struct MusicFont {
    bool loaded = false;
    QString family;
    const MusicFontTable* table = nullptr;
};

// Loads a music font by path, with no fallback: an unknown file or one without the table's
// family is not loaded. Each path is added to the application once.
MusicFont loadMusicFont(const QString& path);
// The pinned font, loaded on first use. When it is missing the staff is drawn with lines and
// plain heads, and this is said once on stderr.
const MusicFont& staffFont();

// Paints the model into `area` (device-independent coordinates), scaled to fit; the background
// is the caller's. Captions use `textFont`.
void paintStaff(QPainter& painter, const QRectF& area, const StaffModel& model,
                const MusicFont& font, const QFont& textFont);

// Where the centre of a head lands in `area` for this layout: for tests that look at pixels.
QPointF headCentre(const QRectF& area, const StaffLayout& layout, const StaffLayout::Head& head,
                   NoteShape shape);
// The y of a staff line or ledger line at this step in `area`.
double stepY(const QRectF& area, const StaffLayout& layout, int staff, int step);

}  // namespace platform::qt
