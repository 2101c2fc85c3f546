# The correction workflow end to end, as a user does it in the real main
# window: pictures opened by file, marks dragged with the tools, the
# operation chosen and started, the engine's questions answered, the result
# saved; every result compared with what tintora-cli makes of the same file.
if(TARGET tintora_mainwindow AND TARGET tintora-cli)
  set(TINTORA_WORKFLOW_TESTS ${CMAKE_CURRENT_LIST_DIR}/workflow)
  tintora_add_test_suite(tintora_workflow_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${CMAKE_CURRENT_LIST_DIR}/mainwindow/MainWindowFixture.cpp
      ${TINTORA_WORKFLOW_TESTS}/CommandLineTool.cpp
      ${TINTORA_WORKFLOW_TESTS}/ScriptedUser.cpp
      ${TINTORA_WORKFLOW_TESTS}/WorkflowFixture.cpp
      ${TINTORA_WORKFLOW_TESTS}/CorrectionWorkflowTest.cpp
      ${TINTORA_WORKFLOW_TESTS}/OperationWorkflowTest.cpp
      ${TINTORA_WORKFLOW_TESTS}/InPlaceWorkflowTest.cpp
      ${TINTORA_WORKFLOW_TESTS}/SaveWorkflowTest.cpp
      ${TINTORA_WORKFLOW_TESTS}/ControlsWorkflowTest.cpp
      ${TINTORA_WORKFLOW_TESTS}/UndoWorkflowTest.cpp
    LIBS tintora_mainwindow
    WIDGETS)
  target_compile_definitions(tintora_workflow_tests PRIVATE
    TINTORA_CLI="$<TARGET_FILE:tintora-cli>" TINTORA_WORKFLOW_FIXTURES="${TINTORA_WORKFLOW_TESTS}")
  add_dependencies(tintora_workflow_tests tintora-cli tintora_data)
endif()
