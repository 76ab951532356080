# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt backend offscreen: its own window tests and the real program's main window.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test PrintSupport)
file(GLOB window_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window_*_test.cpp)
zultra_test(test_real_window
  SOURCES ${window_tests}
  LIBS zultra_platform_qt zultra_platform_sound zultra_platform_sqlite zultra_core Qt6::Test Qt6::PrintSupport
  ENVIRONMENT QT_QPA_PLATFORM=offscreen
  LABELS real)
target_compile_definitions(test_real_window PRIVATE ZULTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Focus under a real window manager: Xvfb and openbox of the test's own, keys through XTEST.
zultra_test(test_real_focus
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/focus_test.cpp
  LIBS zultra_platform_qt zultra_real_peers Qt6::Test
  LABELS real)
