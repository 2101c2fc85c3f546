# Acquire, Select Source and Send image to of the main window, over SANE's
# test backend and a stand-in xdg-email.
if(TARGET tintora_mainwindow AND TARGET tintora_sane_test_support)
  tintora_add_test_suite(tintora_scanmail_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/services/ServicesTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${CMAKE_CURRENT_LIST_DIR}/mainwindow/MainWindowFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/scanmail/AcquireTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/scanmail/SendImageToTest.cpp
    LIBS tintora_mainwindow tintora_sane_test_support tintora_mail_test_support
    WIDGETS)
endif()
