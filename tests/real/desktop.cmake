# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The freedesktop backend in temporary XDG folders, checked with the desktop's own tools: gio
# (libglib2.0-bin), desktop-file-validate (desktop-file-utils), update-mime-database, and the
# menu reader of pyxdg (python3-xdg).
zultra_test(test_real_desktop
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_freedesktop_test.cpp
  LIBS zultra_platform_freedesktop zultra_platform_sim zultra_core zultra_real_peers
  LABELS real)
# The install test installs this build tree into a prefix of its own.
target_compile_definitions(test_real_desktop PRIVATE
  ZULTRA_BUILD_DIR="${PROJECT_BINARY_DIR}" ZULTRA_CMAKE="${CMAKE_COMMAND}"
  ZULTRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
