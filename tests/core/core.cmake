tintora_add_test_suite(tintora_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DIBImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExtendedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyListsTest.cpp
  LIBS tintora_core)
