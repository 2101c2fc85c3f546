# Acquisition over SANE and mail over xdg-email, commands of the main window
# (read after mainwindow.cmake, whose library they join).
target_sources(tintora_mainwindow PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AcquireCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectSourceDialog.cpp
)
target_link_libraries(tintora_mainwindow PUBLIC tintora_scanner)
