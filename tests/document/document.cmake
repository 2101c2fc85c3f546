# The document window on the offscreen platform, hosted in a QMdiArea.
tintora_add_test_suite(tintora_document_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DocumentTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomMathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MouseToolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaintingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloseAndMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolCursorsTest.cpp
  LIBS tintora_document
  WIDGETS)

# The clipboard bitmap codec is plain C++.
tintora_add_test_suite(tintora_clipboard_dib_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClipboardDibTest.cpp
  LIBS tintora_platform)
