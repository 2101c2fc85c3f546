// "Extract new color from image": the colour of the active mark, for the
// caller to add to the collection with an empty name.
#pragma once

#include <optional>

#include "core/Document.h"

// The dominant mean colour of the picture inside the active region; none
// without a document or without an active region.
std::optional<RGBTRIPLE> ExtractNewColour(const TDocument* document);
