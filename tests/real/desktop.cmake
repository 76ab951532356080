# The Qt backend on a real X display (an Xvfb of the test's own): what it asks of the desktop.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
zultra_test(test_real_desktop
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_bus_test.cpp
  LIBS zultra_platform_qt zultra_real_peers
  LABELS real)
