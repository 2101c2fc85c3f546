# The stored settings blocks, the settings store and the start-up and
# shutdown orders; every test process gets a settings folder of its own.
if(TARGET tintora_settings)
  tintora_add_test_suite(tintora_settings_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/SettingsTestHome.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsBlocksTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsRegistryTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SettingsStoreTest.cpp
    LIBS tintora_settings Qt6::Core)
endif()
