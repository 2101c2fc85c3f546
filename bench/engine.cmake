tintora_add_benchmark(tintora_bench_engine SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/EngineBench.cpp LIBS tintora_engine)
