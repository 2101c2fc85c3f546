# Scanning and mail: the scanned page assembly, the scanner interface over
# SANE's test backend and a gray-only backend of the tests' own, and the
# mail component over a stand-in xdg-email.
set(TINTORA_SANE_TEST_BACKENDS ${CMAKE_BINARY_DIR}/tests/sane-backends)

# libsane-tintoragray.so.1, which SANE's dll backend finds on LD_LIBRARY_PATH.
add_library(sane-tintoragray SHARED ${CMAKE_CURRENT_LIST_DIR}/sane/GrayScanner.c)
target_compile_options(sane-tintoragray PRIVATE -Wno-missing-field-initializers)
set_target_properties(sane-tintoragray PROPERTIES
  SOVERSION 1 LIBRARY_OUTPUT_DIRECTORY ${TINTORA_SANE_TEST_BACKENDS})

# No cancellation for the reader threads of SANE's test backend: linked into
# the test programs and preloaded into the programs they start; built without
# the sanitizers, so that it can be preloaded into scanimage as well.
add_library(tintora-sane-no-reader-cancel SHARED ${CMAKE_CURRENT_LIST_DIR}/sane/NoReaderCancel.c)
target_compile_options(tintora-sane-no-reader-cancel PRIVATE -fno-sanitize=all)
target_link_options(tintora-sane-no-reader-cancel PRIVATE -fno-sanitize=all)
target_link_libraries(tintora-sane-no-reader-cancel PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(tintora-sane-no-reader-cancel PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${TINTORA_SANE_TEST_BACKENDS})

# The SANE configuration of a test, shared with the shell's acquisition tests.
add_library(tintora_sane_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/sane/SaneTestConfig.cpp)
target_link_libraries(tintora_sane_test_support PUBLIC tintora_scanner tintora_test_support
  tintora-sane-no-reader-cancel)
target_compile_definitions(tintora_sane_test_support PRIVATE
  TINTORA_TEST_SANE_BACKENDS="${TINTORA_SANE_TEST_BACKENDS}"
  TINTORA_TEST_SANE_NO_READER_CANCEL="$<TARGET_FILE:tintora-sane-no-reader-cancel>")
add_dependencies(tintora_sane_test_support sane-tintoragray)

tintora_add_test_suite(tintora_scanner_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ScanPictureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TwainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScanCommandTest.cpp
  LIBS tintora_sane_test_support tintora_core)
add_dependencies(tintora_scanner_tests tintora-cli)
target_compile_definitions(tintora_scanner_tests PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")

add_library(tintora_mail_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/mail/StandInMail.cpp)
tintora_add_test_suite(tintora_mail_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MailClientTest.cpp
  LIBS tintora_mail_test_support tintora_platform)
