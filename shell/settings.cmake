# Reading and writing the settings at start-up and shutdown (non-widget).
add_library(tintora_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp)
target_link_libraries(tintora_settings PUBLIC tintora_core tintora_localization tintora_platform_qt tintora_platform)
