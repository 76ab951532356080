// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/types.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using namespace resources;

// ---- string table ---------------------------------------------------------------------------

TEST(StringTable, IdsAreUniqueAndSorted) {
    const auto& table = stringTable();
    ASSERT_FALSE(table.empty());
    // One strict comparison with the entry before proves both order and uniqueness: with 5, 7, 7
    // the second 7 fails. The loop starts at 1 because the first entry has nothing before it.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1].first, table[i].first) << "after id " << table[i - 1].first;
    }
    // An empty text could not be told from a missing id, for which `loadString` also gives an
    // empty text.
    for (const auto& entry : table)
        EXPECT_FALSE(entry.second.empty()) << entry.first;
}

// The texts are pinned to the character, including tabs, line ends, leading or trailing blanks and
// the printf places, whose number and type have to agree with the values passed to them. Whoever
// changes one of these texts in the table must change it here too.
TEST(StringTable, SampleTextsAreExact) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {0, "ZULPIANO"},
        {3, "Volume"},
        {13, "Out Port: %s"},
        {15, "%s: %s"},
        {22, "MIDI Out Device"},
        {23, "MIDI In Device"},
        {29, " >>"},
        {30, "<< "},
        {31, "uc"},
        {34, "Major Fundamental"},
        {42, "Diminished Second"},
        {47, "Zultra needs a timer, close one or more aplications and retry."},
        {48, "Major Seventh Fundamental"},
        {63, "Half-Diminished Third"},
        {69, "\t%s"},
        {75, "\t%i"},
        {76, "\t%i%%"},
        {78, "\t%02i:%02i:%02i"},
        {87, "\t%s\t%s\t%s\t%s\t%s\t%s\r\n"},
        {96, "UNTITLED"},
        {100, "%s was created with another version of Zultra, unable to read it."},
        {106, "Save changes to %s setup file?"},
        {116,
         "Not enough memory to create MIDI In ports list, MIDI Thru option will not be "
         "available."},
        {131, "Repeat Value"},
        {144, "MELODIC"},
        {148, "CHORDS4"},
        {165, "TIME"},
        {177, "ZULTRAS"},
        {179, "Zultra Score Log - "},
        {183, " "},
        {186, "%02i-%02i-%02i %02i:%02i"},
        {196, "%s Score Log, %s, page %i"},
        {209, "Wrong chord, retry?"},
        {218, "Half-diminished 7th. chord"},
        {220, "Screen resolution is too low"},
        {225, "[CreateGroup(Zultra)]"},
        {230, "Unable to add the readme file to the applications menu folder."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadString(c.id), c.text) << "string " << c.id;
}

// Ranges that code walks by arithmetic (topic + offset, button - first id) must have no holes.
TEST(StringTable, RangesUsedByArithmeticAreComplete) {
    // Both ends belong to the range: {5, 9} asks for the five ids 5, 6, 7, 8 and 9. Code that adds
    // an offset to the first id would show an empty text at a hole, without any error.
    const std::pair<int, int> ranges[] = {{5, 9},     {34, 42},   {48, 63},  {70, 74},
                                          {144, 148}, {160, 165}, {210, 218}};
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id)
            EXPECT_FALSE(loadString(id).empty()) << id;
    }
}

TEST(StringTable, MissingIdsGiveEmptyText) {
    // The ids cover the ways to miss: -1 is below the table, 77, 91, 107 and 182 are gaps between
    // used ids, and 231 and 100000 lie past the used ones sampled above. A number in a gap that is
    // given a text must leave this list.
    for (int id : {-1, 77, 91, 107, 182, 231, 100000})
        EXPECT_EQ(loadString(id), "") << id;
}

TEST(StringTable, NamedIdsExist) {
    // The compiler only proves that the names exist; this proves that the number behind each has a
    // text in the table.
    const int named[] = {
        IDS_PIANO_CLASS, IDS_SCORE_CLASS,          IDS_HELP_FILE,       IDS_INT_FMT,
        IDS_UNTITLED,    IDS_MIDI_OUT_INIT_FAILED, IDS_NO_MIDI_IN,      IDS_SCORE_LOG_EXT,
        IDS_LOG_MENU,    IDS_WRONG_NOTE,           IDS_SCREEN_TOO_LOW,  IDS_DEFAULTS_FILE,
        IDS_KEY_QUICK,   IDS_ERROR_CREATING,       IDS_PRINT_TITLE_FMT, IDS_ADD_README_FAILED};
    for (int id : named)
        EXPECT_FALSE(loadString(id).empty()) << id;
}

