# The collection files, the gamma list stream and the number texts.
tintora_add_test_suite(tintora_collection_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PaletteListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GammaListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarterCollectionTest.cpp
  LIBS tintora_collection_files)
target_compile_definitions(tintora_collection_files_tests PRIVATE
  TINTORA_STARTER_COLLECTION="${CMAKE_SOURCE_DIR}/data/Collection/Starter.col"
  TINTORA_GERMAN_STARTER_COLLECTION="${CMAKE_SOURCE_DIR}/data/Collection/Starter-de.col")

if(TARGET tintora_collections)
  tintora_add_test_suite(tintora_collections_tests WIDGETS
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/WidgetTestMain.cpp
      ${CMAKE_CURRENT_LIST_DIR}/WidgetTestSupport.cpp
      ${CMAKE_CURRENT_LIST_DIR}/NumberEditTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/TrackSizeBarTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PalettePanelTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ColSelectTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ColParamTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/GammaPanelTest.cpp
    LIBS tintora_collections)
endif()
