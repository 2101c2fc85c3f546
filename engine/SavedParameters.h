// The parameters of the last run of each operation kind, which Repeat applies
// again. The main window owns one of these for the program's lifetime: a run
// that is not a repeat replaces the copy of its kind, nothing clears them.
#pragma once

#include <memory>

#include "engine/CorrectionParams.h"

// Operations of the image operation list, and grayscale from the menu.
enum TImageOperation : int {
  opCorrectImage = 0,
  opCorrectLayer = 1,
  opReplaceLayerColor = 2,
  opFillLayer = 3,
  opTransferLayer = 4,
  opFilter = 5,
  opConvertToGray = 6,
};

// The saved copy of "Replace layer color", "Fill layer" or "Transfer layer".
struct TLayerColourCopy {
  TBoxList Boxes;
  RGBTRIPLE Colour{0, 0, 0};
  friend bool operator==(const TLayerColourCopy&, const TLayerColourCopy&) = default;
};

class TSavedParameters {
 public:
  const TCorrectionParams* Image() const { return image_.get(); }
  const TCorrectionParams* Layer() const { return layer_.get(); }
  // Operation 2, 3 or 4.
  const TLayerColourCopy* LayerColour(int operation) const;
  const TBoxList* Filter() const { return filter_.get(); }
  // A saved copy exists for the operation (Repeat is enabled for it).
  bool Has(int operation) const;

  void SetImage(TCorrectionParams params) { image_ = std::make_unique<TCorrectionParams>(std::move(params)); }
  void SetLayer(TCorrectionParams params) { layer_ = std::make_unique<TCorrectionParams>(std::move(params)); }
  // Repeat of "Correct layer" finds the layer again and keeps its new mask here.
  void SetLayerMask(std::shared_ptr<TMatrix> mask) {
    if (layer_) layer_->Mask = std::move(mask);
  }
  void SetLayerColour(int operation, TLayerColourCopy copy);
  void SetFilter(TBoxList boxes) { filter_ = std::make_unique<TBoxList>(std::move(boxes)); }

 private:
  std::unique_ptr<TCorrectionParams> image_;
  std::unique_ptr<TCorrectionParams> layer_;
  std::unique_ptr<TLayerColourCopy> layerColour_[3];
  std::unique_ptr<TBoxList> filter_;
};
