# The main window's collection commands over a scripted user: files, the
# dialogs and question, editing, the palette's events, start-up and exit.
if(TARGET tintora_shell_collections)
  set(TINTORA_COLLECTION_COMMAND_TESTS ${CMAKE_CURRENT_LIST_DIR}/collectioncommands)
  tintora_add_test_suite(tintora_collection_commands_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionFixture.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionFilesTest.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionEditingTest.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionLifecycleTest.cpp
    LIBS tintora_shell_collections
    WIDGETS)
endif()

# A correction as a user makes it: colours picked from a real photograph,
# regions marked with them in a document window, "Correct image" through the
# engine.
if(TARGET tintora_shell_collections AND TARGET tintora_document AND TARGET tintora_engine)
  tintora_add_test_suite(tintora_collection_workflow_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/engine/FakeHost.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionFixture.cpp
      ${TINTORA_COLLECTION_COMMAND_TESTS}/CollectionWorkflowTest.cpp
    LIBS tintora_shell_collections tintora_document tintora_engine
    WIDGETS)
  # coffee.jpg beside the tests: the photograph "coffee" of the scikit-image
  # sample data (CC0, Rachel Michetti), 600 x 400.
  target_compile_definitions(tintora_collection_workflow_tests PRIVATE
    TINTORA_COLLECTION_FIXTURES="${TINTORA_COLLECTION_COMMAND_TESTS}")
endif()
