// A small but complete ICC display profile (header, tag table, description,
// white point, primaries and gamma 2.2 curves) for the tests of metadata:
// what a camera set to Adobe RGB embeds, in a few hundred bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Version 2 keeps the description as 'desc' text, version 4 as 'mluc' in
// English; `seed` varies the primaries, so that two profiles differ.
std::vector<uint8_t> MakeIccProfile(const std::string& description, int version = 2, int seed = 0);
