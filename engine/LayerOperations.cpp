#include "engine/ApplyCorrection.h"
#include "engine/CorrectionBuilder.h"
#include "engine/LayerBoxes.h"
#include "engine/LayerFill.h"
#include "engine/LayerMask.h"
#include "engine/Operations.h"

namespace {

// The layer of the document: its area mask without the pixels outside every
// box. nullptr (after the error box Common #57) when no mask can be had.
std::shared_ptr<TMatrix> FindLayer(TEngineContext& context, const TDocument& document,
                                   const TBoxList& boxes) {
  auto mask = std::make_shared<TMatrix>();
  if (!mask->Init(document.ImageWidth(), document.ImageHeight())) {
    context.Host.ShowError(ctOutOfMemory);
    return nullptr;
  }
  FillMaskFromAreas(document, *mask);
  BuildLayerMask(*document.Image, boxes, *mask, std::nullopt, nullptr);
  return mask;
}

TCommonText LayerCaption(int operation) {
  return TCommonText(ctReplaceLayerColor + (operation - opReplaceLayerColor));
}

}  // namespace

bool CorrectLayer(TEngineContext& context, TDocument& document, TOperationTarget& target) {
  TCorrectionParams params;
  if (context.RepeatMode && context.Saved.Layer()) {
    // The layer is found again, with the saved boxes, in this picture and
    // within this document's areas.
    params = *context.Saved.Layer();
    params.Mask = FindLayer(context, document, params.Boxes);
    context.Saved.SetLayerMask(params.Mask);
    if (!params.Mask) return false;
  } else {
    params.MaskOn = true;
    // The opposite condition of "Correct image": the search serves a picture
    // that was already corrected as a whole.
    params.Auto = document.Image->Corrected && context.Config.Auto;
    if (!BuildCorrectionParams(context, document, params)) return false;
    if (!BuildLayerBoxes(context, document, params.Boxes)) return false;
    params.Mask = FindLayer(context, document, params.Boxes);
    if (!params.Mask) return false;
    context.Saved.SetLayer(params);
  }
  if (!PrepareTarget(context, document, target)) return false;
  bool done;
  {
    TBusyScope busy(context.Host, ctCorrectLayer, context.NewWindow());
    done = ApplyCorrection(*document.Image, *target.Picture, params, context.Progress());
  }
  if (!done) DropTarget(target);
  return done;
}

bool LayerColourOperation(TEngineContext& context, TDocument& document, TOperationTarget& target,
                          int Operation) {
  if (Operation < opReplaceLayerColor || Operation > opTransferLayer) return false;
  TLayerColourCopy copy;
  if (context.RepeatMode && context.Saved.LayerColour(Operation)) {
    copy = *context.Saved.LayerColour(Operation);
  } else {
    if (!BuildLayerBoxes(context, document, copy.Boxes)) return false;
    const TConfigRecord& config = context.Config;
    copy.Colour = {config.CollectionBlue, config.CollectionGreen, config.CollectionRed};
    context.Saved.SetLayerColour(Operation, copy);
  }
  const std::shared_ptr<TMatrix> mask = FindLayer(context, document, copy.Boxes);
  if (!mask) return false;
  if (!PrepareTarget(context, document, target)) return false;
  bool done;
  {
    TBusyScope busy(context.Host, LayerCaption(Operation), context.NewWindow());
    done = LayerFill(*document.Image, *target.Picture, *mask, uint8_t(Operation), copy.Colour,
                     context.Progress());
  }
  if (!done) DropTarget(target);
  return done;
}
