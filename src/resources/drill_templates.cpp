// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/drill_templates.h"

#include <algorithm>

#include "platform/types.h"
#include "resources/dialog_ids.h"
#include "resources/marked_text.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// As wide as the main window's piano beside which the box stands, in dialog units.
constexpr int kQuickBoxWidth = 330;
// Rows of quick buttons are spaced by exactly this much, so neighbouring rows touch with no gap.
constexpr int kQuickButtonHeight = 19;
constexpr int kShortestQuickButton = 40;
// The dialog font's characters average about four dialog units; two more for the frame.
constexpr int kCharWidth = 4;
// Added once per label on top of the character estimate, so a 12-character label needs 12 * 4 + 10
// = 58 units.
constexpr int kButtonMargin = 10;

// Sets only kind, id, text and rectangle; every other field keeps the default of ControlTemplate.
// Callers that need a style, a group start or an edit limit set it on the result afterwards.
ControlTemplate control(ControlKind kind, int id, std::string text, int x, int y, int cx, int cy) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

// Characters as the eye counts them: a UTF-8 sequence is one.
int visibleChars(const std::string& text) {
    int count = 0;
    // Continuation bytes have the top bits 10, so counting the bytes without them counts
    // sequences: a two-byte "é" adds one. A combining mark is a sequence of its own and still adds
    // one.
    for (unsigned char c : text)
        if ((c & 0xC0u) != 0x80u)
            ++count;
    return count;
}

// The "%s" of a format, as the string table's formats have one.
std::string withName(const std::string& format, const std::string& name) {
    // Only the first "%s" is replaced, and the name goes in as plain text, so a percent sign
    // inside it is not read as a format. A format without "%s" comes back unchanged and the name
    // is dropped.
    const std::size_t at = format.find("%s");
    return at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
}

// The width estimates from kCharWidth assume this font, so a change here calls for a new look at
// that constant.
void useDialogFont(DialogTemplate& d) {
    d.fontPoints = 8;
    d.fontName = "MS Sans Serif";
}

// The key options of a drill in a key, in a column of their own from (x, y), beside the items
// and the options so that the dialog stays within a small screen's height; the y under them.
int keyOptions(std::vector<ControlTemplate>& c, const std::vector<std::string>& tonics,
               bool degreesInRow, int x, int y, int width) {
    constexpr int kRow = 12;
    // The frame holds seven rows: three radio buttons, three rows of tonics and the box for a new
    // key, with 12 units above for the title and 4 below.
    c.push_back(control(ControlKind::GroupBox, IDC_NONE, translated(ZULTRA_TR("Dialogs", "Keys")),
                        x, y, width, 12 + 7 * kRow + 4));
    const MarkedText ranges[3] = {ZULTRA_TR("Dialogs", "In C"), ZULTRA_TR("Dialogs", "In any key"),
                                  ZULTRA_TR("Dialogs", "In the keys ticked:")};
    for (int k = 0; k < 3; ++k) {
        // The ids are taken as IDC_DRILL_KEY_C plus the index, so the order of ranges must match
        // the order of those ids.
        ControlTemplate r =
            control(ControlKind::RadioButton, IDC_DRILL_KEY_C + k, translated(ranges[k]), x + 6,
                    y + 12 + kRow * k, width - 12, 10);
        r.groupStart = k == 0;
        c.push_back(r);
    }
    const int boxes = y + 12 + 3 * kRow;
    // Twelve boxes in three rows of four, reading tonics by index without a check; the caller must
    // pass at least twelve names. Tonic 5 lands in column 1 of row 1, at x + 48 and boxes + 12.
    for (int t = 0; t < 12; ++t)
        c.push_back(control(ControlKind::CheckBox, IDC_DRILL_TONIC_FIRST + t,
                            tonics[static_cast<std::size_t>(t)], x + 14 + (t % 4) * 34,
                            boxes + (t / 4) * kRow, 32, 10));
    y = boxes + 3 * kRow + 2;
    c.push_back(control(ControlKind::CheckBox, IDC_DRILL_KEY_EACH,
                        translated(ZULTRA_TR("Dialogs", "A new key for each question")), x + 6, y,
                        width - 12, 10));
    // Eight units beyond a row step out of the group box, so the drone and the number fields stand
    // below its frame.
    y += kRow + 8;
    c.push_back(control(ControlKind::CheckBox, IDC_DRILL_DRONE,
                        translated(ZULTRA_TR("Dialogs", "Hold the tonic (drone)")), x + 2, y, width,
                        10));
    y += kRow + 2;
    // Adds a label with its edit field at the right edge of the column, then moves y down 16
    // units. It changes the y that the function returns, so the order of the calls is the order on
    // screen.
    auto number = [&](int id, const std::string& label) {
        c.push_back(control(ControlKind::StaticText, IDC_NONE, label, x + 2, y + 2, width - 32, 8));
        c.push_back(control(ControlKind::Edit, id, std::string(), x + width - 28, y, 28, 12));
        y += kRow + 4;
    };
    number(IDC_DRILL_TEMPO, translated(ZULTRA_TR("Dialogs", "Cadence, chords a minute:")));
    number(IDC_DRILL_PAUSE,
           translated(ZULTRA_TR("Dialogs", "Pause before the question (1/100 s):")));
    if (degreesInRow)
        number(IDC_DRILL_ROW, translated(ZULTRA_TR("Dialogs", "Notes a question (1 to 3):")));
    return y;
}

}  // namespace

