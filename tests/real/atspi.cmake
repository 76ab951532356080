# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the real program: AT-SPI on an accessibility bus and an X server
# of the test's own, read with pyatspi (python3-pyatspi, at-spi2-core).
add_test(NAME atspi.ThePianoTheVolumeBarAndTheMenuAsAScreenReaderSeesThem
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run-atspi-test $<TARGET_FILE:zultra>)
set_tests_properties(atspi.ThePianoTheVolumeBarAndTheMenuAsAScreenReaderSeesThem
  PROPERTIES LABELS real TIMEOUT 120)

# The staff control's name, on a window of its own: what the program shows on it is its own.
add_executable(test_real_atspi_staff ${CMAKE_CURRENT_SOURCE_DIR}/atspi/staff_window.cpp)
target_link_libraries(test_real_atspi_staff PRIVATE zultra_platform_qt)
zultra_warnings(test_real_atspi_staff)
add_test(NAME atspi.TheStaffIsAPictureNamedByItsNotes
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run-atspi-test $<TARGET_FILE:test_real_atspi_staff>
    check_staff.py)
set_tests_properties(atspi.TheStaffIsAPictureNamedByItsNotes PROPERTIES LABELS real TIMEOUT 120)
