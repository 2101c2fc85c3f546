# The image file commands and the image dialogs: file dialogs and their
# filters and preview, SaveImage with the option dialogs, the recent-file
# list, and the Image Information, Size and Resolution dialogs.
if(TARGET tintora_shell_files)
  tintora_add_test_suite(tintora_shell_files_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/FileDialogsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/GermanDialogsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/ImageInformationTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/ImageResolutionTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/ImageSizeTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/PicturePreviewTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/RecentFilesTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dialogs/SaveImageTest.cpp
    LIBS tintora_shell_files JPEG::JPEG TIFF::TIFF
    WIDGETS)
  target_include_directories(tintora_shell_files_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/services)
endif()
