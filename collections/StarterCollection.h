// The collection the program ships with and loads at first start: colours
// whose true value a photographer often knows in a picture.
#pragma once

#include "collections/PaletteList.h"

// Replaces the entries of `list` by the starter colours.
void FillStarterCollection(TPaletteList& list);
