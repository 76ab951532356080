# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The structured-text room on its own: a pure reader, with nothing to install.
zultra_test(test_platform_toml
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/structured_text_test.cpp
  LIBS zultra_platform_toml
  LABELS platform)
