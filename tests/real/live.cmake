# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The live scores on the real program and the real local server, read by curl, raw connections
# and a headless chromium.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
file(GLOB live_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/live_*_test.cpp)
zultra_test(test_real_live
  SOURCES ${live_tests}
  LIBS zultra_platform_qt zultra_platform_sound zultra_platform_net zultra_core zultra_real_peers
  ENVIRONMENT QT_QPA_PLATFORM=offscreen
  LABELS real)
