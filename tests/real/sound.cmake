# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real sound and MIDI parts: the synthesiser rendered offline and through its audio drivers,
# and MIDI ports on a JACK server (jackd -d dummy) that each test starts and stops itself.
pkg_check_modules(JACK_PEERS REQUIRED IMPORTED_TARGET GLOBAL jack)

add_library(zultra_real_peers STATIC ${CMAKE_CURRENT_SOURCE_DIR}/jack_server.cpp)
target_include_directories(zultra_real_peers PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(zultra_real_peers PUBLIC PkgConfig::JACK_PEERS)
zultra_warnings(zultra_real_peers)

zultra_test(sound_synth_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sound_synth_test.cpp
  LIBS zultra_platform_sound zultra_platform_posix zultra_platform zultra_real_peers
  LABELS real)

# A drill in a key's cadence, sent by a session on the simulated backend, heard offline.
zultra_test(sound_key_cadence_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sound_key_cadence_test.cpp
  LIBS zultra_platform_sound zultra_platform_sim zultra_core zultra_platform_posix
  LABELS real)

zultra_test(sound_backend_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sound_backend_test.cpp
  LIBS zultra_platform_sound zultra_platform_posix zultra_platform zultra_real_peers
  LABELS real)

zultra_test(jack_midi_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jack_midi_test.cpp
  LIBS zultra_platform_sound zultra_platform_sim zultra_core zultra_real_peers
  LABELS real
  # JACK binds each client's notification socket by client name alone, so two servers of
  # different names still collide when clients of one name open at the same moment.
  RESOURCE_LOCK jack)
