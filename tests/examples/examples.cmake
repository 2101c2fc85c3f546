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

# The player on the real main window, and the real program playing on an X
# display of its own.
if(TARGET tintora_mainwindow AND TARGET tintora-cli)
  tintora_add_test_suite(tintora_player_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/PlayerTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/../shell/SettingsTestHome.cpp
      ${CMAKE_CURRENT_LIST_DIR}/../shell/mainwindow/MainWindowFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PlayerFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PlayerTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/DisplayProcess.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PlayOnDisplayTest.cpp
    LIBS tintora_mainwindow
    WIDGETS TIMEOUT 300)
  target_compile_definitions(tintora_player_tests PRIVATE
    TINTORA_PLAYER_SCREEN="${CMAKE_CURRENT_LIST_DIR}/screen-1280x800.json"
    TINTORA_PROGRAM="$<TARGET_FILE:tintora>" TINTORA_CLI="$<TARGET_FILE:tintora-cli>"
    TINTORA_COFFEE="${CMAKE_CURRENT_LIST_DIR}/../shell/workflow/coffee-tungsten.jpg")
  add_dependencies(tintora_player_tests tintora tintora-cli tintora_data)
endif()

# The example editor and the translation tool.
if(TARGET tintora_examples)
  tintora_add_test_suite(tintora_example_editor_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/../shell/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MasterEditTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/TranslateExampleTest.cpp
    LIBS tintora_examples
    WIDGETS)
endif()

# The recorder and the example master window on the real main window, and
# a recording made with the real mouse on the real program.
if(TARGET tintora_mainwindow AND TARGET tintora-cli)
  tintora_add_test_suite(tintora_maker_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/PlayerTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/../shell/SettingsTestHome.cpp
      ${CMAKE_CURRENT_LIST_DIR}/../shell/mainwindow/MainWindowFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PlayerFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/DisplayProcess.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MasterFormTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/RecorderTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/RecordOnDisplayTest.cpp
    LIBS tintora_mainwindow
    WIDGETS TIMEOUT 300)
  target_compile_definitions(tintora_maker_tests PRIVATE
    TINTORA_PLAYER_SCREEN="${CMAKE_CURRENT_LIST_DIR}/screen-1280x800.json"
    TINTORA_PROGRAM="$<TARGET_FILE:tintora>" TINTORA_CLI="$<TARGET_FILE:tintora-cli>"
    TINTORA_COFFEE="${CMAKE_CURRENT_LIST_DIR}/../shell/workflow/coffee-tungsten.jpg")
  target_include_directories(tintora_maker_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../shell/services)
  add_dependencies(tintora_maker_tests tintora tintora-cli tintora_data)
endif()

# The fifteen built-in examples played by the real program, each on an X
# display of its own. Slow: they play only with TINTORA_PLAY_EXAMPLES=1
# (README.md), e.g. TINTORA_PLAY_EXAMPLES=1 ctest -L builtin-examples -j4.
if(TARGET tintora)
  add_executable(tintora_builtin_examples_tests
    ${CMAKE_CURRENT_LIST_DIR}/BuiltInExamplesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DisplayProcess.cpp)
  target_link_libraries(tintora_builtin_examples_tests PRIVATE
    tintora_test_support tintora_localization tintora_platform Qt6::Gui GTest::gtest GTest::gtest_main)
  target_compile_definitions(tintora_builtin_examples_tests PRIVATE TINTORA_PROGRAM="$<TARGET_FILE:tintora>")
  add_dependencies(tintora_builtin_examples_tests tintora tintora_data)
  gtest_discover_tests(tintora_builtin_examples_tests
    PROPERTIES LABELS builtin-examples TIMEOUT 420 ENVIRONMENT "TINTORA_DATA=${TINTORA_DATA_DIR}"
    DISCOVERY_TIMEOUT 60)
endif()
