# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's binary under Xvfb and a JACK server, with every write to its environment
# recorded by a preloaded library: none may come once a thread runs.
add_library(zultra_env_write_shim MODULE ${CMAKE_CURRENT_SOURCE_DIR}/env_write_shim.cpp)
zultra_warnings(zultra_env_write_shim)
# Preloaded before the sanitizers' runtime, it must not need it.
target_compile_options(zultra_env_write_shim PRIVATE -fno-sanitize=all)
target_link_options(zultra_env_write_shim PRIVATE -fno-sanitize=all)
target_link_libraries(zultra_env_write_shim PRIVATE ${CMAKE_DL_LIBS})
zultra_test(test_real_environment
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/environment_test.cpp
  LIBS zultra_real_peers
  LABELS real
  # The program's JACK clients bind sockets by client name (see sound.cmake).
  RESOURCE_LOCK jack)
target_compile_definitions(test_real_environment PRIVATE ZULTRA_PROGRAM="$<TARGET_FILE:zultra>"
  ZULTRA_ENV_SHIM="$<TARGET_FILE:zultra_env_write_shim>")
add_dependencies(test_real_environment zultra zultra_env_write_shim)
