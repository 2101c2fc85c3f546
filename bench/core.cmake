tintora_add_benchmark(tintora_bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CoreBench.cpp LIBS tintora_core)
