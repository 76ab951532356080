// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/staff_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace platform {

namespace {

// The middle lines: B4 on the treble staff, D3 on the bass staff.
constexpr int kTrebleMiddle = 4 * 7 + 6;
constexpr int kBassMiddle = 3 * 7 + 1;
// Two heads closer than a seventh have accidentals too tall to share a column.
constexpr int kAccidentalClearance = 6;

// Vertical room, in spaces: above the top line for ledger lines and stems, between the staves
// of a grand staff (C4 on a ledger line of either staff still clears the other), below the last
// staff, and for the caption line.
constexpr double kAbove = 3.5;
constexpr double kStaffHeight = 4.0;
constexpr double kGrandGap = 5.0;
constexpr double kBelow = 3.5;
constexpr double kCaptionHeight = 2.0;
constexpr double kEdge = 0.5;  // the least room between a mark and the edge or the caption

// Horizontal room, in spaces.
constexpr double kLineStart = 0.2;
constexpr double kClefX = 0.6;
constexpr double kClefWidth = 2.8;
constexpr double kKeyAdvance = 1.0;
constexpr double kAfterKey = 1.0;
constexpr double kAccidentalGap = 0.15;  // between two accidental columns
constexpr double kBeforeHeads = 0.25;    // between the nearest accidental and the heads
constexpr double kLedgerOverhang = 0.35;
constexpr double kColumnGap = 1.8;
constexpr double kLineEnd = 0.8;

// What a model may hold that no staff can show is held to what it can.
StaffNote written(StaffNote note) {
    note.letter = std::clamp(note.letter, 0, 6);
    note.octave = std::clamp(note.octave, 0, 8);
    note.alter = std::clamp(note.alter, -2, 2);
    return note;
}

}  // namespace

int diatonicIndex(const StaffNote& note) {
    return note.octave * 7 + note.letter;
}

int staffStep(const StaffNote& note, Clef staffClef) {
    return diatonicIndex(note) - (staffClef == Clef::Bass ? kBassMiddle : kTrebleMiddle);
}

std::vector<int> ledgerSteps(int step) {
    std::vector<int> steps;
    for (int line = 6; line <= step; line += 2)
        steps.push_back(line);
    for (int line = -6; line >= step; line -= 2)
        steps.push_back(line);
    return steps;
}

bool onTreble(const StaffNote& note, const StaffNote& lowestOnTreble) {
    return diatonicIndex(note) >= diatonicIndex(lowestOnTreble);
}

std::vector<KeyAccidental> keySignature(int key, Clef staffClef) {
    // Treble heights; the bass staff writes the same letters two steps lower on its lines.
    static constexpr int kSharps[] = {4, 1, 5, 2, -1, 3, 0};   // F C G D A E B
    static constexpr int kFlats[] = {0, 3, -1, 2, -2, 1, -3};  // B E A D G C F
    const int shift = staffClef == Clef::Bass ? -2 : 0;
    const bool sharp = key > 0;
    const int count = std::min(std::abs(key), 7);
    std::vector<KeyAccidental> marks;
    for (int i = 0; i < count; ++i)
        marks.push_back({(sharp ? kSharps[i] : kFlats[i]) + shift, sharp});
    return marks;
}

std::vector<bool> headsShifted(const std::vector<int>& steps) {
    std::vector<std::size_t> order(steps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return steps[a] < steps[b]; });
    std::vector<bool> shifted(steps.size(), false);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::size_t below = order[k - 1];
        // A head a second (or a unison) above an unmoved head cannot sit over it.
        shifted[order[k]] = steps[order[k]] - steps[below] <= 1 && !shifted[below];
    }
    return shifted;
}

namespace {

// Each accidental, taken in this order, goes into the column nearest the heads where it clashes
// with none placed before it.
std::vector<int> placeAccidentals(const std::vector<int>& steps,
                                  const std::vector<std::size_t>& order) {
    std::vector<int> columns(steps.size(), 0);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::size_t i = order[n];
        auto clashes = [&](int c) {
            return std::any_of(
                order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), [&](std::size_t p) {
                    return columns[p] == c && std::abs(steps[p] - steps[i]) < kAccidentalClearance;
                });
        };
        int column = 0;
        while (clashes(column))
            ++column;
        columns[i] = column;
    }
    return columns;
}

int columnCount(const std::vector<int>& columns) {
    return columns.empty() ? 0 : *std::max_element(columns.begin(), columns.end()) + 1;
}

}  // namespace