// ---- main menu ------------------------------------------------------------------------------

struct ExpectedItem {
    int id;  // 0: separator
    const char* text;
    bool grayed;
};

// Compares one popup with its expected rows, in order. The size is asserted first because the loop
// indexes both lists together; a failed assertion leaves this helper only, so the caller goes on
// to the next popup.
void expectPopup(const platform::MenuItemTemplate& popup, const char* title,
                 const std::vector<ExpectedItem>& items) {
    EXPECT_EQ(popup.text, title);
    ASSERT_EQ(popup.items.size(), items.size()) << title;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& got = popup.items[i];
        SCOPED_TRACE(std::string(title) + " item " + std::to_string(i));
        // Id 0 in the expected row stands for a separator, and the row is then checked like any
        // other: the item must be flagged as a separator and have id 0, no text and no graying.
        EXPECT_EQ(got.separator, items[i].id == 0);
        EXPECT_EQ(got.id, items[i].id);
        EXPECT_EQ(got.text, items[i].text);
        EXPECT_EQ(got.grayed, items[i].grayed);
        // The fixed menu is one level deep; submenus come only with the drills.
        EXPECT_TRUE(got.items.empty());
    }
}

// Counts on no drill provider being set: a Drills popup would make six popups, take place 4 and
// move Help to place 5. Rows marked true are those grayed in the template itself, before the
// program has enabled anything.
TEST(MainMenu, MatchesTheMenuTable) {
    const auto& m = menu(kMainMenu);
    EXPECT_EQ(m.id, 501);
    ASSERT_EQ(m.popups.size(), 5u);
    expectPopup(m.popups[0], "&File",
                {{19, "&Open Setup...", false},
                 {20, "&Save Setup", false},
                 {21, "Save Setup &As...", false},
                 {0, "", false},
                 {23, "Open &Default Setup", false},
                 {22, "Save Setup as De&fault", false},
                 {0, "", false},
                 {27, "Open Score &Log...", false},
                 {33, "&Update Score Log...", true},
                 {29, "&Close Score Log", true},
                 {30, "&Print Score Log...", true},
                 {0, "", false},
                 {62, "Export Practice &History...", false},
                 {0, "", false},
                 {16, "E&xit", false}});
    expectPopup(m.popups[1], "&Edit",
                {{24, "&Copy Score...", false}, {32, "Copy Score &Log", true}});
    expectPopup(m.popups[2], "&Settings",
                {{11, "&Melodic Intervals...", false},
                 {12, "&Harmonic Intervals...", false},
                 {13, "M&elody...", false},
                 {14, "&Three-Note Chords...", false},
                 {15, "&Four-Note Chords...", false},
                 {0, "", false},
                 {40, "Show Computer &Key Names", false},
                 {70, "Show &Note Names (C D E)", false},
                 {71, "Show Note Names (&Do Ré Mi)", false},
                 {50, "&Sound...", false},
                 {80, "St&aff...", false},
                 {90, "Audio &Input...", false},
                 {0, "", false},
                 {63, "&Practice History...", false},
                 {110, "&Class Folder...", false},
                 {101, "Daily &Goal...", false}});
    expectPopup(m.popups[3], "S&core",
                {{25, "&Formula...", false},
                 {26, "&Reset...", false},
                 {0, "", false},
                 {60, "&Progress...", false},
                 {61, "&Compare...", false},
                 {111, "P&ublish to Class Folder...", false},
                 {112, "Export &Gradebook...", false},
                 {0, "", false},
                 {64, "&Live Scores Page", true}});
    expectPopup(m.popups[4], "&Help",
                {{18, "&Contents", false}, {0, "", false}, {17, "&About Zultra...", false}});
}

// A screen reader names an item by its text without the mnemonic marks, which it can only do
// for one mark: a second "&" would be read out.
TEST(MainMenu, EachItemHasOneMnemonicAtMost) {
    // Popup titles are collected along with their items, as both carry a mnemonic and are read out
    // alike.
    std::vector<const platform::MenuItemTemplate*> all;
    for (const auto& popup : menu(kMainMenu).popups) {
        all.push_back(&popup);
        for (const auto& item : popup.items)
            all.push_back(&item);
    }
    for (const auto* item : all) {
        if (item->separator)
            continue;
        // Counts the character itself, so a doubled "&&" counts as two and fails as well.
        EXPECT_LE(std::count(item->text.begin(), item->text.end(), '&'), 1) << item->text;
    }
}

