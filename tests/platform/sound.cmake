# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The SoundFont behaviour every backend shares, on the built-in synthesiser (FluidSynth writing
# into a file, so that no sound card is needed).
zultra_test(test_platform_sound
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/sound_fonts_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sound_fonts_real.cpp
  LIBS zultra_platform_sound zultra_platform_posix zultra_platform
  LABELS real)

# Ports whose JACK server went away, on a server of the test's own that stops and starts again.
zultra_test(test_platform_midi
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/midi_gone_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/midi_gone_real.cpp
  LIBS zultra_platform_sound zultra_platform_sim zultra_real_peers
  LABELS real
  RESOURCE_LOCK jack)
