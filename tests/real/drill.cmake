# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole drill on the real parts: the program on the Qt backend offscreen, driven by real
# clicks and key presses, with jack_midi_dump on a JACK dummy server of the test's own as the
# MIDI Out port.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
file(GLOB drill_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/drill_*_test.cpp)
zultra_test(test_real_drill
  SOURCES ${drill_tests}
  LIBS zultra_platform_qt zultra_platform_sound zultra_platform_net zultra_platform_audio zultra_core
    zultra_real_peers zultra_real_audio_peers Qt6::Test
  ENVIRONMENT QT_QPA_PLATFORM=offscreen
  LABELS real
  # JACK binds each client's notification socket by client name alone (see sound.cmake).
  RESOURCE_LOCK jack)