TEST(MainMenu, CommandIdsAreUnique) {
    // `insert` reports in `second` whether the id was new, so a repeat fails at the item that
    // brings it. Separators are skipped because they share id 0.
    std::set<int> ids;
    for (const auto& popup : menu(kMainMenu).popups) {
        for (const auto& item : popup.items) {
            if (item.separator)
                continue;
            EXPECT_TRUE(ids.insert(item.id).second) << item.id;
        }
    }
    EXPECT_EQ(ids.count(IDM_LOG), 0u) << "the &Log! command is inserted only while a log is open";
}

// ---- dialog templates -----------------------------------------------------------------------

const int kAllDialogs[] = {200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300,
                           1400, 1500, 1600, 1700, 1900, 2000, 2100, 2200, 2300, 2400, 2500};

// Gives the first control with this id, as a pointer into the template's own list, or null when
// there is none. Callers have to check for null before they look at a control that may be missing,
// and the pointer is good only as long as the template is.
const ControlTemplate* findControl(const DialogTemplate& d, int id) {
    for (const auto& c : d.controls) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// The rules that hold for each fixed dialog in the list, including the settings dialogs that the
// overlap test leaves out.
TEST(DialogTemplates, ControlIdsAreUniqueAndControlsLieInside) {
    for (int id : kAllDialogs) {
        ASSERT_TRUE(hasDialogTemplate(id)) << id;
        const DialogTemplate& d = dialogTemplate(id);
        SCOPED_TRACE("dialog " + std::to_string(id));
        EXPECT_EQ(d.id, id);
        EXPECT_GT(d.cx, 0);
        EXPECT_GT(d.cy, 0);
        EXPECT_FALSE(d.controls.empty());
        std::set<int> ids;
        int defaults = 0;
        for (const auto& c : d.controls) {
            SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + c.text + "\"");
            // Labels and frames that no code addresses may share IDC_NONE; any other id must
            // single out one control, or a lookup would find only the first.
            if (c.id != IDC_NONE) {
                EXPECT_TRUE(ids.insert(c.id).second);
            }
            EXPECT_GT(c.cx, 0);
            EXPECT_GT(c.cy, 0);
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            // A control may reach the edge exactly: in the MIDI channel dialog the eighth button
            // starts at 161 and is 23 wide, which gives 184, the width of the dialog.
            EXPECT_LE(c.x + c.cx, d.cx);
            EXPECT_LE(c.y + c.cy, d.cy);
            // Enter presses the default button, so a second one would leave unclear which is
            // meant. A dialog may also have none.
            if (c.kind == ControlKind::DefPushButton)
                ++defaults;
            // An icon's text is the number of its image in decimal. A text that does not start
            // with a number makes `stoi` throw, which fails the test too.
            if (c.kind == ControlKind::Icon) {
                EXPECT_TRUE(hasImage(std::stoi(c.text)));
            }
        }
        EXPECT_LE(defaults, 1);
    }
    // A number in the gap between 1700 and 1900 must be reported as missing.
    EXPECT_FALSE(hasDialogTemplate(1800));
}

// Strict comparisons let neighbours share an edge: the upper row of channel buttons ends at 2 + 14
// = 16, where the lower row begins, and 16 < 16 is false.
bool overlap(const ControlTemplate& a, const ControlTemplate& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// Group boxes and gray rectangles stand behind other controls by design; everything else must
// have its own space. The settings dialogs are left out: they keep their long-standing
// coordinates, where some neighbours touch.
TEST(DialogTemplates, ControlsDoNotOverlap) {
    // The dialogs listed above less 400, 500, 600, 700 and 900, the five settings dialogs. A new
    // dialog belongs in both lists.
    const int laidOut[] = {200,  300,  800,  1000, 1100, 1200, 1300, 1400, 1500,
                           1600, 1700, 1900, 2000, 2100, 2200, 2300, 2400, 2500};
    for (int id : laidOut) {
        const DialogTemplate& d = dialogTemplate(id);
        std::vector<const ControlTemplate*> solid;
        for (const auto& c : d.controls) {
            if (c.kind != ControlKind::GroupBox && c.kind != ControlKind::GrayRect)
                solid.push_back(&c);
        }
        for (std::size_t i = 0; i < solid.size(); ++i) {
            // Starting after `i` compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < solid.size(); ++j) {
                EXPECT_FALSE(overlap(*solid[i], *solid[j]))
                    << "dialog " << id << ": \"" << solid[i]->text << "\" and \"" << solid[j]->text
                    << "\"";
            }
        }
    }
}

