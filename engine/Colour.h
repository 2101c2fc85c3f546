// Channel access for the engine's colours: blue, green, red.
#pragma once

#include <cstdint>

#include "core/MathProcs.h"
#include "platform/WinTypes.h"

// Channel c of a colour: 0 blue, 1 green, 2 red.
inline uint8_t& Channel(RGBTRIPLE& colour, int c) {
  return c == 0 ? colour.rgbtBlue : c == 1 ? colour.rgbtGreen : colour.rgbtRed;
}
inline uint8_t Channel(const RGBTRIPLE& colour, int c) {
  return c == 0 ? colour.rgbtBlue : c == 1 ? colour.rgbtGreen : colour.rgbtRed;
}
inline uint8_t MaxChannel(RGBTRIPLE c) { return Max3(c.rgbtBlue, c.rgbtGreen, c.rgbtRed); }
inline uint8_t MinChannel(RGBTRIPLE c) { return Min3(c.rgbtBlue, c.rgbtGreen, c.rgbtRed); }
inline RGBTRIPLE Gray(uint8_t v) { return {v, v, v}; }
