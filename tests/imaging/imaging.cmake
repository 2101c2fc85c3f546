tintora_add_test_suite(tintora_imaging_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ImagingTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportExportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtomicFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BmpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PcxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngBandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BandPipelineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JpegBandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JpegTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TiffTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RowKernelsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrossToolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetadataTest.cpp
  LIBS tintora_core tintora_imaging tintora_localization PNG::PNG JPEG::JPEG TIFF::TIFF PkgConfig::EXIV2)