// Every id a dialog procedure talks to, with its kind.
TEST(DialogTemplates, ProceduresFindTheirControls) {
    struct Need {
        int dialog;
        std::vector<int> ids;
        ControlKind kind;
    };
    // Both ends are included: range(94, 98) gives five ids.
    auto range = [](int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    };
    // The ids are plain numbers rather than the named constants, so renumbering a control fails
    // here even when constant and template change together. A control's number does not always
    // tell its dialog: 2101 to 2111 sit in dialog 2300, while dialog 2100 has 2113 to 2117.
    const std::vector<Need> needs = {
        {200, {213}, ControlKind::Edit},
        {200, {214}, ControlKind::CheckBox},
        {200, {215}, ControlKind::StaticText},
        {200, {1}, ControlKind::DefPushButton},
        {200, {2}, ControlKind::PushButton},
        {300, {1}, ControlKind::DefPushButton},
        {800, {801, 803}, ControlKind::DropDownList},
        {1200, range(1201, 1216), ControlKind::PushButton},
        {2000, {2002}, ControlKind::StaticText},
        {2000, {1}, ControlKind::DefPushButton},
        {1900, {1}, ControlKind::DefPushButton},
        {1900, {2}, ControlKind::PushButton},
        {1000, range(94, 98), ControlKind::CheckBox},
        {1000, {99}, ControlKind::DefPushButton},
        {1000, {100, 1001}, ControlKind::PushButton},
        {1100, range(74, 93), ControlKind::StaticText},
        {1100, range(1101, 1110), ControlKind::StaticText},
        {1300, {1302}, ControlKind::StaticText},
        {1300, {1}, ControlKind::DefPushButton},
        {1300, {1304, 2}, ControlKind::PushButton},
        {1400, {1401, 1402, 1405, 1406}, ControlKind::RadioButton},
        {1400, {1403, 1404}, ControlKind::Edit},
        {1400, {2, 1407}, ControlKind::PushButton},
        {1500, range(1501, 1505), ControlKind::CheckBox},
        {1500, range(1508, 1513), ControlKind::CheckBox},
        {1500, {1506, 1507}, ControlKind::RadioButton},
        {1600, {1601}, ControlKind::StaticText},
        {1600, {2}, ControlKind::DefPushButton},
        {1700, {6}, ControlKind::DefPushButton},
        {1700, {7}, ControlKind::PushButton},
        {2100, range(2113, 2117), ControlKind::PushButton},
        {2200, range(2201, 2204), ControlKind::PushButton},
        {2300, range(2101, 2111), ControlKind::PushButton},
        {2400, {2401, 2402}, ControlKind::CheckBox},
        {700, range(9, 12), ControlKind::RadioButton},
        {700, {13, 202, 701}, ControlKind::CheckBox},
        {700, {14, 205}, ControlKind::Edit},
        {700, {220}, ControlKind::StaticText},
        {700, {15}, ControlKind::DefPushButton},
        {700, {16}, ControlKind::PushButton},
        {600, range(17, 20), ControlKind::RadioButton},
        {600, {21, 203, 601}, ControlKind::CheckBox},
        {600, {22, 204}, ControlKind::Edit},
        {600, {219}, ControlKind::StaticText},
        {600, {23}, ControlKind::DefPushButton},
        {900, range(25, 34), ControlKind::RadioButton},
        {900, {35, 206}, ControlKind::CheckBox},
        {900, {36, 207}, ControlKind::Edit},
        {900, {221}, ControlKind::StaticText},
        {900, {37}, ControlKind::DefPushButton},
        {400, {39, 40, 41, 42, 43, 44, 401, 402, 403, 46, 47, 208, 404}, ControlKind::CheckBox},
        {400, {48, 209}, ControlKind::Edit},
        {400, {212}, ControlKind::StaticText},
        {400, {49}, ControlKind::DefPushButton},
        {500, range(51, 68), ControlKind::CheckBox},
        {500, {210, 501}, ControlKind::CheckBox},
        {500, {69, 211}, ControlKind::Edit},
        {500, {216}, ControlKind::StaticText},
        {500, {70}, ControlKind::DefPushButton},
        {500, {71}, ControlKind::PushButton},
    };
    for (const Need& need : needs) {
        const DialogTemplate& d = dialogTemplate(need.dialog);
        for (int id : need.ids) {
            const ControlTemplate* c = findControl(d, id);
            // A missing control ends the test here, before the pointer is used; a control of the
            // wrong kind is only recorded, and the loop goes on to the next.
            ASSERT_NE(c, nullptr) << "dialog " << need.dialog << " lacks " << id;
            EXPECT_EQ(c->kind, need.kind) << "dialog " << need.dialog << " control " << id;
        }
    }
}

