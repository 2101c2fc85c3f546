tintora_add_fuzzer(collection SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CollectionFuzzer.cpp LIBS tintora_collection_files)
tintora_add_fuzzer(collection_gammas SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CollectionGammasFuzzer.cpp
                   LIBS tintora_collection_files)
