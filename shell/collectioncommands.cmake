# The main window's collection commands: open, save, add, edit, delete,
# extract, the picked colour, start-up and shutdown of the collection, and
# the default choosers and boxes they use.
# tintora_settings, tintora_shell_services and tintora_shell_files come from
# the other lists of this folder, which may be read after this one; the
# folders they need are checked instead.
if(TARGET tintora_collections AND TARGET tintora_document)
  add_library(tintora_shell_collections STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CollectionCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollectionHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollectionStartup.cpp
  )
  target_link_libraries(tintora_shell_collections PUBLIC
    tintora_collections tintora_settings tintora_shell_services tintora_shell_files tintora_core
    tintora_platform_qt Qt6::Widgets)
endif()