TEST(DialogTemplates, RadioGroupsStartWhereTheProceduresExpect) {
    // A radio button marked as a group start opens a group that lasts until the next mark. Dialog
    // 900 has the radio buttons 25 to 34 and starts at 25, 27 and 29, which makes the groups 25 to
    // 26, 27 to 28 and 29 to 34. A lost mark would join two independent choices into one.
    const std::pair<int, std::vector<int>> groups[] = {
        {700, {9}}, {600, {17}}, {900, {25, 27, 29}}, {1400, {1401, 1405}}, {1500, {1506}}};
    for (const auto& [dialog, starts] : groups) {
        const DialogTemplate& d = dialogTemplate(dialog);
        std::vector<int> got;
        for (const auto& c : d.controls) {
            if (c.kind == ControlKind::RadioButton && c.groupStart)
                got.push_back(c.id);
        }
        // `got` keeps the order of the template, so the right starts in another order fail as
        // well.
        EXPECT_EQ(got, starts) << "dialog " << dialog;
    }
}

// Pins sizes, places and styles of chosen controls as exact numbers. A layout change that still
// passes the general tests for bounds and overlap will fail here, and the numbers then have to be
// changed on purpose.
TEST(DialogTemplates, FixedGeometryIsKept) {
    const DialogTemplate& melodic = dialogTemplate(DLG_MELODIC_SETTINGS);
    EXPECT_EQ(melodic.caption, "Zultra - Melodic Intervals Settings");
    EXPECT_EQ(melodic.cx, 213);
    EXPECT_EQ(melodic.cy, 97);
    const ControlTemplate* testDuration = findControl(melodic, IDC_MEL_TEST_DURATION);
    ASSERT_NE(testDuration, nullptr);
    EXPECT_EQ(testDuration->x, 184);
    EXPECT_EQ(testDuration->y, 29);
    EXPECT_EQ(testDuration->cx, 18);
    EXPECT_EQ(testDuration->cy, 12);
    // The style is a set of bits, so one flag is picked out with &. The two edit fields of this
    // dialog differ in it: this one scrolls sideways, the other does not.
    EXPECT_TRUE(testDuration->style & platform::ES_AUTOHSCROLL);
    EXPECT_FALSE(findControl(melodic, IDC_MEL_DURATION)->style & platform::ES_AUTOHSCROLL);
    EXPECT_FALSE(melodic.hasSystemMenu);
    EXPECT_EQ(findControl(melodic, 11)->text, "1½ Octave");

    const DialogTemplate& channel = dialogTemplate(DLG_MIDI_CHANNEL);
    EXPECT_EQ(channel.cx, 184);
    EXPECT_EQ(channel.cy, 30);
    EXPECT_EQ(channel.x, 14);
    EXPECT_EQ(channel.y, 105);
    EXPECT_TRUE(channel.hasSystemMenu);
    // Sixteen buttons in two rows of eight, numbered from 1 while k counts from 0. For k = 10 the
    // text is "11", the column is 10 % 8 = 2, so x is 46, and the row is the lower one at y 16.
    // That row ends at 16 + 14 = 30, the height of the dialog.
    for (int k = 0; k < 16; ++k) {
        const ControlTemplate* b = findControl(channel, IDC_CHANNEL_FIRST + k);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text, std::to_string(k + 1));
        EXPECT_EQ(b->x, 23 * (k % 8));
        EXPECT_EQ(b->y, k < 8 ? 2 : 16);
        EXPECT_EQ(b->cx, 23);
        EXPECT_EQ(b->cy, 14);
    }

    const DialogTemplate& score = dialogTemplate(DLG_SCORE);
    EXPECT_EQ(score.cx, 276);
    EXPECT_EQ(score.cy, 51);
    const ControlTemplate* harmonicNotes = findControl(score, IDC_SCORE_HARMONIC_NOTES);
    ASSERT_NE(harmonicNotes, nullptr);
    EXPECT_EQ(harmonicNotes->x, 212);
    EXPECT_EQ(harmonicNotes->y, 17);
    // Here the whole style value is compared, so any further flag on this control would fail,
    // unlike the bit tests above.
    EXPECT_EQ(harmonicNotes->style, platform::SS_RIGHT);
    const ControlTemplate* chords4Time = findControl(score, IDC_SCORE_CHORDS4_TIME);
    ASSERT_NE(chords4Time, nullptr);
    EXPECT_EQ(chords4Time->x, 243);
    EXPECT_EQ(chords4Time->y, 41);
    // The column ends at 243 + 31 = 274, two units inside the dialog's width of 276.
    EXPECT_EQ(chords4Time->cx, 31);

    const DialogTemplate& ports = dialogTemplate(DLG_MIDI_PORTS);
    EXPECT_EQ(ports.caption, "Zultra - MIDI Ports");
    EXPECT_EQ(ports.fontPoints, 8);
    EXPECT_EQ(ports.fontName, "MS Sans Serif");
    // Both port lists are flagged as sorted in the template, so code that fills them cannot assume
    // that a row's place is the order in which it was added.
    EXPECT_TRUE(findControl(ports, IDC_MIDI_OUT_LIST)->sorted);
    EXPECT_TRUE(findControl(ports, IDC_MIDI_IN_LIST)->sorted);

    const DialogTemplate& about = dialogTemplate(DLG_ABOUT);
    EXPECT_FALSE(about.hasCaption);
    EXPECT_TRUE(about.border);
}

