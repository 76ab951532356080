// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog templates, in dialog units. Where a layout has been fixed for a long time (the settings
// dialogs, the score window, the MIDI channel grid, the quick answer boxes) the numbers are kept
// exactly, small overlaps included, so that the dialogs look as users know them.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>

#include "platform/translation.h"
#include "platform/types.h"
#include "resources/dialog_ids.h"
#include "resources/marked_text.h"
#include "resources/resources.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// Used by useDialogFont only; a template that does not call that helper keeps whatever font fields
// DialogTemplate starts with.
const char* const kDialogFont = "MS Sans Serif";

// A control's or a caption's text: a marked one in the user's language, or a plain one (a
// number) as it is.
struct Text {
    // Translation happens here, while a template is being built, so a finished template holds
    // plain strings in the language of that moment. That is why templates() has to build them
    // again when the language changes.
    Text(const MarkedText& marked) : value(translated(marked)) {}  // NOLINT: converts on purpose
    // Takes generated numbers and the empty strings of fields that start blank. C++ applies only
    // one user-defined conversion implicitly, so a bare string literal does not slip through
    // std::string into a Text; a visible text has to be marked, or wrapped on purpose.
    Text(std::string plain) : value(std::move(plain)) {}           // NOLINT: converts on purpose
    std::string value;
};

// Common base of the helpers below. It takes text that is already final and sets only the fields
// every control needs; groupStart, maxChars, digitsOnly, sorted and image keep the defaults of
// ControlTemplate until a helper changes them on the returned value.
ControlTemplate control(ControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                        std::uint32_t style = 0) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    return c;
}

ControlTemplate button(int id, Text text, int x, int y, int cx, int cy) {
    return control(ControlKind::PushButton, id, std::move(text.value), x, y, cx, cy);
}
// No template here holds more than one default button, and the quick answer boxes, the score
// window and the channel grid have none. Keep it that way when adding a button to a dialog.
ControlTemplate defButton(int id, Text text, int x, int y, int cx, int cy) {
    return control(ControlKind::DefPushButton, id, std::move(text.value), x, y, cx, cy);
}
// The alignment travels in the style field, so a caller that gives none gets left-aligned text.
// Labels whose text is set while the dialog is open need an id of their own; fixed ones use
// IDC_NONE.
ControlTemplate label(int id, Text text, int x, int y, int cx, int cy,
                      std::uint32_t align = platform::SS_LEFT) {
    return control(ControlKind::StaticText, id, std::move(text.value), x, y, cx, cy, align);
}
// Only a frame with a title. The controls drawn inside it are separate entries of the same flat
// list and belong to it by their coordinates alone, so moving a group means moving its contents
// too.
ControlTemplate group(Text text, int x, int y, int cx, int cy) {
    return control(ControlKind::GroupBox, IDC_NONE, std::move(text.value), x, y, cx, cy);
}
ControlTemplate check(int id, Text text, int x, int y, int cx, int cy) {
    return control(ControlKind::CheckBox, id, std::move(text.value), x, y, cx, cy);
}
// Pass groupStart for the first radio button of each set and for no other. Dialogs with several
// sets, such as Range, Scale Type and Total Notes in melodySettings, rely on it to tell where one
// set ends and the next begins.
ControlTemplate radio(int id, Text text, int x, int y, int cx, int cy, bool groupStart = false) {
    ControlTemplate c = control(ControlKind::RadioButton, id, std::move(text.value), x, y, cx, cy);
    c.groupStart = groupStart;
    return c;
}
// The field starts empty and has no limit on its length or characters. Scrolling adds
// ES_AUTOHSCROLL; without it the style is 0.
ControlTemplate edit(int id, int x, int y, int cx, int cy, bool scrolling = false) {
    return control(ControlKind::Edit, id, std::string(), x, y, cx, cy,
                   scrolling ? platform::ES_AUTOHSCROLL : 0u);
}
// A field of a 16-bit count the user types: four digits and nothing else, so that what it
// shows is what is stored (five would let 99999 wrap).
constexpr std::size_t kCountFieldDigits = 4;
// With four digits the largest entry is 9999, which fits in 16 bits, while 99999 would be stored
// as 99999 - 65536 = 34463. The limit covers length and characters only: an empty field or a 0 can
// still be typed.
ControlTemplate countEdit(int id, int x, int y, int cx, int cy, bool scrolling = false) {
    ControlTemplate c = edit(id, x, y, cx, cy, scrolling);
    c.maxChars = kCountFieldDigits;
    c.digitsOnly = true;
    return c;
}
// Lists are sorted unless the caller clears the flag afterwards, as sound() does. In a sorted list
// the position of an entry need not match the order in which it was added.
ControlTemplate dropDown(int id, int x, int y, int cx, int cy) {
    ControlTemplate c = control(ControlKind::DropDownList, id, std::string(), x, y, cx, cy);
    c.sorted = true;
    return c;
}
// The image id is kept twice: as decimal digits in the text and as a pointer to the picture
// itself. The template does not own that picture, so image() must return an object that outlives
// the templates, which templates() keeps until the program ends.
ControlTemplate icon(int imageId, int x, int y) {
    platform::ControlTemplate c =
        control(ControlKind::Icon, IDC_NONE, std::to_string(imageId), x, y, 20, 20);
    c.image = &image(imageId);
    return c;
}
// Covers the whole box from its top left corner. quickBox adds it before any button, so the
// buttons come after it in the control list.
ControlTemplate grayRect(int cx, int cy) {
    return control(ControlKind::GrayRect, IDC_NONE, std::string(), 0, 0, cx, cy);
}

// A dialog that its procedure centres over the main window (placeWindow).
DialogTemplate centred(int id, Text caption, int cx, int cy) {
    // The position fields are left at their defaults, since centered takes the place of a fixed
    // position.
    DialogTemplate d;
    d.id = id;
    d.caption = std::move(caption.value);
    d.cx = cx;
    d.cy = cy;
    d.centered = true;
    return d;
}

// A dialog placed at its own position relative to the main window's client area.
DialogTemplate placed(int id, Text caption, int x, int y, int cx, int cy) {
    // The centered flag is left at its default here, so x and y are what places the dialog.
    DialogTemplate d;
    d.id = id;
    d.caption = std::move(caption.value);
    d.x = x;
    d.y = y;
    d.cx = cx;
    d.cy = cy;
    return d;
}

// Controls go into a template in the order given, which is the tab order.
void add(DialogTemplate& d, std::initializer_list<platform::ControlTemplate> controls) {
    // Appends, so a template can be put together in several calls and the tab order runs on across
    // them. The elements of an initializer list are const and are therefore copied; changing a
    // named control after it was added does not change the template.
    d.controls.insert(d.controls.end(), controls);
}

// Call it on the templates that need this font set explicitly. It only fills in two fields, so it
// makes no difference whether it runs before or after the controls are added.
void useDialogFont(DialogTemplate& d) {
    d.fontPoints = 8;
    d.fontName = kDialogFont;
}

// The patch number uses a plain edit field, not countEdit, so the range 1-128 named in its label
// is not enforced by the template. IDC_PATCH_NAME starts empty and has an id so that its text can
// be set later.
DialogTemplate midiPatch() {
    DialogTemplate d =
        placed(DLG_MIDI_PATCH, ZULTRA_TR("Dialogs", "Zultra - MIDI Patch"), 126, 43, 107, 73);
    useDialogFont(d);
    add(d, {
               label(IDC_PATCH_LABEL, ZULTRA_TR("Dialogs", "MIDI Patch (1-128):"), 6, 8, 66, 8),
               edit(IDC_PATCH_EDIT, 74, 6, 26, 12),
               check(IDC_PATCH_SEND, ZULTRA_TR("Dialogs", "Send Program Change"), 6, 24, 95, 10),
               label(IDC_PATCH_NAME, std::string(), 6, 38, 95, 8),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 6, 52, 44, 15),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 57, 52, 44, 15),
           });
    return d;
}

