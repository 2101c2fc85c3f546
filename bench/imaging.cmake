tintora_add_benchmark(tintora_bench_imaging SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ImagingBench.cpp LIBS tintora_imaging)

# The benchmark picture as a file, for bench/ImagingCompare.sh.
add_executable(tintora_bench_picture ${CMAKE_CURRENT_SOURCE_DIR}/MakeBenchPicture.cpp)
target_link_libraries(tintora_bench_picture PRIVATE tintora_bench_support tintora_imaging)
set_target_properties(tintora_bench_picture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# Peak memory of the readers, measured on tintora-cli info in a process of its own.
tintora_add_benchmark(tintora_bench_reader_memory SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ReaderMemoryBench.cpp
  LIBS PNG::PNG JPEG::JPEG TIFF::TIFF)
add_dependencies(tintora_bench_reader_memory tintora-cli)
target_compile_definitions(tintora_bench_reader_memory PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")

# Opening and saving a JPEG file with and without a camera's metadata.
tintora_add_benchmark(tintora_bench_metadata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MetadataBench.cpp
  LIBS tintora_core tintora_imaging PkgConfig::EXIV2)
