// The favourite gamma values as they are stored (settings value
// "GammasBuffer" and the gamma block of an example): int32 count N, then N
// 80-bit extended numbers. In the program they are the texts of the gamma
// list, written in the gamma edit's format.
#pragma once

#include <string>
#include <vector>

#include "core/Stream.h"

// The gamma edit shows one digit before and two after the point.
inline constexpr int kGammaBeforePoint = 1;
inline constexpr int kGammaAfterPoint = 2;

// A favourites list that grows past this only comes from a damaged block;
// reading stops there instead of building texts without end.
inline constexpr size_t kMaxGammaItems = 1024;

// The list the program starts with: "1.40", "1.70", "2.20".
const std::vector<std::string>& DesignedGammas();

// A value in the gamma edit's format ("1.40"; ten or more takes more digits).
std::string FormatGamma(long double value);

// The texts of a stored list, in stream order. A count of 0 (or below) gives
// an empty list; a block that ends early gives the values read so far
// followed by the designed ones.
std::vector<std::string> ReadGammaList(TStream& stream);

// Writes the count and the values of the texts that parse as numbers (every
// text the program makes does), so that the count always matches the values.
bool WriteGammaList(TStream& stream, const std::vector<std::string>& items);
