// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ids of the drills' own ranges (start and settings commands, the start message, the quick
// answer buttons and the settings dialog's controls) meet no other id of the program, and the
// dialogs built at run time for a drill file's drills keep their controls apart and inside.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/types.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/message_ids.h"
#include "resources/resources.h"

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using namespace resources;

// Ids of the templates whose own number and control ids are held against the drill ranges below.
// The test asserts that each one exists, so a dialog taken out of the program must leave this list
// too, and a new dialog is compared only once its id is added here.
const int kStaticDialogs[] = {200,  300,  400,  500,  600,  700,  800,  900,  1000,
                              1100, 1200, 1300, 1400, 1500, 1600, 1700, 1900, 2000,
                              2100, 2200, 2300, 2400, 2500, 2700, 2900, 2901};

// A run of `count` ids from `first`, the end not included: first 100 and count 3 hold 100, 101 and
// 102 but not 103. A count of zero or less holds nothing, so such a range would pass the
// comparisons unnoticed.
struct Range {
    const char* what;
    int first;
    int count;
    bool contains(int id) const { return id >= first && id < first + count; }
};
// The last two counts are worked out from ids. The options run from WEAK to BOTH with both ends
// in, hence the + 1; the score row ends before FIRST + 6, which is already one past its last id,
// so it takes no + 1. Both rely on the first id named being the lowest of its run.
const Range kDrillRanges[] = {
    {"drill start commands", IDM_DRILL_FIRST, kMaxMenuDrills},
    {"drill settings commands", IDM_DRILL_SETTINGS_FIRST, kMaxMenuDrills},
    {"quick answer buttons", IDC_QUICK_ITEM_FIRST, kMaxDrillItems},
    {"settings item boxes", IDC_DRILL_ITEM_FIRST, kMaxDrillItems},
    {"settings options", IDC_DRILL_WEAK, IDC_DRILL_BOTH - IDC_DRILL_WEAK + 1},
    {"score window's drill row", IDC_SCORE_DRILL_NAME,
     IDC_SCORE_DRILL_FIRST + 6 - IDC_SCORE_DRILL_NAME},
};

// Stands in for the program's list of drills: one plain command, and a group whose start and
// settings commands share the offset 5 in their two ranges. The group itself gets no id, as it
// opens a submenu and sends no command.
std::vector<platform::MenuItemTemplate> twoDrills() {
    std::vector<platform::MenuItemTemplate> items(2);
    items[0].id = IDM_DRILL_FIRST;
    items[0].text = "Melodic Intervals";
    items[1].text = "Group";
    items[1].items.resize(2);
    items[1].items[0].id = IDM_DRILL_FIRST + 5;
    items[1].items[0].text = "Mine";
    items[1].items[1].id = IDM_DRILL_SETTINGS_FIRST + 5;
    items[1].items[1].text = "Mine Settings...";
    return items;
}

// Walks a menu to any depth and keeps the ids of its leaves. Separators and items that open a
// submenu are passed over, since neither sends a command; `twoDrills` thus yields three ids, not
// four.
void collect(const platform::MenuItemTemplate& item, std::vector<int>& ids) {
    if (!item.separator && item.items.empty())
        ids.push_back(item.id);
    for (const auto& sub : item.items)
        collect(sub, ids);
}

TEST(DrillIds, TheDrillRangesMeetNoOtherIdOfTheProgram) {
    // Every other number in use: menu commands, the main window's children (buttons 1024..1029,
    // Repeat and End, the panes), every message, every static dialog's controls and templates.
    std::vector<std::pair<std::string, int>> others;
    // The provider of drill items is state shared by the tests. It is cleared first because drill
    // commands in the menu lie inside the ranges by design and would be reported as clashes.
    setDrillMenuItems(nullptr);
    for (const auto& popup : menu(kMainMenu).popups)
        for (const auto& item : popup.items)
            if (!item.separator)
                others.push_back({"menu " + item.text, item.id});
    for (int id = 1024; id <= 1031; ++id)
        others.push_back({"main window button", id});
    for (int id = 1; id <= 6; ++id)
        others.push_back({"main window child", id});
    for (unsigned m : message_check::kProgram)
        others.push_back({"message", static_cast<int>(m)});
    // The assertion comes before the template is fetched, so a missing dialog ends the test with
    // its number. Controls with IDC_NONE are left out: several may carry it, and it singles out no
    // control.
    for (int dialog : kStaticDialogs) {
        ASSERT_TRUE(hasDialogTemplate(dialog)) << dialog;
        others.push_back({"dialog template", dialog});
        for (const ControlTemplate& c : dialogTemplate(dialog).controls)
            if (c.id != IDC_NONE)
                others.push_back({"control of dialog " + std::to_string(dialog), c.id});
    }
    // Added by hand because the menu table does not hold this command; it is inserted while a log
    // is open.
    others.push_back({"Log! command", IDM_LOG});
    for (const Range& r : kDrillRanges)
        for (const auto& [what, id] : others)
            EXPECT_FALSE(r.contains(id)) << r.what << " take " << what << " (" << id << ")";
    // Two ranges that are not empty meet exactly when one holds the other's first id: 10 to 14 and
    // 12 to 20 meet because the former holds 12. Each pair is visited in both orders, which costs
    // nothing.
    for (const Range& a : kDrillRanges) {
        for (const Range& b : kDrillRanges) {
            // Compared by address, so that two different entries with equal numbers would still be
            // caught.
            if (&a != &b) {
                EXPECT_FALSE(a.contains(b.first) || b.contains(a.first))
                    << a.what << ", " << b.what;
            }
        }
    }
    // These two dialogs are built at run time from a drill file, so their ids must stay free in
    // the table of fixed templates.
    EXPECT_FALSE(hasDialogTemplate(DLG_QUICK_ITEMS));
    EXPECT_FALSE(hasDialogTemplate(DLG_DRILL_SETTINGS));
    // The start message of any drill is none of the classic start messages nor Score, Repeat, End.
    for (unsigned id = 1024; id <= 1031; ++id)
        EXPECT_NE(EXM_START_DRILL, id);
}

