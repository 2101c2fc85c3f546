// The collection the program ships with and loads at first start: colours
// whose true value a photographer often knows in a picture.
#pragma once

#include "collections/PaletteList.h"

#include <string_view>

// Replaces the entries of `list` by the starter colours, named in English,
// or in German for `language` "de".
void FillStarterCollection(TPaletteList& list, std::string_view language = "en");
