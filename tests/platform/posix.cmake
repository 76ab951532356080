# The posix room's own behaviour: the running copy's channel on a real socket.
zultra_test(test_platform_posix
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/posix_running_copy_test.cpp
  LIBS zultra_platform_posix zultra_platform_sim
  LABELS platform)