TEST(DrillIds, TheDrillsPopupStandsBeforeHelpWithUniqueCommands) {
    // Takes effect on the next call of `menu`. The call with nullptr at the end restores the
    // five-popup menu that other tests count on, and the menu is then asked for afresh.
    setDrillMenuItems(twoDrills);
    const auto& m = menu(kMainMenu);
    ASSERT_EQ(m.popups.size(), 6u);
    EXPECT_EQ(m.popups[3].text, "S&core");
    EXPECT_EQ(m.popups[4].text, "&Drills");
    EXPECT_EQ(m.popups[5].text, "&Help");
    std::vector<int> ids;
    for (const auto& popup : m.popups)
        collect(popup, ids);
    // A set drops repeats, so the sizes agree only if no id occurs twice: 5, 7, 5 would give 2
    // against 3.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    setDrillMenuItems(nullptr);
    EXPECT_EQ(menu(kMainMenu).popups.size(), 5u) << "no drills given, no Drills popup";
}

// The comparisons are strict, so controls that merely share an edge do not overlap: one from 0 to
// 23 and the next starting at 23 pass.
bool overlap(const ControlTemplate& a, const ControlTemplate& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// The layout rules that each run-time template here must meet: numbered controls have distinct
// ids, everything lies inside the dialog, and no two solid controls overlap. Group boxes and gray
// rectangles are excused from the last rule alone, as they lie behind others.
void expectLaidOut(const DialogTemplate& d) {
    std::set<int> ids;
    std::vector<const ControlTemplate*> solid;
    for (const ControlTemplate& c : d.controls) {
        SCOPED_TRACE(c.text);
        if (c.id != IDC_NONE) {
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        }
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.x + c.cx, d.cx);
        EXPECT_LE(c.y + c.cy, d.cy);
        if (c.kind != ControlKind::GroupBox && c.kind != ControlKind::GrayRect)
            solid.push_back(&c);
    }
    for (std::size_t i = 0; i < solid.size(); ++i)
        for (std::size_t j = i + 1; j < solid.size(); ++j)
            EXPECT_FALSE(overlap(*solid[i], *solid[j])) << solid[i]->text << ", " << solid[j]->text;
}

TEST(DrillTemplates, TheQuickBoxHasAButtonPerLabelAsWideAsTheLongestInRows) {
    struct Case {
        std::vector<std::string> labels;
        int rows;
    };
    const std::string longest = "Harmonic minor (ascending)";
    const Case cases[] = {
        {{"M", "m"}, 1},
        {{"maj", "min", "dim", "aug", "sus2", "sus4", "6", "m6", "maj7", "7"}, 2},
        {{"Major", longest, "Dorian", "Phrygian", "Lydian"}, 3},  // two to a row
        {std::vector<std::string>(80, "x"), 8},  // held to kMaxDrillItems: 64 in rows of 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.front() + " and " + std::to_string(c.labels.size() - 1) + " more");
        const DialogTemplate d = quickItemsTemplate(c.labels);
        EXPECT_EQ(d.id, DLG_QUICK_ITEMS);
        EXPECT_FALSE(d.hasCaption);
        expectLaidOut(d);
        // Zero means that no button has been seen yet; the first one sets the width and the later
        // ones must match it. Rows are counted as distinct tops.
        int width = 0;
        std::set<int> tops;
        int buttons = 0;
        for (const ControlTemplate& b : d.controls) {
            if (b.kind != ControlKind::PushButton)
                continue;
            // The id gives the place of the label: button n has the first id plus n. `buttons`
            // counts push buttons alone, so a background control in the list does not shift the
            // numbering.
            EXPECT_EQ(b.id, IDC_QUICK_ITEM_FIRST + buttons);
            EXPECT_EQ(b.text, c.labels[static_cast<std::size_t>(buttons)]);
            EXPECT_TRUE(width == 0 || b.cx == width) << "every button as wide";
            width = b.cx;
            tops.insert(b.y);
            ++buttons;
        }
        EXPECT_EQ(buttons, std::min(static_cast<int>(c.labels.size()), kMaxDrillItems));
        EXPECT_EQ(static_cast<int>(tops.size()), c.rows);
        int needed = 0;
        for (const std::string& label : c.labels)
            needed = std::max(needed, quickItemButtonWidth(label));
        EXPECT_EQ(width, needed);
    }
    EXPECT_GT(quickItemButtonWidth(longest), quickItemButtonWidth("Major"));
    // "é" takes two bytes in UTF-8, so a width taken from the byte length would come out larger
    // than that of "e".
    EXPECT_EQ(quickItemButtonWidth("é"), quickItemButtonWidth("e")) << "characters, not bytes";
}

