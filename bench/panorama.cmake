tintora_add_benchmark(tintora_bench_panorama SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PanoramaBench.cpp LIBS tintora_panorama_model)
if(TARGET tintora_panorama)
  tintora_add_benchmark(tintora_bench_panorama_view SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PanoramaViewBench.cpp LIBS tintora_panorama)
endif()
