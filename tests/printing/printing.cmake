# The page filling and the print layout logic (no widgets).
tintora_add_test_suite(tintora_print_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PageFillingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintLayoutTest.cpp
  LIBS tintora_print_layout)
