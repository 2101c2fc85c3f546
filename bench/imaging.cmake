tintora_add_benchmark(tintora_bench_imaging SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ImagingBench.cpp LIBS tintora_imaging)

# The benchmark picture as a file, for bench/ImagingCompare.sh.
add_executable(tintora_bench_picture ${CMAKE_CURRENT_SOURCE_DIR}/MakeBenchPicture.cpp)
target_link_libraries(tintora_bench_picture PRIVATE tintora_bench_support tintora_imaging)
set_target_properties(tintora_bench_picture PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
