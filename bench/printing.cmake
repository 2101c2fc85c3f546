if(TARGET tintora_printing)
  tintora_add_benchmark(tintora_bench_printing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PrintBench.cpp
    LIBS tintora_printing)
endif()
