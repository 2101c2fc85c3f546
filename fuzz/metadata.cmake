# The metadata readers (JPEG segments, PNG chunks, TIFF directories, and
# Exiv2 over the blocks they find) and the writers of what they keep.
tintora_add_fuzzer(metadata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MetadataFuzzer.cpp LIBS tintora_imaging tintora_platform)
