tintora_add_test_suite(tintora_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ChannelLimitsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColourDifferenceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfigNotifierTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DIBImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawToolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExtendedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KernelLevelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MathProcsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MatrixTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeasurementsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrientationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PixelRoutinesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RefRegionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrueColorTest.cpp
  LIBS tintora_core)
