tintora_add_fuzzer(profile_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ProfileFileFuzzer.cpp
                   LIBS tintora_localization tintora_platform)
