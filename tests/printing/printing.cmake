# The page filling and the print layout logic (no widgets).
tintora_add_test_suite(tintora_print_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PageFillingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintLayoutTest.cpp
  LIBS tintora_print_layout)

# The print layout dialog, its preview and the print job, printing into PDF
# files that pdftoppm rasterizes.
if(TARGET tintora_printing)
  tintora_add_test_suite(tintora_printing_tests WIDGETS
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/PrintTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PrintTestSupport.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PrintFormTest.cpp
    LIBS tintora_printing)
  target_compile_definitions(tintora_printing_tests PRIVATE
    TINTORA_ENGLISH_INI="${CMAKE_SOURCE_DIR}/data/Language/English.ini")
endif()
