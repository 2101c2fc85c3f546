// The image file types the program opens and saves, told by the file name's
// extension compared in lower case: ".bmp", ".jpg", ".tif", ".png", ".pcx".
// Other spellings (".jpeg", ".tiff") are not image files to the program.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "imaging/FileExtension.h"

inline constexpr std::array<std::string_view, 5> kImageFileExtensions{".bmp", ".jpg", ".tif", ".png", ".pcx"};

inline bool IsImageFileName(std::string_view fileName) {
  const std::string extension = imaging::LowerCaseExtension(fileName);
  for (std::string_view known : kImageFileExtensions)
    if (extension == known) return true;
  return false;
}
