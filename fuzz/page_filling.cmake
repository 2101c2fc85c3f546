tintora_add_fuzzer(page_filling SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PageFillingFuzzer.cpp LIBS tintora_print_layout)
