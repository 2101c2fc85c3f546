# Example scripts, their files and their text form.
tintora_add_test_suite(tintora_example_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShowListTest.cpp
  LIBS tintora_example_files)

if(TARGET tintora-cli)
  tintora_add_test_suite(tintora_example_command_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExampleCommandTest.cpp
    LIBS tintora_example_files)
  target_compile_definitions(tintora_example_command_tests PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")
  add_dependencies(tintora_example_command_tests tintora-cli tintora_data)
endif()
