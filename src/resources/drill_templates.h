// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the drills of drill files, built at run time from what the file gives: its
// quick answer box and its settings dialog. The texts come in the program's language.
#pragma once

#include <string>
#include <vector>

#include "platform/templates.h"

namespace resources {

// One button per label (IDC_QUICK_ITEM_FIRST + its place), all as wide as the longest label
// needs, in rows of as many as fit beside the piano; at most kMaxDrillItems.
platform::DialogTemplate quickItemsTemplate(const std::vector<std::string>& labels);
// The same of buttons of the ids given, as the dialog `templateId`.
struct QuickButton {
    int id = 0;
    std::string label;
};
platform::DialogTemplate quickButtonsTemplate(int templateId,
                                              const std::vector<QuickButton>& buttons);
// The interval drills' box of the intervals chosen: a button per size given, in semitones
// (IDC_QUICK_SIZE_FIRST + the size), smallest first.
platform::DialogTemplate quickSizesTemplate(const std::vector<int>& sizes);
// The width in dialog units a quick answer button needs for this label.
int quickItemButtonWidth(const std::string& label);

// The score window (DLG_SCORE) with a sixth row under the classic five: the drill of a file in
// progress, `drillName`, its fields IDC_SCORE_DRILL_FIRST + the column.
platform::DialogTemplate scoreWindowWithDrillRow(const std::string& drillName);

// What a drill file lets the learner choose.
struct DrillSettingsOffer {
    std::string drillName;
    std::vector<std::string> items;  // empty: no choice of items
    bool weakItems = false;
    bool playAnswer = false;
    bool varyInstrument = false;
    bool direction = false;
    bool feedback = false;  // "Feedback in the window"
    // A drill in a key: its keys, the drone, the tempo and the pause; the tonics' names.
    std::vector<std::string> tonics;  // twelve names from C, or none
    bool degreesInRow = false;        // notes a question, for a drill of degrees
    bool mistakesBack = false;        // "Bring My Mistakes Back"
};
// A box per item (IDC_DRILL_ITEM_FIRST + its place) in columns, then the options offered, then
// OK and Cancel.
platform::DialogTemplate drillSettingsTemplate(const DrillSettingsOffer& offer);

}  // namespace resources
