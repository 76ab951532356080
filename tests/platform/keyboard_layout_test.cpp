// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The piano's computer keys by their place: X keycodes to the US layout's key at that place.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/qt/keyboard_layout.h"
#include "platform/types.h"

namespace {

using platform::qt::placeKeycode;
using platform::qt::placeVirtualKey;

TEST(KeyboardPlaces, KeycodesNameTheUsKeyAtTheirPlace) {
    struct Case {
        std::uint32_t keycode;
        unsigned virtualKey;
    };
    const Case cases[] = {
        {52, 'Z'},  // bottom row, left: F3 (W on AZERTY, Y on QWERTZ)
        {58, 'M'}, {59, platform::VK_OEM_COMMA},
        {24, 'Q'},  // top letter row, left: the upper F (A on AZERTY)
        {29, 'Y'},  // Z on QWERTZ
        {31, 'I'}, {39, 'S'},
        {11, '2'},  // the digit row (é on AZERTY)
        {16, '7'}, {38, 'A'},
        {65, 0},  // Space
        {9, 0},   // Escape
        {94, 0},  // the ISO key left of the bottom row
        {0, 0},   // no native code (the offscreen platform)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeVirtualKey(c.keycode), c.virtualKey) << c.keycode;
        if (c.virtualKey != 0) {
            EXPECT_EQ(placeKeycode(c.virtualKey), c.keycode) << c.keycode;
        }
    }
    EXPECT_EQ(placeKeycode(platform::VK_SPACE), 0u);
}

}  // namespace