// The practice options' dialog and controls: laid out like the others, and where the
// procedures look for them.
TEST(DialogTemplates, PracticeOptionControls) {
    // Both choice dialogs go through the same checks; the one difference, the direction buttons,
    // is settled near the end of the loop.
    for (int id : {DLG_MELODIC_INTERVAL_CHOICE, DLG_HARMONIC_INTERVAL_CHOICE}) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const DialogTemplate& d = dialogTemplate(id);
        std::set<int> ids;
        std::vector<const ControlTemplate*> solid;
        for (const auto& c : d.controls) {
            if (c.id != IDC_NONE) {
                EXPECT_TRUE(ids.insert(c.id).second) << c.id;
            }
            EXPECT_LE(c.x + c.cx, d.cx) << c.text;
            EXPECT_LE(c.y + c.cy, d.cy) << c.text;
            // Only group boxes are excused here, so a gray rectangle behind the controls of these
            // dialogs would be reported as an overlap.
            if (c.kind != ControlKind::GroupBox)
                solid.push_back(&c);
        }
        for (std::size_t i = 0; i < solid.size(); ++i)
            for (std::size_t j = i + 1; j < solid.size(); ++j)
                EXPECT_FALSE(overlap(*solid[i], *solid[j]))
                    << solid[i]->text << " / " << solid[j]->text;
        // The interval sizes have consecutive ids from FIRST to LAST, each a check box, so code
        // can step from size to id by adding. The texts of the two ends fix the direction of the
        // count.
        for (int size = IDC_CHOICE_SIZE_FIRST; size <= IDC_CHOICE_SIZE_LAST; ++size) {
            ASSERT_NE(findControl(d, size), nullptr) << size;
            EXPECT_EQ(findControl(d, size)->kind, ControlKind::CheckBox);
        }
        EXPECT_EQ(findControl(d, IDC_CHOICE_SIZE_FIRST)->text, "Unison");
        EXPECT_EQ(findControl(d, IDC_CHOICE_SIZE_LAST)->text, "Double Octave");
        EXPECT_EQ(findControl(d, IDC_CHOICE_OK)->kind, ControlKind::DefPushButton);
        EXPECT_EQ(findControl(d, IDC_CHOICE_CANCEL)->kind, ControlKind::PushButton);
        ASSERT_NE(findControl(d, IDC_CHOICE_WEAK), nullptr);
        EXPECT_EQ(findControl(d, IDC_CHOICE_WEAK)->kind, ControlKind::CheckBox);
        // The direction applies to notes played one after the other. The comparison therefore
        // works both ways: the three radio buttons must be present in the melodic dialog and
        // absent from the harmonic one.
        const bool melodic = id == DLG_MELODIC_INTERVAL_CHOICE;
        for (int radio = IDC_CHOICE_BOTH; radio <= IDC_CHOICE_DESCENDING; ++radio) {
            EXPECT_EQ(findControl(d, radio) != nullptr, melodic) << radio;
        }
    }
    // Each settings dialog's new controls, clear of the long-standing ones.
    const std::pair<int, std::vector<int>> added[] = {
        {DLG_MELODIC_SETTINGS, {IDC_PLAY_ANSWER_FIRST, IDC_MEL_INTERVALS}},
        {DLG_HARMONIC_SETTINGS, {IDC_PLAY_ANSWER_FIRST + 1, IDC_HAR_INTERVALS}},
        {DLG_MELODY_SETTINGS, {IDC_PLAY_ANSWER_FIRST + 2}},
        {DLG_CHORDS3_SETTINGS, {IDC_PLAY_ANSWER_FIRST + 3}},
        {DLG_CHORDS4_SETTINGS, {IDC_PLAY_ANSWER_FIRST + 4}},
    };
    // The ids from IDC_PLAY_ANSWER_FIRST follow the drills in the order melodic, harmonic, melody,
    // three-note chords, four-note chords, so the four-note dialog has the first id plus 4.
    for (const auto& [dialog, ids] : added) {
        const DialogTemplate& d = dialogTemplate(dialog);
        for (int id : ids) {
            const ControlTemplate* c = findControl(d, id);
            ASSERT_NE(c, nullptr) << dialog << " lacks " << id;
            // The expected kind is read off the number: ids from IDC_PLAY_ANSWER_FIRST up are
            // check boxes and lower ones are push buttons. This holds as long as the two interval
            // buttons are numbered below that id; a control added to the list has to fit the rule
            // or bring its own kind.
            EXPECT_EQ(c->kind, id >= IDC_PLAY_ANSWER_FIRST ? ControlKind::CheckBox
                                                           : ControlKind::PushButton);
            for (const auto& other : d.controls) {
                // Only the added control is held against the others, not the others against each
                // other, because older neighbours in these dialogs may touch. The address
                // comparison keeps it from being matched with itself.
                if (&other != c && other.kind != ControlKind::GroupBox) {
                    EXPECT_FALSE(overlap(*c, other))
                        << dialog << ": " << c->text << " / " << other.text;
                }
            }
        }
    }
}