// Estimated from the character count, not measured. A label of 5 characters comes to 30 and is
// raised to the minimum of 40.
int quickItemButtonWidth(const std::string& label) {
    return std::max(kShortestQuickButton, visibleChars(label) * kCharWidth + kButtonMargin);
}

DialogTemplate scoreWindowWithDrillRow(const std::string& drillName) {
    // The classic rows stand 8 units apart from y 8; the new one goes under them, and the
    // window grows by one row.
    constexpr int kRowHeight = 8;
    DialogTemplate d = dialogTemplate(DLG_SCORE);
    // Five classic rows from y 8 end at 48, which is where the new row starts.
    const int rowY = 8 + kRowHeight * 5;
    d.cy += kRowHeight;
    d.controls.push_back(
        control(ControlKind::StaticText, IDC_SCORE_DRILL_NAME, drillName, 1, rowY, 66, 8));
    // Applies to the name label just added, so it has to stay directly after that push.
    d.controls.back().style = platform::SS_RIGHT;
    // The columns as the classic rows have them: the melodic row's fields give the x and width.
    const std::string row = drillName + ", ";
    const MarkedText headings[6] = {ZULTRA_TR("Dialogs", "Score"), ZULTRA_TR("Dialogs", "Hits"),
                                    ZULTRA_TR("Dialogs", "Retry"), ZULTRA_TR("Dialogs", "Repeat"),
                                    ZULTRA_TR("Dialogs", "Notes"), ZULTRA_TR("Dialogs", "Time")};
    for (int column = 0; column < 6; ++column) {
        // Goes through a template fetched anew, not d.controls: the body appends to d.controls,
        // which could reallocate under the loop.
        for (const ControlTemplate& c : dialogTemplate(DLG_SCORE).controls) {
            if (c.id != kScoreFieldIds[0][column])
                continue;
            ControlTemplate field = c;
            field.id = IDC_SCORE_DRILL_FIRST + column;
            field.y = rowY + 1;
            d.controls.push_back(field);
        }
        // The fields show no heading of their own, so each gets a name made of drill and column,
        // such as the drill's name followed by ", Hits".
        d.accessibleNames.emplace_back(IDC_SCORE_DRILL_FIRST + column,
                                       row + translated(headings[column]));
    }
    return d;
}

DialogTemplate quickButtonsTemplate(int templateId, const std::vector<QuickButton>& buttons) {
    // Buttons beyond kMaxDrillItems are silently left out, and the widths below are taken from the
    // kept ones only.
    const int count = std::min(static_cast<int>(buttons.size()), kMaxDrillItems);
    int width = kShortestQuickButton;
    // All buttons share the width of the widest label, which keeps the columns aligned.
    for (int i = 0; i < count; ++i)
        width = std::max(width, quickItemButtonWidth(buttons[static_cast<std::size_t>(i)].label));
    width = std::min(width, kQuickBoxWidth - 4);
    // At least one per row, which also avoids dividing by zero below when there are no buttons.
    // Ten buttons 58 wide: 326 / 58 gives 5 per row, so 2 rows and a box of 294 by 42.
    const int perRow = std::max(1, std::min(count, (kQuickBoxWidth - 4) / width));
    // Rounded up for a part-filled last row; an empty list still gets a box one row high.
    const int rows = count == 0 ? 1 : (count + perRow - 1) / perRow;
    DialogTemplate d;
    d.id = templateId;
    d.hasCaption = false;
    d.cx = 4 + perRow * width;
    d.cy = 4 + rows * kQuickButtonHeight;
    useDialogFont(d);
    d.controls.push_back(control(ControlKind::GrayRect, IDC_NONE, std::string(), 0, 0, d.cx, d.cy));
    for (int i = 0; i < count; ++i) {
        const QuickButton& b = buttons[static_cast<std::size_t>(i)];
        d.controls.push_back(
            control(ControlKind::PushButton, b.id, b.label, 2 + (i % perRow) * width,
                    2 + (i / perRow) * kQuickButtonHeight, width, kQuickButtonHeight));
    }
    return d;
}

