# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt backend on a real X display (an Xvfb of the test's own) without a D-Bus session bus.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
zultra_test(test_real_session_bus
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/session_bus_test.cpp
  LIBS zultra_platform_qt zultra_real_peers
  LABELS real)
