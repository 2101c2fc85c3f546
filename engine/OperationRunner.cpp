#include "engine/OperationRunner.h"

#include <new>

#include "engine/Operations.h"

bool TOperationRunner::Start(TDocument* document, bool cutFragmentTool) {
  repeatMode_ = false;
  if (cutFragmentTool) return CutFragment(document);
  return RunOperation(document, config_.ImageOperation);
}

bool TOperationRunner::Repeat(TDocument* document) {
  repeatMode_ = true;
  return RunOperation(document, config_.ImageOperation);
}

bool TOperationRunner::Dispatch(TDocument& document, int operation, TOperationTarget& target,
                                TRememberedLimits& limits) {
  TEngineContext context{config_, host_, saved_, repeatMode_};
  switch (operation) {
    case opCorrectImage:
      return CorrectImage(context, document, target, limits);
    case opCorrectLayer:
      return CorrectLayer(context, document, target);
    case opReplaceLayerColor:
    case opFillLayer:
    case opTransferLayer:
      return LayerColourOperation(context, document, target, operation);
    case opFilter:
      return FilterOperation(context, document, target);
    case opConvertToGray:
      return ConvertToGrayOperation(context, document, target);
    default:
      return false;
  }
}

bool TOperationRunner::RunOperation(TDocument* document, int operation) {
  if (!document || !document->Image) return false;
  host_.SetBusy(true);
  TDIBImage& picture = *document->Image;
  TRememberedLimits limits{picture.WhiteLimit, picture.BlackLimit};
  host_.ShowStartingCursor();
  TOperationTarget target;
  bool done = false;
  try {
    done = Dispatch(*document, operation, target, limits);
  } catch (const std::bad_alloc&) {
    DropTarget(target);
    host_.ShowError(ctOutOfMemory);
  }
  if (done && (operation == opCorrectImage || operation == opCorrectLayer)) {
    // The saved parameters keep the gamma that was used.
    config_.Gamma = 1.0f;
    host_.GammaReset();
  }
  host_.RestoreCursor();
  if (!done) {
    host_.SetBusy(false);
    return false;
  }
  target.Picture->Corrected = picture.Corrected || operation == opCorrectImage || operation == opCorrectLayer;
  if (target.IsNew()) {
    // The new picture keeps its creation limits, 255 white and 0 black.
    host_.OpenInNewWindow(std::move(target.NewPicture));
  } else {
    picture.WhiteLimit = limits.White;
    picture.BlackLimit = limits.Black;
    document->Saved = false;
    host_.DocumentChanged(*document);
  }
  host_.SetBusy(false);
  return true;
}
