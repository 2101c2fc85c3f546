# The shell's services: progress rules, message boxes, tip box, About box,
# help topics and window, tool icons; the dialogs on the numeric edits; and
# message 1176 over D-Bus.
set(TINTORA_SHELL_SERVICES_TESTS ${CMAKE_CURRENT_LIST_DIR}/services)

if(TARGET tintora_shell_services AND TARGET tintora_tips)
  tintora_add_test_suite(tintora_shell_services_tests
    SOURCES
      ${TINTORA_SHELL_SERVICES_TESTS}/ServicesTestMain.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/AboutBoxTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/BusyControllerTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/HelpTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/IconsTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/MessageBoxesTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/QtTranslationsTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/TipBoxTest.cpp
    LIBS tintora_shell_services tintora_tips
    WIDGETS)
  target_compile_definitions(tintora_shell_services_tests PRIVATE
    TINTORA_HELP_SOURCE_DIR="${CMAKE_SOURCE_DIR}/data/Help")
endif()

if(TARGET tintora_shell_dialogs)
  tintora_add_test_suite(tintora_shell_dialogs_tests
    SOURCES
      ${TINTORA_SHELL_SERVICES_TESTS}/ServicesTestMain.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/BackgroundDialogTest.cpp
      ${TINTORA_SHELL_SERVICES_TESTS}/OptionsDialogTest.cpp
    LIBS tintora_shell_dialogs
    WIDGETS)
endif()

if(TARGET tintora_platform_qt AND TARGET Qt6::DBus AND TARGET Qt6::Test)
  tintora_add_test_suite(tintora_message_endpoint_tests
    SOURCES ${TINTORA_SHELL_SERVICES_TESTS}/MessageEndpointTest.cpp
    LIBS tintora_platform_qt
    WIDGETS)

  # Each case on a private session bus of its own; one sends the message with
  # the real tintora-cli.
  find_program(TINTORA_DBUS_RUN_SESSION dbus-run-session REQUIRED)
  tintora_add_test_suite(tintora_message_endpoint_bus_tests
    SOURCES ${TINTORA_SHELL_SERVICES_TESTS}/MessageEndpointBusTest.cpp
    LIBS tintora_platform_qt
    RUN_UNDER ${TINTORA_DBUS_RUN_SESSION} --
    WIDGETS)
  add_dependencies(tintora_message_endpoint_bus_tests tintora-cli)
  target_compile_definitions(tintora_message_endpoint_bus_tests PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")
endif()
