#include "imaging/LibraryVersions.h"

#include <png.h>
#include <tiffio.h>
#include <zlib.h>
#include <cstdio>
#include <exiv2/version.hpp>

// jpeglib.h needs the standard definitions first.
#include <jpeglib.h>
#include <cstddef>

namespace imaging {

namespace {

// libjpeg-turbo tells only the version it was built as: 2001005 is 2.1.5.
std::string JpegVersion() {
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
  const int number = LIBJPEG_TURBO_VERSION_NUMBER;
  return std::to_string(number / 1000000) + "." + std::to_string(number / 1000 % 1000) + "." +
         std::to_string(number % 1000);
#else
  return std::to_string(JPEG_LIB_VERSION / 10) + std::string(1, char('a' + JPEG_LIB_VERSION % 10 - 1));
#endif
}

// "LIBTIFF, Version 4.5.0\nCopyright ...": the number after "Version ".
std::string TiffVersion() {
  const std::string text = TIFFGetVersion();
  const size_t at = text.find("Version ");
  if (at == std::string::npos) return text.substr(0, text.find('\n'));
  const size_t start = at + 8;
  return text.substr(start, text.find_first_of(" \n", start) - start);
}

}  // namespace

std::vector<TLibraryVersion> LibraryVersions() {
  return {
      {"libjpeg-turbo", JpegVersion()}, {"libpng", png_get_libpng_ver(nullptr)}, {"libtiff", TiffVersion()},
      {"zlib", zlibVersion()},          {"Exiv2", Exiv2::versionString()},
  };
}

}  // namespace imaging
