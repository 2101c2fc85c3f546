tintora_add_fuzzer(clipboard SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ClipboardFuzzer.cpp LIBS tintora_platform)
