tintora_add_fuzzer(scan_picture SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ScanPictureFuzzer.cpp LIBS tintora_platform)