std::vector<int> accidentalColumns(const std::vector<int>& steps) {
    std::vector<std::size_t> byHeight(steps.size());
    std::iota(byHeight.begin(), byHeight.end(), std::size_t{0});
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](std::size_t a, std::size_t b) { return steps[a] > steps[b]; });
    std::vector<std::size_t> zigzag;
    for (std::size_t top = 0, bottom = byHeight.size(); top < bottom;) {
        zigzag.push_back(byHeight[top++]);
        if (top < bottom)
            zigzag.push_back(byHeight[--bottom]);
    }
    std::vector<int> columns = placeAccidentals(steps, zigzag);
    std::vector<int> fromTheTop = placeAccidentals(steps, byHeight);
    return columnCount(fromTheTop) < columnCount(columns) ? fromTheTop : columns;
}

bool stemUp(const std::vector<int>& steps) {
    if (steps.empty())
        return true;
    const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
    return -*low > *high;
}

double accidentalWidth(int alter) {
    return alter == -2 ? 1.6 : 1.0;  // the double flat is two flats side by side
}

StaffLayout layoutStaff(const StaffModel& model) {
    StaffLayout layout;
    const bool grand = model.clef == Clef::Grand;
    const Clef first = model.clef == Clef::Bass ? Clef::Bass : Clef::Treble;
    const int key = std::clamp(model.keySignature, -7, 7);
    double bottomLine = kAbove + kStaffHeight;
    layout.staves.push_back({first,
                             kAbove + kStaffHeight / 2,
                             first == Clef::Bass ? 2 : -2,
                             keySignature(key, first),
                             {}});
    if (grand) {
        const double middle = bottomLine + kGrandGap + kStaffHeight / 2;
        layout.staves.push_back({Clef::Bass, middle, 2, keySignature(key, Clef::Bass), {}});
        bottomLine = middle + kStaffHeight / 2;
    }
    layout.captionY = bottomLine + kBelow;
    layout.height = layout.captionY + kCaptionHeight;
    layout.lineX0 = kLineStart;
    layout.clefX = kClefX;

    double x = kClefX + kClefWidth;
    for (StaffLayout::Staff& staff : layout.staves) {
        staff.keyX.clear();
        for (std::size_t i = 0; i < staff.key.size(); ++i)
            staff.keyX.push_back(x + static_cast<double>(i) * kKeyAdvance);
    }
    x += static_cast<double>(std::abs(key)) * kKeyAdvance + kAfterKey;

    for (const StaffColumn& given : model.columns) {
        StaffLayout::Column column;
        column.shape = given.shape;
        column.color = given.color;
        column.caption = given.caption;
        column.x = x;
        const double headWidth =
            given.shape == NoteShape::Whole ? kWholeHeadWidth : kBlackHeadWidth;

        // Each staff's heads, shifts and accidental columns on their own; the accidental
        // columns line up across the staves.
        struct OnStaff {
            std::vector<std::size_t> notes;
            std::vector<int> steps, signSteps;
            std::vector<std::size_t> signNotes;
        };
        std::vector<OnStaff> parts(layout.staves.size());
        std::vector<StaffNote> notes;
        for (const StaffNote& n : given.notes)
            notes.push_back(written(n));
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const int staff = grand && !onTreble(notes[i], written(model.lowestOnTreble)) ? 1 : 0;
            parts[staff].notes.push_back(i);
            parts[staff].steps.push_back(staffStep(notes[i], layout.staves[staff].clef));
            if (notes[i].showAccidental) {
                parts[staff].signNotes.push_back(i);
                parts[staff].signSteps.push_back(parts[staff].steps.back());
            }
        }
        std::vector<int> signColumn(notes.size(), -1);
        std::vector<double> columnWidth;
        for (OnStaff& part : parts) {
            const std::vector<int> cols = accidentalColumns(part.signSteps);
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const std::size_t note = part.signNotes[k];
                signColumn[note] = cols[k];
                if (columnWidth.size() <= static_cast<std::size_t>(cols[k]))
                    columnWidth.resize(static_cast<std::size_t>(cols[k]) + 1, 0.0);
                columnWidth[static_cast<std::size_t>(cols[k])] =
                    std::max(columnWidth[static_cast<std::size_t>(cols[k])],
                             accidentalWidth(notes[note].alter));
            }
        }
        double signs = 0;
        std::vector<double> columnLeft;  // of each accidental column, from the heads leftwards
        for (double w : columnWidth) {
            signs += w;
            columnLeft.push_back(signs);
            signs += kAccidentalGap;
        }
        const double base = x + (columnWidth.empty() ? 0.0 : signs - kAccidentalGap + kBeforeHeads);

        double right = base + headWidth;
        for (std::size_t s = 0; s < parts.size(); ++s) {
            const OnStaff& part = parts[s];
            if (part.notes.empty())
                continue;
            const std::vector<bool> shifted = headsShifted(part.steps);
            for (std::size_t k = 0; k < part.notes.size(); ++k) {
                const StaffNote& note = notes[part.notes[k]];
                StaffLayout::Head head;
                head.staff = static_cast<int>(s);
                head.step = part.steps[k];
                head.x = base + (shifted[k] ? headWidth : 0.0);
                head.alter = note.alter;
                head.accidental = note.showAccidental;
                if (head.accidental) {
                    const auto c = static_cast<std::size_t>(signColumn[part.notes[k]]);
                    head.accidentalX = base - kBeforeHeads - columnLeft[c];
                }
                right = std::max(right, head.x + headWidth);
                column.heads.push_back(head);
            }
            // A ledger line runs through or under the heads that reach it, and no further.
            const auto [low, high] = std::minmax_element(part.steps.begin(), part.steps.end());
            std::vector<int> lines;
            if (*high > 4)
                lines = ledgerSteps(*high);
            if (*low < -4)
                for (int line : ledgerSteps(*low))
                    lines.push_back(line);
            for (int line : lines) {
                StaffLayout::Ledger ledger{static_cast<int>(s), line, 1e9, -1e9};
                for (const StaffLayout::Head& h : column.heads) {
                    if (h.staff != ledger.staff || (line > 0 ? h.step < line : h.step > line))
                        continue;
                    ledger.x0 = std::min(ledger.x0, h.x - kLedgerOverhang);
                    ledger.x1 = std::max(ledger.x1, h.x + headWidth + kLedgerOverhang);
                }
                column.ledgers.push_back(ledger);
            }
            if (given.shape == NoteShape::Quarter) {
                StaffLayout::Stem stem;
                stem.staff = static_cast<int>(s);
                stem.up = stemUp(part.steps);
                if (stem.up) {
                    stem.x = base + headWidth;
                    stem.y0 = layout.y(stem.staff, *low);
                    stem.y1 = layout.y(stem.staff, *high) - kStemLength;
                } else {
                    // Down the left of the heads; a second's heads sit either side of it.
                    const bool second =
                        std::find(shifted.begin(), shifted.end(), true) != shifted.end();
                    stem.x = second ? base + headWidth : base;
                    stem.y0 = layout.y(stem.staff, *high);
                    stem.y1 = layout.y(stem.staff, *low) + kStemLength;
                }
                column.stems.push_back(stem);
            }
        }
        column.headsCenter = (base + right) / 2;
        column.width = right - x + kColumnGap;
        x += column.width;
        layout.columns.push_back(std::move(column));
    }
    // Marks beyond the room kept for them push the edges out.
    double highest = kEdge, lowest = layout.captionY - kEdge;
    for (const StaffLayout::Column& column : layout.columns) {
        for (const StaffLayout::Head& h : column.heads) {
            // A flat stands high above its head, any sign hangs lower than the head.
            highest = std::min(highest, layout.y(h.staff, h.step) - (h.accidental ? 1.8 : 0.6));
            lowest = std::max(lowest, layout.y(h.staff, h.step) + (h.accidental ? 1.0 : 0.6));
        }
        for (const StaffLayout::Stem& stem : column.stems) {
            highest = std::min(highest, std::min(stem.y0, stem.y1));
            lowest = std::max(lowest, std::max(stem.y0, stem.y1));
        }
    }
    const double down = kEdge - highest;
    if (down > 0) {
        for (StaffLayout::Staff& staff : layout.staves)
            staff.middle += down;
        for (StaffLayout::Column& column : layout.columns)
            for (StaffLayout::Stem& stem : column.stems) {
                stem.y0 += down;
                stem.y1 += down;
            }
        lowest += down;
        layout.captionY += down;
    }
    layout.captionY = std::max(layout.captionY, lowest + kEdge);
    layout.height = layout.captionY + kCaptionHeight;
    layout.lineX1 = x + kLineEnd;
    layout.width = layout.lineX1 + kLineStart;
    return layout;
}

}  // namespace platform
