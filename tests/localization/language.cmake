tintora_add_test_suite(tintora_language_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LanguageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LanguageFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextFormatTest.cpp
  LIBS tintora_localization)
# The shipped files are read where they are kept, so that the test needs no copy step.
target_compile_definitions(tintora_language_tests PRIVATE
  TINTORA_LANGUAGE_FOLDER="${CMAKE_SOURCE_DIR}/data/Language")
