# The shell's services: busy state and progress box, message boxes, About
# box, help window and topics, tool icons, and the background and Options
# dialogs. The main window is built from them.
add_library(tintora_shell_services STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AboutBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusyController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpTopics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MakerAddresses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtTranslations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolIcons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons/ToolIcons.qrc
)
target_link_libraries(tintora_shell_services PUBLIC tintora_localization tintora_core tintora_platform_qt Qt6::Widgets)

# The dialogs built on the numeric edits of collections/.
if(TARGET tintora_collections)
  add_library(tintora_shell_dialogs STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsDialog.cpp
  )
  target_link_libraries(tintora_shell_dialogs PUBLIC tintora_shell_services tintora_collections tintora_localization)
endif()
