// Pictures and arrangements for the panorama tests.
#pragma once

#include <memory>
#include <vector>

#include "panorama/PanoramaData.h"

// A picture of `bits` (1, 4 or 8) bits per pixel with the given table,
// pixel (x, y) = index(x, y).
std::unique_ptr<TDIBImage> MakeIndexedPicture(int32_t width, int32_t height, uint16_t bits,
                                              const std::vector<RGBQUAD>& table,
                                              uint32_t (*index)(int32_t x, int32_t y));
// The panorama of the pictures in their order, placed as the window starts.
TPanoramaData PanoramaOf(const std::vector<const TDIBImage*>& pictures);
// The colour of pixel (x, y) of a picture of any depth.
RGBTRIPLE ColourAt(const TDIBImage& picture, int32_t x, int32_t y);