TEST(DrillTemplates, TheSettingsDialogHasWhatTheFileOffers) {
    DrillSettingsOffer all;
    all.drillName = "Scales";
    for (int i = 0; i < 15; ++i)
        all.items.push_back("Item " + std::to_string(i));
    all.weakItems = all.playAnswer = all.varyInstrument = all.direction = true;
    const DialogTemplate d = drillSettingsTemplate(all);
    expectLaidOut(d);
    EXPECT_EQ(d.caption, "Zultra - Scales Settings");
    std::set<int> ids;
    for (const ControlTemplate& c : d.controls)
        ids.insert(c.id);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ids.count(IDC_DRILL_ITEM_FIRST + i), 1u) << i;
    for (int id : std::vector<int>{IDC_DRILL_WEAK, IDC_DRILL_PLAY_ANSWER, IDC_DRILL_VARY,
                                   IDC_DRILL_ASCENDING, IDC_DRILL_DESCENDING, IDC_DRILL_BOTH,
                                   IDC_OK, IDC_CANCEL})
        EXPECT_EQ(ids.count(id), 1u) << id;

    // An offer left at its defaults apart from the name.
    DrillSettingsOffer none;
    none.drillName = "Melody";
    const DialogTemplate bare = drillSettingsTemplate(none);
    expectLaidOut(bare);
    std::set<int> bareIds;
    for (const ControlTemplate& c : bare.controls)
        bareIds.insert(c.id);
    // The whole set is compared, so an extra control of any kind fails here, even an unnumbered
    // one, which would add IDC_NONE.
    EXPECT_EQ(bareIds, (std::set<int>{IDC_OK, IDC_CANCEL}));
}

TEST(DrillTemplates, ADrillInAKeyOffersItsKeysBesideItsItemsWithinASmallScreen) {
    DrillSettingsOffer key;
    key.drillName = "Chromatic degrees";
    for (int i = 0; i < 12; ++i)
        key.items.push_back("♭" + std::to_string(i) + " (xx)");
    key.weakItems = key.playAnswer = key.varyInstrument = key.feedback = true;
    for (const char* t :
         {"do", "ré♭", "ré", "mi♭", "mi", "fa", "fa♯", "sol", "la♭", "la", "si♭", "si"})
        key.tonics.push_back(t);
    // The same offer is built twice, since the row of degrees adds a control and the dialog must
    // still fit the screen with it.
    for (bool row : {false, true}) {
        SCOPED_TRACE(row);
        key.degreesInRow = row;
        const DialogTemplate d = drillSettingsTemplate(key);
        expectLaidOut(d);
        std::set<int> ids;
        for (const ControlTemplate& c : d.controls)
            ids.insert(c.id);
        for (int id = IDC_DRILL_KEY_C; id <= IDC_DRILL_KEY_TICKED; ++id)
            EXPECT_EQ(ids.count(id), 1u) << id;
        for (int t = 0; t < 12; ++t)
            EXPECT_EQ(ids.count(IDC_DRILL_TONIC_FIRST + t), 1u) << t;
        for (int id : {IDC_DRILL_KEY_EACH, IDC_DRILL_DRONE, IDC_DRILL_TEMPO, IDC_DRILL_PAUSE})
            EXPECT_EQ(ids.count(id), 1u) << id;
        EXPECT_EQ(ids.count(IDC_DRILL_ROW), row ? 1u : 0u);
        // A 640 x 480 screen in dialog units of the 8-point font (characters 6 by 13 pixels: a
        // unit 1.5 pixels across, 1.625 down), less the caption and the frame.
        EXPECT_LE(d.cx, 426);
        // 640 / 1.5 gives the 426 above. 480 / 1.625 is about 295, so 280 leaves some 15 units, or
        // about 25 pixels, for the caption and the frame.
        EXPECT_LE(d.cy, 280);
    }
}

}  // namespace
