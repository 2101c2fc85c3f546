tintora_add_test_suite(tintora_engine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ApplyCorrectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReferenceRoutines.cpp
  LIBS tintora_engine)
