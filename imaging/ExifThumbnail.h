// The small JPEG picture that EXIF carries for file managers, made anew
// from the picture being saved, so that it shows what the file holds.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/DibView.h"

namespace imaging {

constexpr uint32_t kExifThumbnailSide = 160;

// At most 160 pixels on its longer side, each the mean of the pixels it
// stands for (sampled on a grid of up to 4 x 4); empty when it cannot be made.
std::vector<uint8_t> ExifThumbnail(const TDibView& picture);

}  // namespace imaging