// With no caption bar the caption text is empty. Everything is laid out around the middle of the
// 140 units: the icon spans 60 to 80, the text 4 to 136 and the button 50 to 90, each centred on
// 70. Changing the width means moving all three.
DialogTemplate about() {
    DialogTemplate d = centred(DLG_ABOUT, std::string(), 140, 62);
    d.hasCaption = false;
    add(d, {
               icon(kProgramIcon, 60, 6),
               label(IDC_NONE, ZULTRA_TR("Dialogs", "Zultra Version 1.1"), 4, 30, 132, 8,
                     platform::SS_CENTER),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 50, 43, 40, 14),
           });
    return d;
}

// The ids counted from IDC_PLAY_ANSWER_FIRST and IDC_FEEDBACK_FIRST use the drill's index, in the
// order of the topic lists further down: melodic intervals 0, harmonic intervals 1, melody 2,
// three-note chords 3, four-note chords 4. Hence the + 3 in this dialog; a wrong offset would give
// the box another drill's id.
DialogTemplate chords3Settings() {
    DialogTemplate d =
        centred(DLG_CHORDS3_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Three-Note Chords Settings"),
                225, 140);
    // List order and screen order differ at the end: the two boxes of the bottom row (y 125) come
    // before OK and Cancel (y 108), so the Tab key reaches the buttons last.
    add(d,
        {
            group(ZULTRA_TR("Dialogs", "Major Chords"), 4, 4, 67, 52),
            check(IDC_CH3_MAJOR_FUNDAMENTAL, ZULTRA_TR("Dialogs", "Fundamental"), 10, 17, 56, 12),
            check(IDC_CH3_MAJOR_FIRST, ZULTRA_TR("Dialogs", "1st. Inversion"), 10, 29, 59, 12),
            check(IDC_CH3_MAJOR_SECOND, ZULTRA_TR("Dialogs", "2nd. Inversion"), 10, 41, 58, 12),
            group(ZULTRA_TR("Dialogs", "Minor Chords"), 76, 4, 65, 52),
            check(IDC_CH3_MINOR_FUNDAMENTAL, ZULTRA_TR("Dialogs", "Fundamental"), 81, 16, 56, 12),
            check(IDC_CH3_MINOR_FIRST, ZULTRA_TR("Dialogs", "1st. Inversion"), 81, 28, 59, 12),
            check(IDC_CH3_MINOR_SECOND, ZULTRA_TR("Dialogs", "2nd. Inversion"), 81, 40, 58, 12),
            group(ZULTRA_TR("Dialogs", "Diminished Chords"), 147, 4, 73, 52),
            check(IDC_CH3_DIMINISHED_FUNDAMENTAL, ZULTRA_TR("Dialogs", "Fundamental"), 152, 16, 56,
                  12),
            check(IDC_CH3_DIMINISHED_FIRST, ZULTRA_TR("Dialogs", "1st. Inversion"), 152, 28, 59,
                  12),
            check(IDC_CH3_DIMINISHED_SECOND, ZULTRA_TR("Dialogs", "2nd. Inversion"), 152, 40, 58,
                  12),
            group(ZULTRA_TR("Dialogs", "Timed Test"), 4, 60, 94, 41),
            check(IDC_CH3_TIMED, ZULTRA_TR("Dialogs", "Timed Test"), 13, 73, 50, 10),
            label(IDC_CH3_TEST_LABEL, ZULTRA_TR("Dialogs", "Duration (minutes):"), 11, 87, 64, 8),
            countEdit(IDC_CH3_TEST_DURATION, 74, 85, 18, 12, true),
            check(IDC_CH3_AUGMENTED, ZULTRA_TR("Dialogs", "Augmented Chords"), 104, 63, 72, 14),
            check(IDC_CH3_REFERENCE, ZULTRA_TR("Dialogs", "Reference Note"), 104, 76, 62, 13),
            label(IDC_NONE, ZULTRA_TR("Dialogs", "Note Duration (1/100 seconds):"), 103, 91, 103,
                  12),
            countEdit(IDC_CH3_DURATION, 205, 90, 16, 11),
            check(IDC_CH3_QUICK, ZULTRA_TR("Dialogs", "Quick Answer Box"), 13, 110, 72, 10),
            // Below the long-standing controls, in a row of its own.
            check(IDC_PLAY_ANSWER_FIRST + 3, ZULTRA_TR("Dialogs", "Play My Answer"), 13, 125, 72,
                  10),
            check(IDC_FEEDBACK_FIRST + 3, ZULTRA_TR("Dialogs", "Feedback in the window"), 90, 125,
                  120, 10),
            defButton(IDC_CH3_OK, ZULTRA_TR("Dialogs", "OK"), 118, 108, 35, 15),
            button(IDC_CH3_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 169, 108, 35, 15),
        });
    // Needed because this dialog's Cancel button has an id of its own. Templates whose button is
    // IDC_CANCEL leave cancelId at its default; one that uses another id must name it here.
    d.cancelId = IDC_CH3_CANCEL;
    return d;
}

