# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard reaches every box of the real program: Xvfb and openbox of the test's own, keys
# through XTEST (xdotool), the built-in synthesiser writing to a file.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
zultra_test(test_real_keyboard_reach
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/keyboard_reach_test.cpp
  LIBS zultra_platform_qt zultra_platform_sound zultra_core zultra_real_peers Qt6::Test
  LABELS real)
