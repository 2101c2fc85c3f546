tintora_add_fuzzer(stream_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StreamListFuzzer.cpp LIBS tintora_core)
