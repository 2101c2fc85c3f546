/*
 * Tests the document, its image and the active region in turn before following them, then measures
 * the region's rectangle through DominantMean.
 */
#include "engine/ColourExtraction.h"

#include "core/Measurements.h"
#include "core/PictureRect.h"

std::optional<RGBTRIPLE> ExtractNewColour(const TDocument* document) {
  if (!document || !document->Image) return std::nullopt;
  const TRefRegion* active = document->Regions.GetActive();
  if (!active) return std::nullopt;
  return DominantMean(*document->Image, PictureRect(*document->Image, active->Rect));
}
