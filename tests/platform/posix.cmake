# The POSIX room on its own, without a display or a backend installed.
zultra_test(test_platform_posix
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/posix_test.cpp
  LIBS zultra_platform_posix
  LABELS platform)
