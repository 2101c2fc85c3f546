# The main window: start-up and shutdown, the enabling of the controls, the
# bottom panel's arrangements, the tool mode and message 1176, the document
# windows' bookkeeping, opening files and the clipboard, the operations; and
# the real program started in a child process.
if(TARGET tintora_mainwindow)
  set(TINTORA_MAINWINDOW_TESTS ${CMAKE_CURRENT_LIST_DIR}/mainwindow)
  tintora_add_test_suite(tintora_mainwindow_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${TINTORA_MAINWINDOW_TESTS}/MainWindowFixture.cpp
      ${TINTORA_MAINWINDOW_TESTS}/StartupShutdownTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/ControlsTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/DocumentWindowsTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/ImageFilesTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/WindowStateTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/OperationsTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/PanoramaCommandTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/PrintCommandsTest.cpp
      ${TINTORA_MAINWINDOW_TESTS}/MenuBarSlotsTest.cpp
    LIBS tintora_mainwindow
    WIDGETS)

  # Each case starts an X server of its own; one at a time keeps them from
  # slowing each other down.
  tintora_add_test_suite(tintora_program_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${TINTORA_MAINWINDOW_TESTS}/ProgramTest.cpp
    LIBS tintora_settings Qt6::Gui
    RESOURCE_LOCK tintora_program_display TIMEOUT 300)
  target_compile_definitions(tintora_program_tests PRIVATE
    TINTORA_PROGRAM="$<TARGET_FILE:tintora>" TINTORA_CLI="$<TARGET_FILE:tintora-cli>")
  add_dependencies(tintora_program_tests tintora tintora-cli)
endif()
