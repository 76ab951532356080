# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The behaviour every backend shares, on the Qt backend offscreen.
zultra_test(test_platform_qt
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/platform_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/staff_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/qt_backend.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/keyboard_layout_test.cpp
  LIBS zultra_platform_qt
  ENVIRONMENT QT_QPA_PLATFORM=offscreen
  LABELS platform)
