tintora_add_test_suite(tintora_worker_pool_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WorkerPoolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeptPicturesTest.cpp
  LIBS tintora_platform)
