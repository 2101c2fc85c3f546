tintora_add_fuzzer(settings_blocks SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SettingsBlocksFuzzer.cpp LIBS tintora_core)