// Built in steps because the same four inversions repeat for each kind of chord. The tab order
// follows the calls to add, so the columns are walked from top to bottom, one after the other,
// before the half diminished block.
DialogTemplate chords4Settings() {
    DialogTemplate d = centred(
        DLG_CHORDS4_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Four-Note Chords Settings"), 229, 186);
    // The index is the inversion and is also the offset added to the first id of each chord kind,
    // so the order here must agree with the order of the ids.
    const MarkedText inversions[4] = {
        ZULTRA_TR("Dialogs", "Fundamental"), ZULTRA_TR("Dialogs", "1st. Inversion"),
        ZULTRA_TR("Dialogs", "2nd. Inversion"), ZULTRA_TR("Dialogs", "3rd. Inversion")};
    // The last step is 13 units where the others are 12. It belongs to the long-standing layout,
    // so the rows are listed instead of computed.
    const int rows[4] = {18, 30, 42, 55};
    struct Column {
        MarkedText title;
        int groupX;
        int boxX;
        int firstId;
    };
    // Each firstId starts a run of four ids, one for each inversion, so firstId + 1 to firstId + 3
    // must stay reserved for that column.
    const Column columns[3] = {
        {ZULTRA_TR("Dialogs", "Dominant Sevenths"), 3, 11, IDC_CH4_DOMINANT_FIRST},
        {ZULTRA_TR("Dialogs", "Major Sevenths"), 78, 85, IDC_CH4_MAJOR_FIRST},
        {ZULTRA_TR("Dialogs", "Minor Sevenths"), 154, 160, IDC_CH4_MINOR_FIRST},
    };
    // For the Major Sevenths column and k = 2 this gives the id IDC_CH4_MAJOR_FIRST + 2 with the
    // text of the second inversion at x 85, y 42. The last box of a column is 55 units wide, the
    // others 56.
    for (const Column& column : columns) {
        add(d, {group(column.title, column.groupX, 5, 72, 68)});
        for (int k = 0; k < 4; ++k) {
            add(d, {check(column.firstId + k, inversions[k], column.boxX, rows[k], k == 3 ? 55 : 56,
                          12)});
        }
    }
    // The same four texts again, but as two rows of two: k = 0 and 1 go to y 91, k = 2 and 3 to y
    // 104, at x 10 and 69. The ids again run from the first one in the order of the inversions.
    add(d, {group(ZULTRA_TR("Dialogs", "Half Diminished Sevenths"), 3, 76, 126, 46)});
    const int halfX[4] = {10, 69, 10, 69};
    const int halfY[4] = {91, 91, 104, 104};
    for (int k = 0; k < 4; ++k) {
        add(d, {check(IDC_CH4_HALFDIM_FIRST + k, inversions[k], halfX[k], halfY[k],
                      k == 3 ? 55 : 56, 12)});
    }
    add(d, {group(ZULTRA_TR("Dialogs", "Timed Test"), 132, 76, 94, 46)});
    add(d, {check(IDC_CH4_TIMED, ZULTRA_TR("Dialogs", "Timed Test"), 139, 91, 50, 10)});
    add(d,
        {label(IDC_CH4_TEST_LABEL, ZULTRA_TR("Dialogs", "Duration (minutes):"), 137, 107, 64, 8)});
    add(d, {countEdit(IDC_CH4_TEST_DURATION, 202, 105, 18, 12, true)});
    // This box reaches from y 128 to 144 and the next one starts at 141. The overlap of three
    // units is one of those kept on purpose, so do not tidy the heights.
    add(d,
        {check(IDC_CH4_DIMINISHED7, ZULTRA_TR("Dialogs", "Diminished Sevenths"), 13, 128, 81, 16)});
    add(d, {check(IDC_CH4_REFERENCE, ZULTRA_TR("Dialogs", "Reference Note"), 13, 141, 65, 17)});
    add(d, {check(IDC_CH4_QUICK, ZULTRA_TR("Dialogs", "Quick Answer Box"), 13, 160, 70, 10)});
    // Below the long-standing controls, in a row of its own.
    add(d, {check(IDC_PLAY_ANSWER_FIRST + 4, ZULTRA_TR("Dialogs", "Play My Answer"), 13, 173, 70,
                  10)});
    // The offset 4 is the index of the four-note drill, as in the Play My Answer box beside it.
    add(d, {check(IDC_FEEDBACK_FIRST + 4, ZULTRA_TR("Dialogs", "Feedback in the window"), 90, 173,
                  120, 10)});
    add(d, {label(IDC_NONE, ZULTRA_TR("Dialogs", "Note Duration (1/100 seconds):"), 106, 132, 101,
                  9)});
    add(d, {countEdit(IDC_CH4_DURATION, 208, 130, 16, 11)});
    add(d, {defButton(IDC_CH4_OK, ZULTRA_TR("Dialogs", "OK"), 110, 149, 48, 15)});
    add(d, {button(IDC_CH4_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 174, 149, 48, 15)});
    d.cancelId = IDC_CH4_CANCEL;
    return d;
}

// The two middle range buttons have no names of their own: their ids are IDC_HAR_RANGE_FIRST + 1
// and + 2, so those values must stay free for them between the first and the last.
DialogTemplate harmonicSettings() {
    DialogTemplate d =
        centred(DLG_HARMONIC_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Harmonic Intervals Settings"),
                210, 96);
    // The controls added later stand at the end of the list, so Tab reaches Play My Answer and
    // Intervals after OK and Cancel, although they are drawn to the left of them. Moving them up
    // in the list would change the tab order.
    add(d,
        {
            group(ZULTRA_TR("Dialogs", "Range"), 3, 4, 103, 41),
            radio(IDC_HAR_RANGE_FIRST, ZULTRA_TR("Dialogs", "½ Octave"), 10, 15, 44, 12, true),
            radio(IDC_HAR_RANGE_FIRST + 1, ZULTRA_TR("Dialogs", "1 Octave"), 60, 15, 40, 12),
            radio(IDC_HAR_RANGE_FIRST + 2, ZULTRA_TR("Dialogs", "1½ Octave"), 10, 29, 45, 12),
            radio(IDC_HAR_RANGE_LAST, ZULTRA_TR("Dialogs", "2 Octaves"), 60, 29, 43, 12),
            group(ZULTRA_TR("Dialogs", "Timed Test"), 113, 5, 94, 41),
            check(IDC_HAR_TIMED, ZULTRA_TR("Dialogs", "Timed Test"), 120, 17, 50, 10),
            label(IDC_HAR_TEST_LABEL, ZULTRA_TR("Dialogs", "Duration (minutes):"), 119, 32, 64, 8),
            countEdit(IDC_HAR_TEST_DURATION, 183, 28, 18, 12, true),
            check(IDC_HAR_REFERENCE, ZULTRA_TR("Dialogs", "Reference Note"), 8, 51, 72, 12),
            label(IDC_NONE, ZULTRA_TR("Dialogs", "Note Duration (1/100 seconds):"), 8, 67, 104, 9),
            countEdit(IDC_HAR_DURATION, 112, 65, 18, 12),
            check(IDC_HAR_QUICK, ZULTRA_TR("Dialogs", "Quick Answer Box"), 8, 82, 70, 10),
            defButton(IDC_HAR_OK, ZULTRA_TR("Dialogs", "OK"), 165, 54, 39, 15),
            button(IDC_HAR_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 166, 75, 39, 15),
            // Added where the layout had room, the long-standing controls unmoved.
            check(IDC_PLAY_ANSWER_FIRST + 1, ZULTRA_TR("Dialogs", "Play My Answer"), 84, 51, 72,
                  12),
            button(IDC_HAR_INTERVALS, ZULTRA_TR("Dialogs", "Intervals..."), 100, 80, 56, 14),
        });
    d.cancelId = IDC_HAR_CANCEL;
    return d;
}

// Nearly the twin of harmonicSettings, but with its own ids and slightly different coordinates.
// The two are written out separately because merging them would shift controls.
DialogTemplate melodicSettings() {
    DialogTemplate d = centred(
        DLG_MELODIC_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Melodic Intervals Settings"), 213, 97);
    // Play My Answer uses IDC_PLAY_ANSWER_FIRST without an offset, as melodic intervals are drill
    // 0. The feedback choice of this drill is not here but in intervalChoice, under an id outside
    // the IDC_FEEDBACK_FIRST run.
    add(d,
        {
            group(ZULTRA_TR("Dialogs", "Range"), 7, 5, 100, 41),
            radio(IDC_MEL_RANGE_FIRST, ZULTRA_TR("Dialogs", "½ Octave"), 13, 18, 41, 12, true),
            radio(IDC_MEL_RANGE_FIRST + 1, ZULTRA_TR("Dialogs", "1 Octave"), 60, 18, 40, 12),
            radio(IDC_MEL_RANGE_FIRST + 2, ZULTRA_TR("Dialogs", "1½ Octave"), 13, 31, 56, 12),
            radio(IDC_MEL_RANGE_LAST, ZULTRA_TR("Dialogs", "2 Octaves"), 60, 31, 43, 12),
            group(ZULTRA_TR("Dialogs", "Timed Test"), 112, 7, 94, 39),
            check(IDC_MEL_TIMED, ZULTRA_TR("Dialogs", "Timed Test"), 121, 20, 50, 10),
            label(IDC_MEL_TEST_LABEL, ZULTRA_TR("Dialogs", "Duration (minutes):"), 119, 33, 64, 8),
            countEdit(IDC_MEL_TEST_DURATION, 184, 29, 18, 12, true),
            check(IDC_MEL_REFERENCE, ZULTRA_TR("Dialogs", "Reference Note"), 7, 51, 72, 12),
            label(IDC_NONE, ZULTRA_TR("Dialogs", "Note Duration (1/100 seconds):"), 6, 67, 102, 9),
            countEdit(IDC_MEL_DURATION, 109, 65, 18, 12),
            check(IDC_MEL_QUICK, ZULTRA_TR("Dialogs", "Quick Answer Box"), 7, 82, 71, 10),
            defButton(IDC_MEL_OK, ZULTRA_TR("Dialogs", "OK"), 168, 54, 39, 15),
            button(IDC_MEL_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 168, 74, 39, 15),
            // Added where the layout had room, the long-standing controls unmoved.
            check(IDC_PLAY_ANSWER_FIRST, ZULTRA_TR("Dialogs", "Play My Answer"), 84, 51, 72, 12),
            button(IDC_MEL_INTERVALS, ZULTRA_TR("Dialogs", "Intervals..."), 104, 80, 56, 14),
        });
    d.cancelId = IDC_MEL_CANCEL;
    return d;
}

DialogTemplate midiPorts() {
    DialogTemplate d =
        placed(DLG_MIDI_PORTS, ZULTRA_TR("Dialogs", "Zultra - MIDI Ports"), 16, 20, 166, 102);
    useDialogFont(d);
    add(d, {
               label(IDC_NONE, ZULTRA_TR("Dialogs", "MIDI Out Port:"), 8, 6, 150, 8),
               dropDown(IDC_MIDI_OUT_LIST, 8, 16, 150, 12),
               label(IDC_NONE, ZULTRA_TR("Dialogs", "MIDI In Port:"), 8, 36, 150, 8),
               dropDown(IDC_MIDI_IN_LIST, 8, 46, 150, 12),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 24, 78, 50, 16),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 92, 78, 50, 16),
           });
    return d;
}

