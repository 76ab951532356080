# SPDX-FileCopyrightText: 2027 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Audio input on the real capture devices: rendered notes played into the program's JACK input
# port on a server of the test's own, which then stops.
zultra_test(test_platform_audio
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/audio_input_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/audio_input_real.cpp
  LIBS zultra_platform_audio zultra_platform_sim zultra_real_audio_peers
  LABELS real
  RESOURCE_LOCK jack)

# The detector alone on notes rendered by FluidSynth: no server needed.
zultra_test(test_platform_pitch
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pitch_detector_test.cpp
  LIBS zultra_platform_audio zultra_platform zultra_real_audio_peers
  LABELS real)
