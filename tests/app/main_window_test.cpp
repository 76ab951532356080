// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/types.h"

namespace {

// Pins down two decisions of the main window as tables of input and expected result: the volume
// after a scroll bar event, and which menu items are enabled when a popup opens. Both are called
// as plain functions with their state passed in, so no window is needed. The menu tests go through
// rulesOf, which makes the returned rules comparable as a whole.
struct VolumeCase {
    int velocity;
    unsigned code;
    int thumb;
    int expected;
};

// A line step is 1 and a page step 20, with the result held between 0 and 127: 120 + 20 gives 127
// and 5 - 20 gives 0. The thumb value counts only for SB_THUMBPOSITION.
TEST(Volume, ScrollCodesAndClamping) {
    const VolumeCase cases[] = {
        {100, platform::SB_LINEUP, 0, 99},
        {100, platform::SB_LINEDOWN, 0, 101},
        {100, platform::SB_PAGEUP, 0, 80},
        {100, platform::SB_PAGEDOWN, 0, 120},
        {120, platform::SB_PAGEDOWN, 0, 127},
        {5, platform::SB_PAGEUP, 0, 0},
        {127, platform::SB_LINEDOWN, 0, 127},
        {0, platform::SB_LINEUP, 0, 0},
        {100, platform::SB_THUMBPOSITION, 37, 37},
        {100, platform::SB_THUMBPOSITION, 500, 127},
        // Dragging changes nothing until the thumb is released.
        {100, platform::SB_THUMBTRACK, 37, 100},
        {100, platform::SB_ENDSCROLL, 37, 100},
        {100, platform::SB_TOP, 0, 100},
        {100, platform::SB_BOTTOM, 0, 100},
        // A stored value out of range comes back into range with any code.
        {300, platform::SB_ENDSCROLL, 0, 127},
        {-4, platform::SB_ENDSCROLL, 0, 0},
    };
    for (const VolumeCase& c : cases)
        EXPECT_EQ(app::volumeAfterScroll(c.velocity, c.code, c.thumb), c.expected)
            << "velocity " << c.velocity << " code " << c.code;
}

// Comparing maps ignores the order of the rules but still fails on a missing or extra id. If an id
// came twice, the later rule would win.
std::map<int, bool> rulesOf(int position, const app::MenuRuleInputs& in) {
    std::map<int, bool> rules;
    for (const auto& [id, enabled] : app::menuRules(position, in))
        rules[id] = enabled;
    return rules;
}

// Changed settings enable 20, 22 and 23. Settings that came from a file enable only 22 and 23, and
// 33 follows the notes alone.
TEST(MenuRules, FileMenuFollowsTheSettingsFlagsAndTheNotes) {
    app::MenuRuleInputs fresh;
    EXPECT_EQ(rulesOf(0, fresh),
              (std::map<int, bool>{{20, false}, {23, false}, {22, false}, {33, false}}));

    app::MenuRuleInputs changed;
    changed.settingsChanged = 1;
    EXPECT_EQ(rulesOf(0, changed),
              (std::map<int, bool>{{20, true}, {23, true}, {22, true}, {33, false}}));

    app::MenuRuleInputs fromFile;
    fromFile.settingsFromFile = 1;
    fromFile.anyNotes = true;
    EXPECT_EQ(rulesOf(0, fromFile),
              (std::map<int, bool>{{20, false}, {23, true}, {22, true}, {33, true}}));
}

TEST(MenuRules, EditAndScoreMenusFollowTheCounters) {
    app::MenuRuleInputs none;
    EXPECT_EQ(rulesOf(1, none), (std::map<int, bool>{{24, false}}));
    EXPECT_EQ(rulesOf(3, none), (std::map<int, bool>{{26, false}}));

    // Both inputs are set together, so the expectations hold for the pair.
    app::MenuRuleInputs practised;
    practised.anyNotes = true;
    practised.anyMinutesOrSeconds = true;
    EXPECT_EQ(rulesOf(1, practised), (std::map<int, bool>{{24, true}}));
    EXPECT_EQ(rulesOf(3, practised), (std::map<int, bool>{{26, true}}));
}

// The inputs are set so that an empty result comes from the popup's position and not from blank
// state.
TEST(MenuRules, OtherPopupsHaveNoRules) {
    app::MenuRuleInputs any;
    any.settingsChanged = 1;
    any.anyNotes = true;
    EXPECT_TRUE(app::menuRules(2, any).empty());
    EXPECT_TRUE(app::menuRules(4, any).empty());
    EXPECT_TRUE(app::menuRules(5, any).empty());
}

}  // namespace