// Holds three sets of radio buttons: range, scale type and number of notes. The first button of
// each one has groupStart, without which choosing a scale could clear the chosen range.
DialogTemplate melodySettings() {
    DialogTemplate d =
        centred(DLG_MELODY_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Melody Settings"), 247, 138);
    add(d,
        {
            group(ZULTRA_TR("Dialogs", "Range"), 6, 9, 58, 52),
            radio(IDC_MLD_RANGE_FIRST, ZULTRA_TR("Dialogs", "1 Octave"), 14, 23, 40, 12, true),
            radio(IDC_MLD_RANGE_LAST, ZULTRA_TR("Dialogs", "2 Octaves"), 14, 41, 43, 12),
            group(ZULTRA_TR("Dialogs", "Scale Type"), 75, 9, 59, 52),
            // Wide enough for ZULTRA_TR("Dialogs", "Chromatique") too, within the group.
            radio(IDC_MLD_SCALE_FIRST, ZULTRA_TR("Dialogs", "Diatonic"), 82, 23, 50, 12, true),
            radio(IDC_MLD_SCALE_LAST, ZULTRA_TR("Dialogs", "Chromatic"), 82, 41, 50, 12),
            group(ZULTRA_TR("Dialogs", "Timed Test"), 146, 9, 94, 52),
            check(IDC_MLD_TIMED, ZULTRA_TR("Dialogs", "Timed Test"), 155, 22, 50, 10),
            label(IDC_MLD_TEST_LABEL, ZULTRA_TR("Dialogs", "Duration (minutes):"), 153, 43, 64, 8),
            countEdit(IDC_MLD_TEST_DURATION, 218, 41, 18, 12, true),
            group(ZULTRA_TR("Dialogs", "Total Notes"), 6, 69, 135, 27),
        });
    // Left edges of the six buttons, listed because the steps are uneven (22, 22, 21, 21, 22). The
    // last button ends at 123 + 16 = 139, just inside the group, which ends at 141.
    const int noteX[6] = {15, 37, 59, 80, 101, 123};
    // Button k stands for 4 + k notes: k = 0 shows 4 and k = 5 shows 9. Code that turns an id into
    // a number of notes, or back, has to use the same 4. The labels are plain numbers and are not
    // translated.
    for (int k = 0; k < 6; ++k) {
        add(d,
            {radio(IDC_MLD_NOTES_FIRST + k, std::to_string(4 + k), noteX[k], 82, 16, 10, k == 0)});
    }
    add(d, {check(IDC_MLD_REFERENCE, ZULTRA_TR("Dialogs", "Reference Note"), 155, 79, 72, 12)});
    add(d, {check(IDC_PLAY_ANSWER_FIRST + 2, ZULTRA_TR("Dialogs", "Play My Answer"), 155, 92, 72,
                  11)});
    add(d,
        {label(IDC_NONE, ZULTRA_TR("Dialogs", "Note Duration (1/100 seconds):"), 6, 109, 101, 9)});
    add(d, {countEdit(IDC_MLD_DURATION, 109, 106, 18, 12)});
    add(d, {defButton(IDC_MLD_OK, ZULTRA_TR("Dialogs", "OK"), 146, 105, 39, 15)});
    add(d, {button(IDC_MLD_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 201, 105, 39, 15)});
    // Setting this before the last control is added has no effect on the result; cancelId and the
    // control list are independent fields.
    d.cancelId = IDC_MLD_CANCEL;
    // A row of its own under the others.
    add(d, {check(IDC_FEEDBACK_FIRST + 2, ZULTRA_TR("Dialogs", "Feedback in the window"), 6, 124,
                  120, 10)});
    return d;
}

// The box for a topic has the id IDC_RESET_TOPIC_FIRST plus the topic's index, and Reset All is a
// button of its own rather than a sixth box.
DialogTemplate resetScore() {
    DialogTemplate d =
        centred(DLG_RESET_SCORE, ZULTRA_TR("Dialogs", "Zultra - Reset Score"), 135, 91);
    // Same order as the other topic lists, but not the same wording: here it is Three Notes
    // Chords, elsewhere Three-Note Chords or Three-note chords. Sharing one array would change
    // what users read and which translation is picked, so each dialog keeps its own.
    const MarkedText topics[5] = {
        ZULTRA_TR("Dialogs", "Melodic Intervals"), ZULTRA_TR("Dialogs", "Harmonic Intervals"),
        ZULTRA_TR("Dialogs", "Melody"), ZULTRA_TR("Dialogs", "Three Notes Chords"),
        ZULTRA_TR("Dialogs", "Four Notes Chords")};
    add(d, {label(IDC_NONE, ZULTRA_TR("Dialogs", "Reset Score of:"), 6, 6, 80, 8)});
    // Rows are 12 units apart from y 18: the boxes stand at 18, 30, 42, 54 and 66, and the last
    // one ends at 76 of the 91 units.
    for (int t = 0; t < 5; ++t) {
        add(d, {check(IDC_RESET_TOPIC_FIRST + t, topics[t], 6, 18 + 12 * t, 84, 10)});
    }
    add(d, {defButton(IDC_RESET_OK, ZULTRA_TR("Dialogs", "OK"), 94, 18, 36, 14)});
    add(d, {button(IDC_RESET_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 94, 36, 36, 14)});
    add(d, {button(IDC_RESET_ALL, ZULTRA_TR("Dialogs", "Reset All"), 94, 54, 36, 14)});
    d.cancelId = IDC_RESET_CANCEL;
    return d;
}

// A table of labels: a heading row, then for each drill its name, five numbers and a time. The
// number cells start empty, and their ids come from kScoreFieldIds, so that the values can be
// filled in by row and column.
DialogTemplate scoreWindow() {
    DialogTemplate d = placed(DLG_SCORE, ZULTRA_TR("Dialogs", "Zultra - Score"), 36, 0, 276, 51);
    // The window has no OK or Cancel button, so the system menu is what offers a way to close it.
    d.hasSystemMenu = true;
    // Each heading starts at its own x and ends where the value fields under it end, so
    // right-aligned headings line up with the right-aligned numbers.
    const int fieldX[5] = {78, 109, 143, 177, 212};
    // Longer words start further to the left of their column. Only the start varies; the right
    // edge is worked out from fieldX in the loop below.
    const int headingX[5] = {77, 101, 135, 169, 211};
    const MarkedText headings[5] = {ZULTRA_TR("Dialogs", "Score"), ZULTRA_TR("Dialogs", "Hits"),
                                    ZULTRA_TR("Dialogs", "Retry"), ZULTRA_TR("Dialogs", "Repeat"),
                                    ZULTRA_TR("Dialogs", "Notes")};
    // The width is the right edge of the value field minus the heading's start. For Hits that is
    // 109 + 20 - 101 = 28, so the heading spans 101 to 129 and ends exactly where the numbers
    // under it end.
    for (int c = 0; c < 5; ++c) {
        add(d, {label(IDC_NONE, headings[c], headingX[c], 1, fieldX[c] + 20 - headingX[c], 8,
                      platform::SS_RIGHT)});
    }
    // Left-aligned, unlike the other headings, because the time fields below are left-aligned too.
    // It shares their x of 243 and their width of 31; change them together.
    add(d, {label(IDC_NONE, ZULTRA_TR("Dialogs", "Time"), 243, 1, 31, 8)});
    const MarkedText topics[5] = {
        ZULTRA_TR("Dialogs", "Melodic Intervals"), ZULTRA_TR("Dialogs", "Harmonic Intervals"),
        ZULTRA_TR("Dialogs", "Melody"), ZULTRA_TR("Dialogs", "Three-Note Chords"),
        ZULTRA_TR("Dialogs", "Four-Note Chords")};
    // The word is needed again for the accessible names of the time cells, as the time column is
    // not part of headings.
    const MarkedText time = ZULTRA_TR("Dialogs", "Time");
    // Row t puts the drill's name at y 8 + 8t and its values one unit lower. For the last row, t =
    // 4, the values stand at 41 and end at 49 of the 51 units, so a sixth row would not fit
    // without a taller window.
    for (int t = 0; t < 5; ++t) {
        add(d, {label(IDC_NONE, topics[t], 1, 8 + 8 * t, 66, 8, platform::SS_RIGHT)});
        const int y = 9 + 8 * t;
        // A screen reader names each value by its row and its column.
        const std::string row = translated(topics[t]) + ", ";
        // The column index picks the id, the position and the spoken heading at once, so columns 0
        // to 4 of kScoreFieldIds must follow the order of headings: Score, Hits, Retry, Repeat,
        // Notes.
        for (int c = 0; c < 5; ++c) {
            add(d, {label(kScoreFieldIds[t][c], std::string(), fieldX[c], y, 20, 8,
                          platform::SS_RIGHT)});
            // In English the cell for t = 2 and c = 1 is named "Melody, Hits". The name is stored
            // as finished text, so it changes language only when the template is built again.
            d.accessibleNames.emplace_back(kScoreFieldIds[t][c], row + translated(headings[c]));
        }
        // Added after the five numbers so that the row keeps its order from left to right. This
        // cell is wider than they are and is addressed through kTimeCol instead of the loop's
        // index.
        add(d, {label(kScoreFieldIds[t][kTimeCol], std::string(), 243, y, 31, 8)});
        d.accessibleNames.emplace_back(kScoreFieldIds[t][kTimeCol], row + translated(time));
    }
    // In the corner the headings leave free, so that the window keeps its size.
    add(d, {button(IDC_SCORE_PROGRESS, ZULTRA_TR("Dialogs", "Progress..."), 1, 0, 44, 8)});
    return d;
}

// Sixteen buttons in two rows of eight that fill the window's width exactly, 8 * 23 = 184. There
// is no OK or Cancel button; the system menu is there for closing it.
DialogTemplate midiChannel() {
    DialogTemplate d =
        placed(DLG_MIDI_CHANNEL, ZULTRA_TR("Dialogs", "Zultra - MIDI Channel"), 14, 105, 184, 30);
    d.hasSystemMenu = true;
    useDialogFont(d);
    // Buttons show 1 to 16 while k and the id offset count from 0. For k = 8 the button reads 9
    // and starts the second row at x 0, y 16; for k = 15 it reads 16 at x 161 and ends at 184 and
    // 30, the window's corner.
    for (int k = 0; k < 16; ++k) {
        add(d, {button(IDC_CHANNEL_FIRST + k, std::to_string(k + 1), 23 * (k % 8), k < 8 ? 2 : 16,
                       23, 14)});
    }
    return d;
}

// Three answers share the standard ids: Yes is IDC_OK and No is IDC_CANCEL. Dismissing the dialog
// through IDC_CANCEL is thus the same as answering No; there is no separate way to say neither.
DialogTemplate saveChanges() {
    DialogTemplate d = centred(DLG_SAVE_CHANGES, ZULTRA_TR("Dialogs", "Zultra"), 178, 68);
    useDialogFont(d);
    add(d, {
               icon(kInformationIcon, 11, 10),
               label(IDC_SAVE_TEXT, std::string(), 38, 9, 138, 28),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "Yes"), 13, 44, 40, 18),
               button(IDC_SAVE_AS_DEFAULT, ZULTRA_TR("Dialogs", "Save as default"), 59, 44, 62, 18),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "No"), 127, 44, 40, 18),
           });
    return d;
}

