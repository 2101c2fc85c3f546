# The programs as a desktop and a shell see them: --help, --version and
# "version" without a display, the manual pages, the desktop entry, the
# AppStream metainfo and the bash completion as "cmake --install" puts them.
tintora_add_test_suite(tintora_desktop_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetadataRoundTripTest.cpp
  LIBS tintora_manual tintora_core)
add_dependencies(tintora_desktop_tests tintora-cli tintora_manual_pages)
target_compile_definitions(tintora_desktop_tests PRIVATE
  TINTORA_CLI="$<TARGET_FILE:tintora-cli>"
  TINTORA_CMAKE="${CMAKE_COMMAND}"
  TINTORA_BUILD_DIR="${CMAKE_BINARY_DIR}"
  TINTORA_VERSION="${PROJECT_VERSION}")
if(TARGET tintora)
  add_dependencies(tintora_desktop_tests tintora)
  target_compile_definitions(tintora_desktop_tests PRIVATE TINTORA_PROGRAM="$<TARGET_FILE:tintora>")
endif()
