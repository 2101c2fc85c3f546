tintora_add_test_suite(tintora_engine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplyCorrectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuildCorrectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CliFaultsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CliTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NonRegularInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamsFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReferenceRoutines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportCliTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UndoTest.cpp
  LIBS tintora_engine tintora_localization tintora_collection_files)
# The command-line test runs the real tintora-cli.
add_dependencies(tintora_engine_tests tintora-cli)
target_compile_definitions(tintora_engine_tests PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")
# The report is checked against scikit-image by Debian's own Python, where
# the Debian packages of the tests install it.
find_program(TINTORA_TEST_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TINTORA_TEST_PYTHON NAMES python3)
target_compile_definitions(tintora_engine_tests PRIVATE TINTORA_TEST_PYTHON="${TINTORA_TEST_PYTHON}"
  TINTORA_REPORT_CHECK="${CMAKE_CURRENT_LIST_DIR}/report_check.py")