// The two halves are separate sets of radio buttons, each offering a percentage divided by a typed
// number, or zero. By the formula shown, 80 percent hits, 20 percent retries divided by 2 and 10
// percent repeats divided by 5 give 80 - 10 - 2 = 68.
DialogTemplate formula() {
    DialogTemplate d =
        centred(DLG_FORMULA, ZULTRA_TR("Dialogs", "Zultra - Score Formula"), 230, 120);
    useDialogFont(d);
    // Each number field stands in the list between the two radio buttons of its set, so Tab goes
    // from the percentage choice to its number. Only the first button of a set has groupStart, and
    // the field between them does not begin a new set.
    add(d,
        {
            label(IDC_NONE,
                  ZULTRA_TR("Dialogs", "The SCORE will be calculated using the following formula:"),
                  8, 6, 214, 8),
            label(IDC_NONE,
                  ZULTRA_TR("Dialogs", "Score = Hit Percent - Retry Value - Repeat Value"), 8, 18,
                  214, 8, platform::SS_CENTER),
            label(IDC_NONE, ZULTRA_TR("Dialogs", "where:"), 8, 32, 40, 8),
            group(ZULTRA_TR("Dialogs", "Retry Value ="), 8, 44, 104, 46),
            radio(IDC_FORMULA_RETRY_PERCENT, ZULTRA_TR("Dialogs", "Retry percent /"), 14, 58, 64,
                  10, true),
            countEdit(IDC_FORMULA_RETRY_VALUE, 80, 56, 26, 12),
            radio(IDC_FORMULA_RETRY_ZERO, ZULTRA_TR("Dialogs", "Zero"), 14, 74, 40, 10),
            group(ZULTRA_TR("Dialogs", "Repeat Value ="), 118, 44, 104, 46),
            radio(IDC_FORMULA_REPEAT_PERCENT, ZULTRA_TR("Dialogs", "Repeat percent /"), 124, 58, 66,
                  10, true),
            countEdit(IDC_FORMULA_REPEAT_VALUE, 192, 56, 24, 12),
            radio(IDC_FORMULA_REPEAT_ZERO, ZULTRA_TR("Dialogs", "Zero"), 124, 74, 40, 10),
            defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 28, 98, 50, 14),
            button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 90, 98, 50, 14),
            button(IDC_FORMULA_DEFAULTS, ZULTRA_TR("Dialogs", "Defaults"), 152, 98, 50, 14),
        });
    return d;
}

// Topics are numbered from IDC_COPY_TOPIC_FIRST in the usual drill order, while the items each
// carry an explicit id.
DialogTemplate copyScore() {
    DialogTemplate d = placed(DLG_COPY_SCORE, ZULTRA_TR("Dialogs", "Zultra - Copy to Clipboard"),
                              40, 30, 250, 116);
    useDialogFont(d);
    const MarkedText topics[5] = {
        ZULTRA_TR("Dialogs", "Melodic Intervals"), ZULTRA_TR("Dialogs", "Harmonic Intervals"),
        ZULTRA_TR("Dialogs", "Melody"), ZULTRA_TR("Dialogs", "Three-note chords"),
        ZULTRA_TR("Dialogs", "Four-note chords")};
    add(d, {group(ZULTRA_TR("Dialogs", "Topics"), 6, 4, 96, 76)});
    for (int t = 0; t < 5; ++t) {
        add(d, {check(IDC_COPY_TOPIC_FIRST + t, topics[t], 12, 16 + 12 * t, 86, 10)});
    }
    // Pairs each item with its id, so the order on screen can change without the ids having to run
    // in sequence.
    struct Item {
        int id;
        MarkedText text;
    };
    const Item items[6] = {{IDC_COPY_SCORE, ZULTRA_TR("Dialogs", "Score")},
                           {IDC_COPY_TIME, ZULTRA_TR("Dialogs", "Time")},
                           {IDC_COPY_NOTES, ZULTRA_TR("Dialogs", "Total notes")},
                           {IDC_COPY_HITS, ZULTRA_TR("Dialogs", "Hits")},
                           {IDC_COPY_RETRY, ZULTRA_TR("Dialogs", "Retry")},
                           {IDC_COPY_REPEAT, ZULTRA_TR("Dialogs", "Repeat")}};
    add(d, {group(ZULTRA_TR("Dialogs", "Items"), 108, 4, 90, 88)});
    // Rows are again 12 units apart, from y 16 to 76. The last box ends at 86, inside the group
    // that ends at 92; a seventh item would need a taller group.
    for (int k = 0; k < 6; ++k) {
        add(d, {check(items[k].id, items[k].text, 114, 16 + 12 * k, 78, 10)});
    }
    add(d, {group(ZULTRA_TR("Dialogs", "Use"), 6, 84, 96, 26)});
    // Percent starts the set and Value belongs to it, so the two exclude each other but are
    // independent of the boxes above.
    add(d, {radio(IDC_COPY_PERCENT, ZULTRA_TR("Dialogs", "Percent"), 12, 96, 40, 10, true)});
    add(d, {radio(IDC_COPY_VALUE, ZULTRA_TR("Dialogs", "Value"), 56, 96, 40, 10)});
    add(d, {defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 204, 8, 40, 14)});
    add(d, {button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 204, 26, 40, 14)});
    return d;
}

