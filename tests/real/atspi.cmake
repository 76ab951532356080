# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the real program: AT-SPI on an accessibility bus and an X server
# of the test's own, read with pyatspi (python3-pyatspi, at-spi2-core).
add_test(NAME atspi.ThePianoTheVolumeBarAndTheMenuAsAScreenReaderSeesThem
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run-atspi-test $<TARGET_FILE:zultra>)
set_tests_properties(atspi.ThePianoTheVolumeBarAndTheMenuAsAScreenReaderSeesThem
  PROPERTIES LABELS real TIMEOUT 120)
