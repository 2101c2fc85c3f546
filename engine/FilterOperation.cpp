#include <algorithm>

#include "engine/BoxMembership.h"
#include "engine/LayerBoxes.h"
#include "engine/LayerFill.h"
#include "engine/LayerMask.h"
#include "engine/Operations.h"

bool FilterOperation(TEngineContext& context, TDocument& document, TOperationTarget& target) {
  TBoxList boxes;
  if (context.RepeatMode && context.Saved.Filter()) {
    boxes = *context.Saved.Filter();
  } else {
    if (!BuildPixelBoxes(context, document, boxes)) return false;
    context.Saved.SetFilter(boxes);
  }
  TMatrix mask;
  if (!mask.Init(document.ImageWidth(), document.ImageHeight())) {
    context.Host.ShowError(ctOutOfMemory);
    return false;
  }
  if (!PrepareTarget(context, document, target)) return false;

  const TBoxMembership membership(boxes, int64_t(document.ImageWidth()) * document.ImageHeight());
  // A damaged record must not leave a new picture unwritten.
  const int passes = std::clamp<int>(context.Config.FilterPasses, 1, 10);
  const TProgressFunc progress = context.Progress();
  bool cancelled = false;
  {
    TBusyScope busy(context.Host);
    for (int pass = 1; pass <= passes && !cancelled; ++pass) {
      // Each pass starts from the full area mask and works on the result of
      // the pass before.
      const TDIBImage& source = pass == 1 ? *document.Image : *target.Picture;
      FillMaskFromAreas(document, mask);
      // Building the mask changes no pixel, so the first one may always stop.
      busy.Begin(ctBuildLayerMask, pass == 1 || context.NewWindow());
      cancelled = !BuildLayerMask(source, membership, mask, std::nullopt, progress);
      if (cancelled) break;
      mask.ClearRuns(std::nullopt, 2);
      busy.Begin(ctCorrectImage, context.NewWindow());
      cancelled = !GrayByMax(source, *target.Picture, mask, progress);
    }
  }
  if (cancelled) {
    DropTarget(target);
    return false;
  }
  return true;
}
