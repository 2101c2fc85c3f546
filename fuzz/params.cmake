tintora_add_fuzzer(params SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ParamsFuzzer.cpp LIBS tintora_engine)
