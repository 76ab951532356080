# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The POSIX room on its own, without a display or a backend installed.
zultra_test(test_platform_posix
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/posix_test.cpp
  LIBS zultra_platform_posix
  LABELS platform)

# The running copy's channel on a real socket; its messages go to a simulated window.
zultra_test(test_platform_posix_copy
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/posix_running_copy_test.cpp
  LIBS zultra_platform_posix zultra_platform_sim
  LABELS platform)

# Another local user on the program's old names, started by the running copy's tests as nobody.
add_executable(zultra_test_squatter ${CMAKE_CURRENT_SOURCE_DIR}/squatter.cpp)
zultra_warnings(zultra_test_squatter)
add_dependencies(test_platform_posix_copy zultra_test_squatter)
target_compile_definitions(test_platform_posix_copy PRIVATE
  ZULTRA_SQUATTER="$<TARGET_FILE:zultra_test_squatter>")
