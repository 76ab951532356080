# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started on a French desktop: LANG alone chooses the language.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
zultra_test(test_real_language
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/language_french_test.cpp
  LIBS zultra_platform_qt zultra_platform_sound zultra_core Qt6::Test
  # One variable only: the test's properties travel as one flat list. The test clears the
  # variables that would outrank LANG and shows its windows offscreen itself.
  ENVIRONMENT LANG=fr_FR.UTF-8
  LABELS real)