// The only button is Cancel, and it is the default one, so the Enter key stops the printing just
// as a click does. The text has an id so that it can be replaced while the dialog is up.
DialogTemplate printing() {
    DialogTemplate d = placed(DLG_PRINTING, ZULTRA_TR("Dialogs", "Zultra"), 80, 60, 120, 48);
    useDialogFont(d);
    add(d, {
               label(IDC_PRINTING_TEXT, ZULTRA_TR("Dialogs", "Printing Score Log..."), 10, 8, 100,
                     8, platform::SS_CENTER),
               defButton(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 40, 26, 40, 14),
           });
    return d;
}

// Uses ids of its own for both answers instead of IDC_OK and IDC_CANCEL.
DialogTemplate scoreLogQuestion() {
    DialogTemplate d =
        placed(DLG_SCORE_LOG_QUESTION, ZULTRA_TR("Dialogs", "Zultra"), 60, 40, 130, 56);
    add(d, {
               icon(kInformationIcon, 8, 8),
               label(IDC_NONE, ZULTRA_TR("Dialogs", "Update Score Log?"), 36, 14, 86, 8),
               defButton(IDC_LOG_YES, ZULTRA_TR("Dialogs", "Yes"), 20, 36, 40, 14),
               button(IDC_LOG_NO, ZULTRA_TR("Dialogs", "No"), 70, 36, 40, 14),
           });
    // Makes dismissing the question count as No, so that the score log is updated only after an
    // explicit Yes.
    d.cancelId = IDC_LOG_NO;
    return d;
}

// The text gets a height of 24, room for three lines at the 8 units used for one line elsewhere,
// because the translated sentence may wrap further than the English one.
DialogTemplate resetWarning() {
    DialogTemplate d = centred(DLG_RESET_WARNING, ZULTRA_TR("Dialogs", "Zultra"), 170, 62);
    add(d, {
               icon(kInformationIcon, 8, 8),
               label(IDC_NONE,
                     ZULTRA_TR("Dialogs",
                               "WARNING: Zultra resets score totals after updating the Score Log!"),
                     34, 8, 128, 24, platform::SS_CENTER),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 36, 42, 44, 14),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 90, 42, 44, 14),
           });
    return d;
}

// The score label starts empty and is reached through IDC_TIMED_SCORE; the words before it are a
// separate label, so only the value has to be set.
DialogTemplate timedResult() {
    DialogTemplate d = centred(DLG_TIMED_RESULT, ZULTRA_TR("Dialogs", "Zultra"), 120, 58);
    add(d, {
               label(IDC_NONE, ZULTRA_TR("Dialogs", "End of timed test."), 8, 8, 104, 8,
                     platform::SS_CENTER),
               label(IDC_NONE, ZULTRA_TR("Dialogs", "Your score:"), 20, 22, 44, 8),
               label(IDC_TIMED_SCORE, std::string(), 66, 22, 34, 8),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 40, 38, 40, 14),
           });
    return d;
}

// Quick answer boxes are captionless bordered popups; their procedure moves them over the piano,
// so the template position does not matter. The buttons are wide enough for the longest label
// of every language the program speaks, and the boxes stay narrower than the main window.
DialogTemplate quickBox(int id, int cx, int cy) {
    // Callers add their buttons to the template this returns. The background has to be in the list
    // already by then, which is why it is added here and not by them.
    DialogTemplate d = placed(id, std::string(), 0, 0, cx, cy);
    d.hasCaption = false;
    useDialogFont(d);
    add(d, {grayRect(cx, cy)});
    return d;
}

// The box is 2 + 5 * 66 = 332 units wide. The buttons start at 1, 67, 133, 199 and 265 and touch
// each other, the last one ending at 331, which leaves a margin of one unit on either side.
DialogTemplate quickChords4() {
    const int width = 66;
    DialogTemplate d = quickBox(DLG_QUICK_CHORDS4, 2 + 5 * width, 23);
    // The ids are given one by one, so the order of the buttons does not depend on how the ids are
    // numbered.
    struct Button {
        int id;
        MarkedText text;
    };
    const Button buttons[5] = {{IDC_QUICK_DOMINANT7, ZULTRA_TR("QuickChords", "dom 7th")},
                               {IDC_QUICK_MAJOR7, ZULTRA_TR("QuickChords", "maj 7th")},
                               {IDC_QUICK_MINOR7, ZULTRA_TR("QuickChords", "min 7th")},
                               {IDC_QUICK_DIMINISHED7, ZULTRA_TR("QuickChords", "dim 7th")},
                               {IDC_QUICK_HALFDIM7, ZULTRA_TR("QuickChords", "half-dim 7th")}};
    for (int k = 0; k < 5; ++k) {
        add(d, {button(buttons[k].id, buttons[k].text, 1 + width * k, 2, width, 19)});
    }
    return d;
}

// Here the ids are counted from IDC_QUICK_MAJOR, so the ids for major, minor, diminished and
// augmented must be consecutive and in the order of the texts. The four buttons run from x 2 to 2
// + 4 * 56 = 226 in a box of 228.
DialogTemplate quickChords3() {
    DialogTemplate d = quickBox(DLG_QUICK_CHORDS3, 228, 23);
    const MarkedText texts[4] = {ZULTRA_TR("QuickChords", "major"),
                                 ZULTRA_TR("QuickChords", "minor"), ZULTRA_TR("QuickChords", "dim"),
                                 ZULTRA_TR("QuickChords", "aug")};
    for (int k = 0; k < 4; ++k) {
        add(d, {button(IDC_QUICK_MAJOR + k, texts[k], 2 + 56 * k, 2, 56, 19)});
    }
    return d;
}

// A grid of two rows and six columns with a button for each interval from 1 to 11 semitones;
// unison and octave have none. The box is 2 + 6 * 54 = 326 units wide.
DialogTemplate quickIntervals() {
    const int columnWidth = 54;
    DialogTemplate d = quickBox(DLG_QUICK_INTERVALS, 2 + 6 * columnWidth, 43);
    // Rows and columns count from 1, and span is the number of columns a button covers.
    struct Button {
        int semitones;
        MarkedText text;
        int row, column, span;
    };
    // Minor intervals stand above their major partners. The perfect fourth and fifth have none, so
    // the tritone fills the space under both with a span of 2. The entries are in order of
    // semitones, and so is the tab order.
    const Button buttons[11] = {
        {1, ZULTRA_TR("QuickIntervals", "min 2nd"), 1, 1, 1},
        {2, ZULTRA_TR("QuickIntervals", "maj 2nd"), 2, 1, 1},
        {3, ZULTRA_TR("QuickIntervals", "min 3rd"), 1, 2, 1},
        {4, ZULTRA_TR("QuickIntervals", "maj 3rd"), 2, 2, 1},
        {5, ZULTRA_TR("QuickIntervals", "perf 4th"), 1, 3, 1},
        {6, ZULTRA_TR("QuickIntervals", "tritone"), 2, 3, 2},
        {7, ZULTRA_TR("QuickIntervals", "perf 5th"), 1, 4, 1},
        {8, ZULTRA_TR("QuickIntervals", "min 6th"), 1, 5, 1},
        {9, ZULTRA_TR("QuickIntervals", "maj 6th"), 2, 5, 1},
        {10, ZULTRA_TR("QuickIntervals", "min 7th"), 1, 6, 1},
        {11, ZULTRA_TR("QuickIntervals", "maj 7th"), 2, 6, 1},
    };
    // The id is the first one plus semitones minus 1, so 1 semitone gets IDC_QUICK_INTERVAL_FIRST
    // itself and 11 gets + 10. The tritone, in row 2 and column 3, lands at x 1 + 54 * 2 = 109, y
    // 22 and is 108 wide, ending at 217 where column 4 ends.
    for (const Button& b : buttons) {
        add(d, {button(IDC_QUICK_INTERVAL_FIRST - 1 + b.semitones, b.text,
                       1 + columnWidth * (b.column - 1), b.row == 1 ? 2 : 22, columnWidth * b.span,
                       19)});
    }
    return d;
}

