# The panorama's placements and composition (plain C++), and tintora-cli
# panorama against the same composition.
tintora_add_test_suite(tintora_panorama_model_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuildPanoramaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaCliTest.cpp
  LIBS tintora_panorama_model)
add_dependencies(tintora_panorama_model_tests tintora-cli)
target_compile_definitions(tintora_panorama_model_tests PRIVATE TINTORA_CLI="$<TARGET_FILE:tintora-cli>")

# The panorama window on the offscreen platform.
tintora_add_test_suite(tintora_panorama_window_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/document/DocumentTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaWindowFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanoramaLocationTest.cpp
  LIBS tintora_panorama
  WIDGETS)
