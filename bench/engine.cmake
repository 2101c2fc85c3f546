tintora_add_benchmark(tintora_bench_engine SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/EngineBench.cpp LIBS tintora_engine)

# The curves of a saved correction as a table for libvips's maplut, for
# bench/ImagingCompare.sh.
add_executable(tintora_bench_lut ${CMAKE_CURRENT_SOURCE_DIR}/MakeBenchLut.cpp)
target_link_libraries(tintora_bench_lut PRIVATE tintora_engine)
set_target_properties(tintora_bench_lut PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