DialogTemplate sound() {
    DialogTemplate d = centred(DLG_SOUND, ZULTRA_TR("Dialogs", "Zultra - Sound"), 230, 196);
    useDialogFont(d);
    // Built as a named variable because its sorted flag has to be changed before the control is
    // copied into the template below.
    ControlTemplate list = dropDown(IDC_SOUND_LIST, 8, 18, 214, 12);
    list.sorted = false;  // in the order they were found: Debian's folders, then the user's
    add(d,
        {
            label(IDC_NONE, ZULTRA_TR("Dialogs", "SoundFont of the built-in synthesizer:"), 8, 6,
                  214, 8),
            list,
            label(IDC_SOUND_LICENCE, std::string(), 8, 34, 214, 8),
            button(IDC_SOUND_OTHER, ZULTRA_TR("Dialogs", "&Other File..."), 8, 46, 60, 14),
            // Two lines: the font's path goes under its name when both do not fit on one.
            label(IDC_SOUND_PLAYING, std::string(), 8, 64, 214, 16),
            label(IDC_SOUND_PENDING, std::string(), 8, 81, 214, 8),
            group(ZULTRA_TR("Dialogs", "Vary the instrument in each question of"), 6, 90, 218, 80),
        });
    // The array has no fixed size; the loop takes its length from std::size, so another entry adds
    // a box by itself. Its y would be 102 + 12 * 5 = 162, and its bottom at 172 would pass the
    // group's end at 170.
    const MarkedText drills[] = {
        ZULTRA_TR("Dialogs", "Melodic Intervals"), ZULTRA_TR("Dialogs", "Harmonic Intervals"),
        ZULTRA_TR("Dialogs", "Melody"), ZULTRA_TR("Dialogs", "Three-Note Chords"),
        ZULTRA_TR("Dialogs", "Four-Note Chords")};
    // One box per classic drill; settings/sound_dialog.cpp ties their number to the drill table.
    for (int drill = 0; drill < static_cast<int>(std::size(drills)); ++drill)
        add(d, {check(IDC_SOUND_VARY_FIRST + drill, drills[drill], 12, 102 + 12 * drill, 90, 10)});
    add(d, {label(IDC_NONE, ZULTRA_TR("Dialogs", "picked from:"), 110, 102, 100, 8)});
    // The index is the offset from IDC_SOUND_PROGRAM_FIRST, so reordering the names gives each box
    // a different meaning. The loop below has the number 6 written in and must be changed along
    // with this list.
    const MarkedText instruments[] = {
        ZULTRA_TR("Dialogs", "Piano"), ZULTRA_TR("Dialogs", "Strings"),
        ZULTRA_TR("Dialogs", "Flute"), ZULTRA_TR("Dialogs", "Guitar"),
        ZULTRA_TR("Dialogs", "Organ"), ZULTRA_TR("Dialogs", "Trumpet")};
    // Fills two columns row by row: the remainder of i / 2 picks the column, the quotient the row.
    // Guitar, i = 3, lands at x 110 + 56 = 166 and y 114 + 12 = 126.
    for (int i = 0; i < 6; ++i)
        add(d, {check(IDC_SOUND_PROGRAM_FIRST + i, instruments[i], 110 + 56 * (i % 2),
                      114 + 12 * (i / 2), 52, 10)});
    add(d, {
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 64, 176, 48, 15),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 118, 176, 48, 15),
           });
    return d;
}

// Each of the two offers is a group with an explanation and a box to tick, so the user can accept
// one without the other; OK and Cancel apply to the dialog as a whole.
DialogTemplate firstRun() {
    DialogTemplate d = centred(DLG_FIRST_RUN, ZULTRA_TR("Dialogs", "Zultra Setup"), 260, 180);
    useDialogFont(d);
    // The compiler joins adjacent string literals, so each explanation is a single text however it
    // is broken over lines. The labels have fixed heights, 32, 26 and 16 units, which a longer
    // wording must still fit.
    add(d,
        {
            icon(kProgramIcon, 8, 8),
            label(IDC_NONE,
                  ZULTRA_TR("Dialogs",
                            "This is the first time you run Zultra. Now that Zultra is installed "
                            "you should "
                            "let "
                            "the program perform the following actions:"),
                  36, 8, 216, 32),
            group(ZULTRA_TR("Dialogs", "Register Zultra Files"), 6, 44, 248, 58),
            label(IDC_NONE,
                  ZULTRA_TR("Dialogs",
                            "Registering Zultra files extensions is important if you want the "
                            "desktop to know what program it should run when a Zultra file is "
                            "double clicked in a file manager window."),
                  12, 56, 236, 26),
            check(IDC_FIRST_RUN_REGISTER, ZULTRA_TR("Dialogs", "Register Zultra files extensions"),
                  12, 86, 150, 10),
            group(ZULTRA_TR("Dialogs", "Create Applications Menu Folder"), 6, 106, 248, 44),
            label(IDC_NONE,
                  ZULTRA_TR("Dialogs",
                            "You should create a folder in the applications menu for Zultra and "
                            "other related "
                            "files."),
                  12, 118, 236, 16),
            check(IDC_FIRST_RUN_GROUP,
                  ZULTRA_TR("Dialogs", "Create a Zultra applications menu folder"), 12, 136, 150,
                  10),
            defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 70, 158, 50, 14),
            button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 140, 158, 50, 14),
        });
    return d;
}

// One box per interval size in two columns, the simple intervals left, the compound ones right.
DialogTemplate intervalChoice(int id, bool withDirection) {
    // Both interval drills use this layout with the same control ids. Only the dialog id tells the
    // two apart, so code that handles these controls must know which dialog it is serving.
    DialogTemplate d = centred(id, ZULTRA_TR("Dialogs", "Zultra - Intervals"), 250, 193);
    // The index is the interval's size in semitones, from 0 for the unison to 24 for the double
    // octave. The ids below are derived from the same index, so an entry can be reworded but not
    // moved.
    const MarkedText names[25] = {
        ZULTRA_TR("Dialogs", "Unison"),         ZULTRA_TR("Dialogs", "Minor 2nd"),
        ZULTRA_TR("Dialogs", "Major 2nd"),      ZULTRA_TR("Dialogs", "Minor 3rd"),
        ZULTRA_TR("Dialogs", "Major 3rd"),      ZULTRA_TR("Dialogs", "Perfect 4th"),
        ZULTRA_TR("Dialogs", "Tritone"),        ZULTRA_TR("Dialogs", "Perfect 5th"),
        ZULTRA_TR("Dialogs", "Minor 6th"),      ZULTRA_TR("Dialogs", "Major 6th"),
        ZULTRA_TR("Dialogs", "Minor 7th"),      ZULTRA_TR("Dialogs", "Major 7th"),
        ZULTRA_TR("Dialogs", "Octave"),         ZULTRA_TR("Dialogs", "Minor 9th"),
        ZULTRA_TR("Dialogs", "Major 9th"),      ZULTRA_TR("Dialogs", "Minor 10th"),
        ZULTRA_TR("Dialogs", "Major 10th"),     ZULTRA_TR("Dialogs", "Perfect 11th"),
        ZULTRA_TR("Dialogs", "Augmented 11th"), ZULTRA_TR("Dialogs", "Perfect 12th"),
        ZULTRA_TR("Dialogs", "Minor 13th"),     ZULTRA_TR("Dialogs", "Major 13th"),
        ZULTRA_TR("Dialogs", "Minor 14th"),     ZULTRA_TR("Dialogs", "Major 14th"),
        ZULTRA_TR("Dialogs", "Double Octave"),
    };
    add(d, {group(ZULTRA_TR("Dialogs", "Intervals"), 4, 4, 170, 158)});
    // Sizes 0 to 12 fill the left column and 13 to 24 the right one, which starts again at the
    // top. The octave, 12, stands at x 10, y 15 + 11 * 12 = 147; the minor ninth, 13, at x 90, y
    // 15. The lowest box ends at 157, inside the group's 162.
    for (int size = 0; size <= 24; ++size) {
        const bool compound = size > 12;
        const int row = compound ? size - 13 : size;
        add(d, {check(IDC_CHOICE_SIZE_FIRST + size, names[size], compound ? 90 : 10, 15 + 11 * row,
                      compound ? 80 : 76, 10)});
    }
    const int buttonsX = 188;
    // Only the melodic dialog asks for a direction, since the notes of a harmonic interval sound
    // together. In the other one the space stays empty and the remaining controls keep their
    // places, and the three direction ids do not exist there.
    if (withDirection) {
        add(d,
            {
                group(ZULTRA_TR("Dialogs", "Direction"), 180, 4, 66, 52),
                radio(IDC_CHOICE_ASCENDING, ZULTRA_TR("Dialogs", "Ascending"), 186, 16, 56, 10,
                      true),
                radio(IDC_CHOICE_DESCENDING, ZULTRA_TR("Dialogs", "Descending"), 186, 28, 56, 10),
                radio(IDC_CHOICE_BOTH, ZULTRA_TR("Dialogs", "Both"), 186, 40, 56, 10),
            });
    }
    // Added after the optional group, so OK and Cancel follow the direction buttons in the tab
    // order, and the two practice choices come last.
    add(d, {
               defButton(IDC_CHOICE_OK, ZULTRA_TR("Dialogs", "OK"), buttonsX, 126, 50, 14),
               button(IDC_CHOICE_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), buttonsX, 144, 50, 14),
               check(IDC_CHOICE_WEAK, ZULTRA_TR("Dialogs", "Ask My Weak Items More Often"), 10, 167,
                     150, 10),
               // The interval drills' settings dialogs have no room: their other practice
               // choices are here.
               check(IDC_CHOICE_FEEDBACK, ZULTRA_TR("Dialogs", "Feedback in the window"), 10, 178,
                     150, 10),
           });
    d.cancelId = IDC_CHOICE_CANCEL;
    return d;
}

