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

bool TOperationRunner::RunGuarded(const std::function<bool(TOperationScope&)>& body) {
  TOperationScope scope(host_);
  try {
    return body(scope);
  } catch (const std::bad_alloc&) {
    scope.RestoreCursor();
    host_.ShowError(ctOutOfMemory);
  } catch (...) {
    // A thread that cannot start, say: the operation ends here, as far as it
    // got, and the program goes on.
    scope.RestoreCursor();
    host_.ShowError(ctOperationFailed);
  }
  return false;
}

bool TOperationRunner::RunOperation(TDocument* document, int operation) {
  if (!document || !document->Image) return false;
  return RunGuarded([&](TOperationScope& scope) {
    TDIBImage& picture = *document->Image;
    TRememberedLimits limits{picture.WhiteLimit, picture.BlackLimit};
    // A new target picture goes with the scope when the operation fails.
    TOperationTarget target;
    const bool done = Dispatch(*document, operation, target, limits);
    if (done && (operation == opCorrectImage || operation == opCorrectLayer)) {
      // The saved parameters keep the gamma that was used.
      config_.Gamma = 1.0f;
      host_.GammaReset();
    }
    scope.RestoreCursor();
    if (!done) return false;
    target.Picture->Corrected =
        picture.Corrected || operation == opCorrectImage || operation == opCorrectLayer;
    if (target.IsNew()) {
      // The new picture keeps its creation limits, 255 white and 0 black.
      OpenResultInNewWindow(host_, *document, std::move(target.NewPicture));
    } else {
      picture.WhiteLimit = limits.White;
      picture.BlackLimit = limits.Black;
      document->Saved = false;
      host_.DocumentChanged(*document);
    }
    return true;
  });
}
