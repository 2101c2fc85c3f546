tintora_add_test_suite(tintora_profile_file_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProfileFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextCaseTest.cpp
  LIBS tintora_platform)
