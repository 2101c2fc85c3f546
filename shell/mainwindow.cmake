# The main window and the program a user starts: start-up and shutdown, the
# menus, the tool bar, the bottom panel, the document-window bookkeeping, the
# engine host and the commands that do not yet have parts of their own. The
# libraries named here may be described by files read after this one.
add_library(tintora_mainwindow STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationHook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BottomPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltInExamples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipboardCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocumentWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExampleMaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExampleResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExampleServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExampleTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBarSlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainToolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MDIParent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanoramaCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shutdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
)
target_link_libraries(tintora_mainwindow PUBLIC
  tintora_shell_files tintora_shell_collections tintora_shell_dialogs tintora_shell_services tintora_settings tintora_document tintora_panorama tintora_printing tintora_collections
  tintora_examples tintora_tips tintora_localization tintora_engine tintora_platform_qt Qt6::Widgets)
