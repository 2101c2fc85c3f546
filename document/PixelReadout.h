// The colour of one picture pixel, for the read-out under the mouse: 24-bit
// pixels directly, 8-bit and 4-bit ones through the colour table.
#pragma once

#include <cstdint>
#include <optional>

#include "core/DIBImage.h"

struct TPixelColour {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  friend bool operator==(const TPixelColour&, const TPixelColour&) = default;
};

// None outside the picture, for other depths, and for an index beyond the
// colour table.
std::optional<TPixelColour> ReadDibPixel(const TDIBImage& picture, int32_t x, int32_t y);
