// One entry of a colour collection.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

struct TPaletteColor {
  int32_t Kind = 0;                    // 0 for every entry the program makes; kept as read otherwise
  COLORREF Color = 0;                  // red in the low byte
  int32_t SecondColor = 0;             // not interpreted; equals Color for entries the program makes
  std::array<uint8_t, 16> Reserved{};  // not interpreted; zero for entries the program makes
  std::string Comment;                 // name and commentary, lines separated by CR LF

  friend bool operator==(const TPaletteColor&, const TPaletteColor&) = default;
};

// The entry that Add, Extract and a picked colour append to the collection.
TPaletteColor NewCollectionEntry(uint8_t red, uint8_t green, uint8_t blue, std::string comment);
