# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The server behaviour every server backend shares, on the real server (the sockets of the
# loopback interface), and what only the real server meets: clients that misbehave on the wire.
zultra_test(test_platform_net
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/http_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/http_net.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/http_wire_test.cpp
  LIBS zultra_platform_sim zultra_platform_net
  LABELS platform)
