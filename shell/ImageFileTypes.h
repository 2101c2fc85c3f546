// The image file types the program opens and saves, told by the file name's
// extension compared in lower case: ".bmp", ".jpg", ".tif", ".png", ".pcx".
// Other spellings (".jpeg", ".tiff") are not image files to the program.
#pragma once

#include <string_view>

#include "imaging/FileExtension.h"

// The codec table of the file library decides.
inline bool IsImageFileName(std::string_view fileName) { return imaging::HasImageExtension(fileName); }
