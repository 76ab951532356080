# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program ended from outside during a question: signals, and its X server going away
# (Xvfb of the test's own). The program runs as a child process with a JACK peer.
add_executable(zultra_ending_child ${CMAKE_CURRENT_SOURCE_DIR}/ending_child.cpp)
zultra_warnings(zultra_ending_child)
target_link_libraries(zultra_ending_child PRIVATE zultra_core zultra_platform_qt zultra_platform_sound)

zultra_test(test_real_ending
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ending_test.cpp
  LIBS zultra_real_peers
  LABELS real
  RESOURCE_LOCK jack)
target_compile_definitions(test_real_ending PRIVATE
  ZULTRA_ENDING_CHILD="$<TARGET_FILE:zultra_ending_child>")
add_dependencies(test_real_ending zultra_ending_child)
