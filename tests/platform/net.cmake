# The server behaviour every server backend shares, on the real server (cpp-httplib on the
# loopback interface), with the simulated windows handling the program's messages.
zultra_test(test_platform_net
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/http_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/http_net.cpp
  LIBS zultra_platform_sim zultra_platform_net
  LABELS platform)
