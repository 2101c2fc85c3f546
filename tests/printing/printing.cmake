# The page filling and the print layout logic (no widgets).
tintora_add_test_suite(tintora_print_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PageFillingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintLayoutTest.cpp
  LIBS tintora_print_layout)

# The print layout dialog, its preview and the print job, printing into PDF
# files that pdftoppm rasterizes; and a job through a CUPS queue of a cupsd
# that the test starts itself.
if(TARGET tintora_printing)
  function(tintora_add_print_suite name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
    tintora_add_test_suite(${name} WIDGETS
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintTestMain.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintTestSupport.cpp ${ARGN}
      LIBS tintora_printing)
    target_compile_definitions(${name} PRIVATE
      TINTORA_ENGLISH_INI="${CMAKE_SOURCE_DIR}/data/Language/English.ini"
      TINTORA_GERMAN_INI="${CMAKE_SOURCE_DIR}/data/Language/Deutsch.ini")
  endfunction()
  tintora_add_print_suite(tintora_printing_tests PrintFormTest.cpp PrintJobTest.cpp)
  tintora_add_print_suite(tintora_printing_cups_tests CupsQueueTest.cpp)
endif()
