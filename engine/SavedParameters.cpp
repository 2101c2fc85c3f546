/*
 * Keeps one copy per operation kind; the three layer colour operations share an array, and one
 * range check guards its index.
 */
#include "engine/SavedParameters.h"

namespace {
bool IsLayerColourOperation(int operation) {
  return operation >= opReplaceLayerColor && operation <= opTransferLayer;
}
}  // namespace

const TLayerColourCopy* TSavedParameters::LayerColour(int operation) const {
  return IsLayerColourOperation(operation) ? layerColour_[operation - opReplaceLayerColor].get() : nullptr;
}

void TSavedParameters::SetLayerColour(int operation, TLayerColourCopy copy) {
  // Other operations are ignored and the copy is discarded.
  if (IsLayerColourOperation(operation))
    layerColour_[operation - opReplaceLayerColor] = std::make_unique<TLayerColourCopy>(std::move(copy));
}

bool TSavedParameters::Has(int operation) const {
  switch (operation) {
    case opCorrectImage:
      return image_ != nullptr;
    case opCorrectLayer:
      return layer_ != nullptr;
    case opFilter:
      return filter_ != nullptr;
    default:
      // opConvertToGray (6) lies outside 2 to 4, gets nullptr and so answers false.
      return LayerColour(operation) != nullptr;
  }
}