// What is expected of one quick answer box: its size in dialog units and the number of rows its
// buttons stand in.
struct QuickBox {
    int dialog;
    int cx, cy;
    int rows;
};

// The three fixed boxes share one form: no caption, a border, a gray background of the full size
// and buttons 19 units high. One row fits in a height of 23 with 4 units to spare, two rows in 43
// with 5.
TEST(DialogTemplates, QuickAnswerBoxes) {
    for (const QuickBox& q :
         {QuickBox{2300, 326, 43, 2}, QuickBox{2200, 228, 23, 1}, QuickBox{2100, 332, 23, 1}}) {
        const DialogTemplate& d = dialogTemplate(q.dialog);
        SCOPED_TRACE("dialog " + std::to_string(q.dialog));
        EXPECT_EQ(d.cx, q.cx);
        EXPECT_EQ(d.cy, q.cy);
        EXPECT_FALSE(d.hasCaption);
        EXPECT_FALSE(d.hasSystemMenu);
        EXPECT_TRUE(d.border);
        ASSERT_FALSE(d.controls.empty());
        // Listed first so that it stands behind the buttons.
        const ControlTemplate& gray = d.controls.front();
        EXPECT_EQ(gray.kind, ControlKind::GrayRect);
        EXPECT_EQ(gray.x, 0);
        EXPECT_EQ(gray.y, 0);
        EXPECT_EQ(gray.cx, q.cx);
        EXPECT_EQ(gray.cy, q.cy);
        std::set<int> rowsSeen;
        // Starts at 1 to pass over the gray background, which the checks above require to be the
        // first control. Whatever follows must be a push button.
        for (std::size_t i = 1; i < d.controls.size(); ++i) {
            EXPECT_EQ(d.controls[i].kind, ControlKind::PushButton);
            EXPECT_EQ(d.controls[i].cy, 19);
            rowsSeen.insert(d.controls[i].y);
        }
        // Buttons with the same top count as one row, so a single button set one unit off would
        // show up as an extra row.
        EXPECT_EQ(rowsSeen.size(), static_cast<std::size_t>(q.rows));
    }

    const DialogTemplate& intervals = dialogTemplate(DLG_QUICK_INTERVALS);
    const ControlTemplate* tritone = findControl(intervals, 2106);
    const ControlTemplate* second = findControl(intervals, 2102);
    const ControlTemplate* fifth = findControl(intervals, 2107);
    // All three are checked together before any is used, as the lines below read their fields.
    ASSERT_TRUE(tritone && second && fifth);
    EXPECT_EQ(tritone->text, "tritone");
    // The tritone button fills two places of its row. Since y grows downwards, the smaller y of
    // the fifth puts it in the row above the seconds and the tritone.
    EXPECT_EQ(tritone->cx, 2 * second->cx);
    EXPECT_EQ(second->y, tritone->y);
    EXPECT_LT(fifth->y, tritone->y);
    EXPECT_EQ(findControl(intervals, 2101)->text, "min 2nd");
    EXPECT_EQ(findControl(intervals, 2105)->text, "perf 4th");
    EXPECT_EQ(findControl(dialogTemplate(DLG_QUICK_CHORDS3), 2203)->text, "dim");
    EXPECT_EQ(findControl(dialogTemplate(DLG_QUICK_CHORDS4), 2117)->text, "half-dim 7th");
}