// The practice history.
DialogTemplate historySettings() {
    // The file label starts empty and is 16 units high, room for two lines, so that a long path
    // can wrap.
    DialogTemplate d =
        centred(DLG_HISTORY_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Practice History"), 240, 92);
    add(d, {
               check(IDC_HISTORY_KEEP,
                     ZULTRA_TR("Dialogs", "&Keep every answer in the practice history"), 8, 8, 224,
                     10),
               label(IDC_NONE, ZULTRA_TR("Dialogs", "The history is kept in:"), 8, 24, 224, 8),
               label(IDC_HISTORY_FILE, std::string(), 8, 34, 224, 16),
               button(IDC_HISTORY_DELETE, ZULTRA_TR("Dialogs", "&Delete the history..."), 8, 54, 90,
                      14),
               defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 126, 72, 50, 14),
               button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 182, 72, 50, 14),
           });
    return d;
}

// Settings > Staff.
DialogTemplate staffSettings() {
    // Clef and size are two separate sets of radio buttons, each begun by a groupStart. The
    // letters marked with & are all different in English (C, D, T, B, G, S, M, L); a new shortcut
    // should not reuse one of them.
    DialogTemplate d =
        centred(DLG_STAFF_SETTINGS, ZULTRA_TR("Dialogs", "Zultra - Staff"), 250, 132);
    add(d,
        {
            check(IDC_STAFF_SHOW_CLASSIC,
                  ZULTRA_TR("Dialogs", "Show the staff in the &classic drills"), 8, 8, 234, 10),
            check(IDC_STAFF_SHOW_FILES,
                  ZULTRA_TR("Dialogs", "Show the staff in the &drills of files"), 8, 22, 234, 10),
            check(IDC_STAFF_SHOW_QUESTION, ZULTRA_TR("Dialogs", "Show the question on the staff"),
                  8, 36, 234, 10),
            group(ZULTRA_TR("Dialogs", "Clef"), 8, 52, 113, 54),
            radio(IDC_STAFF_TREBLE, ZULTRA_TR("Dialogs", "&Treble"), 14, 63, 101, 12, true),
            radio(IDC_STAFF_BASS, ZULTRA_TR("Dialogs", "&Bass"), 14, 76, 101, 12),
            radio(IDC_STAFF_GRAND, ZULTRA_TR("Dialogs", "&Grand staff"), 14, 89, 101, 12),
            group(ZULTRA_TR("Dialogs", "Size"), 129, 52, 113, 54),
            radio(IDC_STAFF_SMALL, ZULTRA_TR("Dialogs", "&Small"), 135, 63, 101, 12, true),
            radio(IDC_STAFF_MEDIUM, ZULTRA_TR("Dialogs", "&Medium"), 135, 76, 101, 12),
            radio(IDC_STAFF_LARGE, ZULTRA_TR("Dialogs", "&Large"), 135, 89, 101, 12),
            defButton(IDC_OK, ZULTRA_TR("Dialogs", "OK"), 136, 112, 50, 14),
            button(IDC_CANCEL, ZULTRA_TR("Dialogs", "Cancel"), 192, 112, 50, 14),
        });
    return d;
}

// Builds on the first call and again on the first call after a language change, so no start-up
// step is needed. Nothing locks the rebuilding, so calls must not overlap from several threads. A
// new dialog exists for the program only once its function is in the list below.
const std::map<int, DialogTemplate>& templates() {
    // Made again in the user's language when it changes. Each template keeps its place in the
    // map, so that a dialog open meanwhile still reads a whole template.
    static std::map<int, DialogTemplate> all;
    // Starts one past the current generation so that the two differ on the first call and the map
    // gets filled. The value is unsigned, so even the addition at its maximum is well defined.
    static unsigned madeFor = platform::translationGeneration() + 1;
    if (madeFor != platform::translationGeneration()) {
        // Recorded before the building starts: if the generation moved on during it, the next call
        // would see the difference and build once more.
        madeFor = platform::translationGeneration();
        // The loop variable is a copy on purpose. The elements of an initializer list are const,
        // and only a copy can be moved into the map.
        for (DialogTemplate d : {midiPatch(),
                                 about(),
                                 chords3Settings(),
                                 chords4Settings(),
                                 harmonicSettings(),
                                 melodicSettings(),
                                 midiPorts(),
                                 melodySettings(),
                                 resetScore(),
                                 scoreWindow(),
                                 midiChannel(),
                                 saveChanges(),
                                 formula(),
                                 copyScore(),
                                 printing(),
                                 scoreLogQuestion(),
                                 resetWarning(),
                                 timedResult(),
                                 quickChords4(),
                                 quickChords3(),
                                 quickIntervals(),
                                 firstRun(),
                                 historySettings(),
                                 staffSettings(),
                                 intervalChoice(DLG_MELODIC_INTERVAL_CHOICE, true),
                                 intervalChoice(DLG_HARMONIC_INTERVAL_CHOICE, false),
                                 sound()}) {
            // Read out first, so that the key does not depend on an object that is being moved
            // from.
            const int id = d.id;
            // Assigning to an existing key replaces the contents but not the map's node, so
            // references from dialogTemplate stay valid and show the new language. Pointers to a
            // control or a string inside the old template do not survive. Two templates with the
            // same id would silently leave only the later one.
            all[id] = std::move(d);
        }
    }
    return all;
}

}  // namespace

// Lets a caller ask about an id without the abort that dialogTemplate ends in. Like that function,
// it may trigger the building of all templates.
bool hasDialogTemplate(int id) {
    return templates().count(id) != 0;
}

// The reference points into the static map and stays valid until the program ends, but its
// contents can change after a language change, at the next call of either lookup function. Copy
// the template if it has to stay as it was.
const platform::DialogTemplate& dialogTemplate(int id) {
    auto it = templates().find(id);
    // An unknown id is treated as a programming error, not as something to recover from: the
    // message names the id and the program stops. Check with hasDialogTemplate first when the id
    // may be missing.
    if (it == templates().end()) {
        std::fprintf(stderr, "resources: no dialog template %d\n", id);
        std::abort();
    }
    return it->second;
}

}  // namespace resources
