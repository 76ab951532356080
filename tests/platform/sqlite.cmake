# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice history's store on the real file system: the SQLite room, with SQLite itself to
# make the files a store must cope with (older, damaged, held by another program).
find_package(SQLite3 REQUIRED)
zultra_test(test_platform_sqlite
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/practice_history_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/history_snapshot_test.cpp
  LIBS zultra_platform_sqlite SQLite::SQLite3
  LABELS platform)
