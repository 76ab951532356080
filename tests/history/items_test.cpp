// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A wrong key of a drill of a file, as the Progress items table names it: spelled as the staff
// writes a note heard alone.
#include <gtest/gtest.h>

#include "drills/drill_table.h"
#include "history/items.h"

namespace {

TEST(Items, AWrongKeyOfADrillOfAFileIsNamedAsTheStaffSpellsIt) {
    drills::resetDrills();
    drills::DrillFile file;
    file.id = "spelled-keys";
    file.name.en = "Spelled keys";
    drills::DrillItem item;
    item.key = "maj";
    item.label.en = "Major";
    item.notes = {0, 4, 7};
    file.items = {item, item};
    file.items[1].key = "min";
    ASSERT_TRUE(drills::addDrill(file));
    const int drill = drills::drillIndex("spelled-keys");
    struct Case {
        const char* item;
        const char* shown;
    };
    for (const Case& c :
         {Case{"key 9", "C♯4"}, Case{"key 11", "E♭4"}, Case{"key 14", "F♯4"}, Case{"key 18", "B♭4"},
          Case{"key 1", "F3"}, Case{"key 25", "F5"}, Case{"key 0", "key 0"},
          Case{"key 26", "key 26"}, Case{"key 09", "key 09"}, Case{"key x", "key x"},
          Case{"maj", "Major"}, Case{"other", "other"}})
        EXPECT_EQ(history::itemName(drill, c.item), c.shown) << c.item;
    drills::resetDrills();
}

}  // namespace
