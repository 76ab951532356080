# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's start on a JACK server of the test's own: what it asks of the server.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
zultra_test(test_real_start
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/start_jack_test.cpp
  LIBS zultra_platform_qt zultra_platform_sound zultra_core zultra_real_peers
  ENVIRONMENT QT_QPA_PLATFORM=offscreen
  LABELS real
  # JACK binds each client's notification socket by client name alone (see sound.cmake).
  RESOURCE_LOCK jack)
