// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/staff_paint.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/qt/widgets.h"

namespace platform::qt {

namespace {

// Measured with Qt's own metrics (tight bounding boxes and the rendered curl and dots of the
// clefs): a head of Euterpe is 0.22 em high, and its glyphs stand on their baseline.
constexpr MusicFontTable kFontTables[] = {
    {"Euterpe", 100.0 / 22.0, 9.0 / 22.0, 0.5, 0.91, 2.7},
};

constexpr char32_t kGClef = 0x1D11E;
constexpr char32_t kFClef = 0x1D122;
constexpr char32_t kWholeNote = 0x1D15D;
constexpr char32_t kBlackHead = 0x1D158;
constexpr char32_t kSharp = 0x266F;
constexpr char32_t kFlat = 0x266D;
constexpr char32_t kNatural = 0x266E;
constexpr char32_t kDoubleSharp = 0x1D12A;
constexpr char32_t kDoubleFlat = 0x1D12B;

// Thicknesses, in spaces.
constexpr double kLine = 0.1;
// At a space of 10 pixels and a ratio of 1, a ledger line of 1.6 pixels snaps to 2 device pixels
// and a staff line of 1 stays at 1, so ledgers look heavier.
constexpr double kLedger = 0.16;
constexpr double kStem = 0.12;
constexpr double kHollowHead = 0.2;  // the ring of a plain whole head without the font

// The count is of code points, not of QString's 16-bit units: 0x1D11E gives a string of length 2,
// a surrogate pair.
QString glyph(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

// An alter of 0, and one outside -2 to 2, gives the natural.
char32_t accidentalGlyph(int alter) {
    switch (alter) {
        case -2:
            return kDoubleFlat;
        case -1:
            return kFlat;
        case 1:
            return kSharp;
        case 2:
            return kDoubleSharp;
        default:
            return kNatural;
    }
}

// What the plain text font writes for a sign when the music font is missing.
QString plainAccidental(int alter) {
    switch (alter) {
        case -2:
            return QStringLiteral("\u266D\u266D");
        case -1:
            return QStringLiteral("\u266D");
        case 1:
            return QStringLiteral("\u266F");
        case 2:
            return QStringLiteral("x");
        default:
            return QStringLiteral("\u266E");
    }
}

// The scale and origin that fit a layout into an area, centred vertically.
struct Frame {
    // Logical pixels per staff space.
    double space = 1;
    double left = 0, top = 0;
    Frame(const QRectF& area, const StaffLayout& layout) {
        // The tighter direction sets the scale: a layout 20 spaces wide and 10 high in an area of
        // 100 by 100 gets min(10, 5) = 5, and top lies (100 - 50) / 2 = 25 below the area's top.
        // The layout's width and height are divisors and must be above zero. A negative area size
        // ends as scale 0, at which paintStaff draws nothing.
        space = std::max(0.0, std::min(area.height() / layout.height, area.width() / layout.width));
        left = area.left();
        top = area.top() + (area.height() - layout.height * space) / 2;
    }
    double x(double spaces) const { return left + spaces * space; }
    double y(double spaces) const { return top + spaces * space; }
};

// A line of `width` device pixels lands on whole device pixels, so that it stays sharp at
// every device pixel ratio.
struct Snap {
    double ratio = 1;
    // Rounds to whole device pixels, at least one, and returns logical units: 1.0 at a ratio of
    // 1.5 becomes 2 device pixels, or 1.33 logical.
    double width(double logical) const {
        return std::max(1.0, std::round(logical * ratio)) / ratio;
    }
    // The centre for a line whose width came from width(). An odd number of device pixels must be
    // centred in the middle of a pixel, an even number on a boundary: at ratio 1, y = 10.3 gives
    // 10.5 for a width of 1 and 10 for a width of 2.
    double at(double y, double lineWidth) const {
        const double pixels = std::round(lineWidth * ratio);
        const double offset = std::fmod(pixels, 2.0) == 1.0 ? 0.5 : 0.0;
        return (std::round(y * ratio - offset) + offset) / ratio;
    }
};

// Only y is snapped; the flat cap ends the line exactly at x0 and x1. The painter keeps this pen,
// so later drawing has to set its own.
void horizontal(QPainter& painter, const Snap& snap, double x0, double x1, double y, double width,
                const QColor& color) {
    const double w = snap.width(width);
    QPen pen(color, w, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const double at = snap.at(y, w);
    painter.drawLine(QPointF(x0, at), QPointF(x1, at));
}

}  // namespace

MusicFont loadMusicFont(const QString& path) {
    static std::map<QString, int> added;  // a path is added to the application once
    auto it = added.find(path);
    // A failed load is remembered too, as the id -1, so a bad path is not tried again.
    if (it == added.end())
        it = added.emplace(path, QFontDatabase::addApplicationFont(path)).first;
    MusicFont font;
    if (it->second < 0)
        return font;
    // A file that loads but has no family in kFontTables counts as not loaded, since its glyphs
    // could not be placed without measures.
    for (const QString& family : QFontDatabase::applicationFontFamilies(it->second)) {
        for (const MusicFontTable& table : kFontTables) {
            if (family == QLatin1String(table.family)) {
                font.loaded = true;
                font.family = family;
                font.table = &table;
                return font;
            }
        }
    }
    return font;
}

const MusicFont& staffFont() {
    // Runs at the first call only, so the message appears at most once. Qt's font database needs
    // the application object to exist by then.
    static const MusicFont font = [] {
        MusicFont f = loadMusicFont(QString::fromUtf8(kMusicFontPath));
        if (!f.loaded)
            std::fprintf(stderr,
                         "zultra: the music font %s could not be loaded; the staff shows its "
                         "notes as plain heads\n",
                         kMusicFontPath);
        return f;
    }();
    return font;
}

double stepY(const QRectF& area, const StaffLayout& layout, int staff, int step) {
    // The same Frame as in paintStaff, so the result matches the painting when area and layout are
    // the same; a drawn line may be off by up to half a device pixel from snapping.
    return Frame(area, layout).y(layout.y(staff, step));
}

QPointF headCentre(const QRectF& area, const StaffLayout& layout, const StaffLayout::Head& head,
                   NoteShape shape) {
    const Frame frame(area, layout);
    const double width = shape == NoteShape::Whole ? kWholeHeadWidth : kBlackHeadWidth;
    // head.x is the head's left edge, so half the width of its shape is added.
    return {frame.x(head.x + width / 2), frame.y(layout.y(head.staff, head.step))};
}

// Lays the model out anew on each call, then paints the staves first and the columns over them.
// Positions stay in spaces until Frame turns them into pixels.
void paintStaff(QPainter& painter, const QRectF& area, const StaffModel& model,
                const MusicFont& font, const QFont& textFont) {
    const StaffLayout layout = layoutStaff(model);
    const Frame frame(area, layout);
    const double s = frame.space;
    if (s <= 0)
        return;
    Snap snap;
    if (painter.device())
        snap.ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QFont music;
    if (font.loaded) {
        music = QFont(font.family);
        // A glyph borrowed from another font would not fit the measures in the table.
        music.setStyleStrategy(QFont::NoFontMerging);
        music.setHintingPreference(QFont::PreferNoHinting);
        // The size must be a whole number above zero: with 4.5 pixels per space and a space of 8
        // pixels it is 36.
        music.setPixelSize(
            std::max(1, static_cast<int>(std::lround(font.table->pixelsPerSpace * s))));
    }
    // A glyph whose ink starts at x (spaces), with its reference point at y (pixels).
    auto drawGlyph = [&](char32_t codePoint, double x, double y, double anchor) {
        // Takes the pen's colour from the caller and needs a loaded font, as it reads font.table.
        // Text is drawn from its baseline, which lies `anchor` spaces below y.
        painter.setFont(music);
        painter.drawText(QPointF(frame.x(x - font.table->leftBearing), y + anchor * s),
                         glyph(codePoint));
    };
    auto drawSign = [&](int alter, double x, double y, const QColor& color) {
        painter.setPen(color);
        if (font.loaded) {
            drawGlyph(accidentalGlyph(alter), x, y, font.table->headAnchor);
            return;
        }
        QFont plain = textFont;
        plain.setPixelSize(std::max(1, static_cast<int>(std::lround(1.8 * s))));
        painter.setFont(plain);
        // The box is centred on y; a sign wider than its two spaces runs over instead of being
        // cut.
        painter.drawText(QRectF(frame.x(x), y - 1.5 * s, 2 * s, 3 * s),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         plainAccidental(alter));
    };

    const QColor black = toQColor(kBlack);
    const double lineLeft = frame.x(layout.lineX0);
    // The lines run on to the area's right edge, less the left margin, when the layout ends
    // sooner: with a margin of 1 space of 5 pixels in an area from 0 to 300, they end at 295 or
    // beyond.
    const double lineRight = std::max(frame.x(layout.lineX1), area.right() - layout.lineX0 * s);
    for (int staff = 0; staff < static_cast<int>(layout.staves.size()); ++staff) {
        const StaffLayout::Staff& st = layout.staves[static_cast<std::size_t>(staff)];
        // Steps count lines and gaps alike, with 0 on the middle line, so the five lines are two
        // steps apart.
        for (int line = -4; line <= 4; line += 2)
            horizontal(painter, snap, lineLeft, lineRight, frame.y(layout.y(staff, line)),
                       kLine * s, black);
        // Clefs have no plain substitute: without the music font they are left out, while key
        // signs are still drawn.
        if (font.loaded) {
            painter.setPen(black);
            const bool treble = st.clef == Clef::Treble;
            drawGlyph(treble ? kGClef : kFClef, layout.clefX, frame.y(layout.y(staff, st.clefStep)),
                      treble ? font.table->gClefAnchor : font.table->fClefAnchor);
        }
        // keyX runs parallel to key and needs an entry for each sign.
        for (std::size_t i = 0; i < st.key.size(); ++i)
            drawSign(st.key[i].sharp ? 1 : -1, st.keyX[i], frame.y(layout.y(staff, st.key[i].step)),
                     black);
    }
    // A grand staff's two staves are braced by a line at their left.
    if (layout.staves.size() == 2) {
        const double w = snap.width(kLine * s);
        painter.setPen(QPen(black, w, Qt::SolidLine, Qt::FlatCap));
        const double x = snap.at(lineLeft, w);
        painter.drawLine(QPointF(x, frame.y(layout.y(0, 4))), QPointF(x, frame.y(layout.y(1, -4))));
    }

    for (const StaffLayout::Column& column : layout.columns) {
        const QColor color = toQColor(column.color);
        const bool whole = column.shape == NoteShape::Whole;
        const double headWidth = whole ? kWholeHeadWidth : kBlackHeadWidth;
        for (const StaffLayout::Ledger& ledger : column.ledgers)
            horizontal(painter, snap, frame.x(ledger.x0), frame.x(ledger.x1),
                       frame.y(layout.y(ledger.staff, ledger.step)), kLedger * s, color);
        for (const StaffLayout::Stem& stem : column.stems) {
            const double w = snap.width(kStem * s);
            painter.setPen(QPen(color, w, Qt::SolidLine, Qt::FlatCap));
            // Moves the stem half its width so that its outer edge lies on stem.x: a stem up, 2
            // pixels wide at 50, covers 48 to 50, a stem down 50 to 52. y0 and y1 are already in
            // spaces, so they skip layout.y.
            const double x = frame.x(stem.x) + (stem.up ? -w / 2 : w / 2);
            painter.drawLine(QPointF(x, frame.y(stem.y0)), QPointF(x, frame.y(stem.y1)));
        }
        for (const StaffLayout::Head& head : column.heads) {
            const double y = frame.y(layout.y(head.staff, head.step));
            if (head.accidental)
                drawSign(head.alter, head.accidentalX, y, color);
            if (font.loaded) {
                painter.setPen(color);
                drawGlyph(whole ? kWholeNote : kBlackHead, head.x, y, font.table->headAnchor);
                continue;
            }
            const QRectF oval(frame.x(head.x), y - 0.48 * s, headWidth * s, 0.96 * s);
            if (whole) {
                painter.setPen(QPen(color, kHollowHead * s));
                painter.setBrush(Qt::NoBrush);
                // A pen straddles its path, so the oval shrinks by half the ring to keep the outer
                // edge in place: at 10 pixels a space, the ring is 2 wide and the inset 1.
                painter.drawEllipse(oval.adjusted(kHollowHead * s / 2, kHollowHead * s / 2,
                                                  -kHollowHead * s / 2, -kHollowHead * s / 2));
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawEllipse(oval);
            }
        }
        if (!column.caption.empty()) {
            painter.setPen(color);
            painter.setFont(textFont);
            const double centre = frame.x(column.headsCenter);
            // The box of 100 spaces only serves to centre the caption on the heads; it may reach
            // past the area.
            painter.drawText(QRectF(centre - 50 * s, frame.y(layout.captionY), 100 * s,
                                    (layout.height - layout.captionY) * s),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                             toQString(column.caption));
        }
    }
    painter.restore();
}

}  // namespace platform::qt