DialogTemplate quickItemsTemplate(const std::vector<std::string>& labels) {
    std::vector<QuickButton> buttons;
    // The id follows the position in the list, so a handler can get the index back by subtracting
    // IDC_QUICK_ITEM_FIRST.
    for (std::size_t i = 0; i < labels.size(); ++i)
        buttons.push_back({IDC_QUICK_ITEM_FIRST + static_cast<int>(i), labels[i]});
    return quickButtonsTemplate(DLG_QUICK_ITEMS, buttons);
}

DialogTemplate quickSizesTemplate(const std::vector<int>& sizes) {
    std::vector<QuickButton> buttons;
    // The size itself is the offset into both the control ids and the string ids, so sizes outside
    // the id range are skipped. The order given is kept.
    for (int size : sizes)
        if (size >= 0 && size <= IDC_QUICK_SIZE_LAST - IDC_QUICK_SIZE_FIRST)
            buttons.push_back(
                {IDC_QUICK_SIZE_FIRST + size, loadString(IDS_QUICK_SIZE_FIRST + size)});
    return quickButtonsTemplate(DLG_QUICK_ITEMS, buttons);
}

// Lays out the items in columns, the options below them, the optional key column to the right and
// the buttons at the far right. The running y is the next free line of the left part, so each
// block that is not offered leaves no gap.
DialogTemplate drillSettingsTemplate(const DrillSettingsOffer& offer) {
    constexpr int kRowsPerColumn = 12;
    constexpr int kRow = 11;
    const int count = std::min(static_cast<int>(offer.items.size()), kMaxDrillItems);
    int itemWidth = 60;
    for (int i = 0; i < count; ++i)
        itemWidth = std::max(
            itemWidth, visibleChars(offer.items[static_cast<std::size_t>(i)]) * kCharWidth + 16);
    // Items fill a column downwards before the next begins: 13 items make 2 columns, with the last
    // one alone at the top of the second.
    const int columns = count == 0 ? 0 : (count + kRowsPerColumn - 1) / kRowsPerColumn;
    const int itemRows = std::min(count, kRowsPerColumn);

    DialogTemplate d;
    d.id = DLG_DRILL_SETTINGS;
    d.caption = withName(loadString(IDS_DRILL_SETTINGS_CAPTION), offer.drillName);
    d.centered = true;
    useDialogFont(d);
    std::vector<ControlTemplate>& c = d.controls;
    for (int i = 0; i < count; ++i)
        c.push_back(control(ControlKind::CheckBox, IDC_DRILL_ITEM_FIRST + i,
                            offer.items[static_cast<std::size_t>(i)],
                            8 + (i / kRowsPerColumn) * itemWidth, 8 + (i % kRowsPerColumn) * kRow,
                            itemWidth - 4, 10));
    int y = 8 + itemRows * kRow + (count > 0 ? 6 : 0);
    const int optionsWidth = 150;
    // Places a check box at the current y and moves y on by 12, so the calls below set the order
    // on screen.
    auto option = [&](int id, const std::string& text) {
        c.push_back(control(ControlKind::CheckBox, id, text, 8, y, optionsWidth, 10));
        y += kRow + 1;
    };
    if (offer.weakItems)
        option(IDC_DRILL_WEAK, translated(ZULTRA_TR("Dialogs", "Ask My Weak Items More Often")));
    if (offer.playAnswer)
        option(IDC_DRILL_PLAY_ANSWER, translated(ZULTRA_TR("Dialogs", "Play My Answer")));
    if (offer.varyInstrument)
        option(IDC_DRILL_VARY, loadString(IDS_DRILL_VARY));
    if (offer.feedback)
        option(IDC_DRILL_FEEDBACK, translated(ZULTRA_TR("Dialogs", "Feedback in the window")));
    if (offer.mistakesBack)
        option(IDC_DRILL_MISTAKES, translated(ZULTRA_TR("Dialogs", "Bring My Mistakes Back")));
    if (offer.direction) {
        y += 2;
        c.push_back(control(ControlKind::GroupBox, IDC_NONE,
                            translated(ZULTRA_TR("Dialogs", "Direction")), 6, y, optionsWidth, 50));
        const MarkedText names[3] = {ZULTRA_TR("Dialogs", "Ascending"),
                                     ZULTRA_TR("Dialogs", "Descending"),
                                     ZULTRA_TR("Dialogs", "Both")};
        for (int k = 0; k < 3; ++k) {
            ControlTemplate r = control(ControlKind::RadioButton, IDC_DRILL_ASCENDING + k,
                                        translated(names[k]), 12, y + 12 + 12 * k, 80, 10);
            r.groupStart = k == 0;
            c.push_back(r);
        }
        // The frame is 50 high; the other 6 units separate it from what follows.
        y += 56;
    }
    if (offer.reading) {
        y += 2;
        c.push_back(control(ControlKind::GroupBox, IDC_NONE, loadString(IDS_READ_CLEF), 6, y,
                            optionsWidth, 50));
        for (int k = 0; k < 3; ++k) {
            ControlTemplate r =
                control(ControlKind::RadioButton, IDC_READ_TREBLE + k,
                        loadString(IDS_READ_TREBLE + k), 12, y + 12 + 12 * k, 100, 10);
            r.groupStart = k == 0;
            c.push_back(r);
        }
        y += 56;
        const int labels[3] = {IDS_READ_LOWEST, IDS_READ_HIGHEST, IDS_READ_TIMED};
        const int edits[3] = {IDC_READ_LOWEST, IDC_READ_HIGHEST, IDC_READ_TIMED};
        for (int k = 0; k < 3; ++k) {
            c.push_back(control(ControlKind::StaticText, IDC_NONE, loadString(labels[k]), 8, y + 2,
                                optionsWidth - 36, 10));
            ControlTemplate edit =
                control(ControlKind::Edit, edits[k], std::string(), optionsWidth - 24, y, 30, 12);
            // The first two fields take up to four characters of any kind, the timed one two
            // digits.
            edit.maxChars = k == 2 ? 2 : 4;
            edit.digitsOnly = k == 2;
            c.push_back(edit);
            y += 15;
            // The two check boxes go between the second and third edit fields; option moves the
            // shared y, so the timed field lands under them.
            if (k == 1) {
                option(IDC_READ_ACCIDENTALS, loadString(IDS_READ_ACCIDENTALS));
                option(IDC_READ_KEY_SIGNATURES, loadString(IDS_READ_KEY_SIGNATURES));
            }
        }
    }
    // The left part is as wide as the wider of options and items: two item columns of 60 need 128,
    // so the options' 158 wins.
    int contentWidth = std::max(optionsWidth + 8, 8 + columns * itemWidth);
    // keyOptions reads exactly twelve names, so with another number the whole key column is left
    // out, drone and tempo included.
    if (offer.tonics.size() == 12) {
        constexpr int kKeyColumnWidth = 184;
        // The key column starts at the top, not at y, so the taller of the two parts decides the
        // height.
        y = std::max(y, keyOptions(c, offer.tonics, offer.degreesInRow, contentWidth + 6, 6,
                                   kKeyColumnWidth));
        contentWidth += 6 + kKeyColumnWidth;
    }
    const int buttonsX = contentWidth + 8;
    ControlTemplate ok = control(ControlKind::DefPushButton, IDC_OK,
                                 translated(ZULTRA_TR("Dialogs", "OK")), buttonsX, 8, 50, 14);
    c.push_back(ok);
    c.push_back(control(ControlKind::PushButton, IDC_CANCEL,
                        translated(ZULTRA_TR("Dialogs", "Cancel")), buttonsX, 26, 50, 14));
    // The 50-unit buttons plus a margin of 8. Without the key column and with few items, buttonsX
    // is 166 and the dialog 224 wide.
    d.cx = buttonsX + 58;
    // Cancel ends at 40, so 48 keeps a margin under it even when little else is offered.
    d.cy = std::max(y + 4, 48);
    return d;
}

}  // namespace resources
