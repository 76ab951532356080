# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The platform's behaviour on the simulated backend, plus the simulated backend's own records.
zultra_test(test_platform_sim
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/platform_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/staff_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/staff_geometry_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sim_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/profile_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sim_backend.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/http_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/http_sim.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sound_fonts_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sound_fonts_sim.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sound_font_discovery_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/midi_gone_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/midi_gone_sim.cpp
  LIBS zultra_platform_sim
  LABELS platform)
