# SPDX-FileCopyrightText: 2027 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Peers for the audio input tests: notes rendered by FluidSynth and a JACK client that plays them.
pkg_check_modules(FLUID_PEERS REQUIRED IMPORTED_TARGET GLOBAL fluidsynth)

add_library(zultra_real_audio_peers STATIC ${CMAKE_CURRENT_SOURCE_DIR}/audio_peers.cpp)
target_include_directories(zultra_real_audio_peers PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(zultra_real_audio_peers PUBLIC zultra_real_peers PkgConfig::FLUID_PEERS)
zultra_warnings(zultra_real_audio_peers)
