# The image file commands and the image dialogs: file dialogs with the
# picture preview, SaveImage with the TIFF / PNG / JPEG option dialogs, the
# recent-file list and its menu entries, and the Image Information, Image
# Size and Image Resolution dialogs.
# The shell's other libraries are made by the lists beside this one, which
# may come later; only the folders built before the shell are checked.
if(TARGET tintora_collections AND TARGET tintora_document)
  add_library(tintora_shell_files STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CentredDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogNameFilters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormatOptionDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFileDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageInformation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageResolution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageSize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageSizeUnits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PicturePreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentFilesMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveImageAdapters.cpp
  )
  target_link_libraries(tintora_shell_files PUBLIC
    tintora_shell_services tintora_settings tintora_collections tintora_document
    Qt6::Widgets Qt6::PrintSupport Threads::Threads)
endif()