// ---- images ---------------------------------------------------------------------------------

TEST(Images, AreWellFormed) {
    // An image is stored as rows of characters, each looked up in the palette, with '.' for a
    // pixel that is not drawn. The checks go from the outer size inwards, so that the rows are
    // read only once their number is known to be right.
    for (int id : {kProgramIcon, kPianoCursor, kScoreLogIcon, kInformationIcon}) {
        SCOPED_TRACE("image " + std::to_string(id));
        ASSERT_TRUE(hasImage(id));
        const auto& img = image(id);
        EXPECT_EQ(img.id, id);
        EXPECT_TRUE(img.width == 32 || img.width == 16);
        EXPECT_EQ(img.width, img.height);
        ASSERT_EQ(img.rows.size(), static_cast<std::size_t>(img.height));
        // Begins with '.', which needs no palette entry. Palette characters are added as they
        // come, so a repeated one is caught here, and the pixels are checked against the finished
        // set afterwards.
        std::set<char> known = {'.'};
        for (const auto& [c, colour] : img.palette) {
            EXPECT_NE(c, '.');
            // A colour has three bytes, so anything above 0xFFFFFF would carry stray bits in the
            // fourth.
            EXPECT_LE(colour, 0xFFFFFFu);
            EXPECT_TRUE(known.insert(c).second) << "palette repeats " << c;
        }
        int opaque = 0;
        for (const auto& row : img.rows) {
            // An assertion, because a short or long row would shift the picture and make the pixel
            // checks below meaningless.
            ASSERT_EQ(row.size(), static_cast<std::size_t>(img.width));
            for (char c : row) {
                EXPECT_TRUE(known.count(c)) << "unknown colour " << c;
                if (c != '.')
                    ++opaque;
            }
        }
        // More than a twentieth of the picture must be drawn, so an empty or nearly empty image
        // fails. The division drops the remainder: 32 by 32 gives 1024 / 20 = 51, so 52 pixels are
        // the least that pass; 16 by 16 gives 12, so 13.
        EXPECT_GT(opaque, img.width * img.height / 20);
    }
    EXPECT_FALSE(hasImage(302));
}

TEST(Images, CursorHotSpotIsOnAPixel) {
    const auto& cursor = image(kPianoCursor);
    // The bounds are asserted first because the hot spot is then used as an index; a negative
    // value would turn into a huge one in the cast to size_t.
    ASSERT_GE(cursor.hotX, 0);
    ASSERT_GE(cursor.hotY, 0);
    ASSERT_LT(cursor.hotX, cursor.width);
    ASSERT_LT(cursor.hotY, cursor.height);
    // The row comes first, so y is the outer index and x the inner. A hot spot on '.' would make
    // the cursor point with a spot the user cannot see.
    EXPECT_NE(
        cursor.rows[static_cast<std::size_t>(cursor.hotY)][static_cast<std::size_t>(cursor.hotX)],
        '.');
}

}  // namespace
