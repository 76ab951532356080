# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program's own binary, started as a user starts it: what it prints without a
# display, and two copies of it meeting.
zultra_test(test_real_program
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/program_command_line_test.cpp
  LIBS zultra_real_peers zultra_platform_posix
  LABELS real
  # The copies' MIDI In port is a JACK client (see sound.cmake).
  RESOURCE_LOCK jack)
target_compile_definitions(test_real_program PRIVATE ZULTRA_PROGRAM="$<TARGET_FILE:zultra>"
  ZULTRA_VERSION="${PROJECT_VERSION}")
add_dependencies(test_real_program zultra)
