// A second picture with the same header, pixels, limits and Corrected flag.
#pragma once

#include <memory>

#include "core/DIBImage.h"

// Null when the memory cannot be had.
std::unique_ptr<TDIBImage> CopyPicture(const TDIBImage& picture);
// The bytes a picture holds: header, colour table and pixels.
uint64_t PictureBytes(const TDIBImage& picture);
