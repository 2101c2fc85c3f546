tintora_add_fuzzer(example SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ExampleFuzzer.cpp LIBS tintora_example_files)
