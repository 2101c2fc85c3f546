tintora_add_benchmark(tintora_bench_history SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/HistoryBench.cpp LIBS tintora_core)
