// The image file types the program opens and saves, told by the file name's
// extension compared in lower case: ".bmp", ".jpg", ".tif", ".png", ".pcx",
// and the other spellings ".jpeg", ".jpe" and ".tiff".
#pragma once

#include <string_view>

#include "imaging/FileExtension.h"

// The codec table of the file library decides.
inline bool IsImageFileName(std::string_view fileName) { return imaging::HasImageExtension(fileName); }
