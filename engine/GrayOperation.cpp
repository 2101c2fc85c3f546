/*
 * Converts the document's picture to gray into the prepared target; the run may be cancelled only
 * for a new window, and an unfinished target is dropped.
 */
#include "core/PixelRoutines.h"
#include "engine/Operations.h"

bool ConvertToGrayOperation(TEngineContext& context, TDocument& document, TOperationTarget& target) {
  if (!PrepareTarget(context, document, target)) return false;
  const TMatrix everyPixel;  // no storage: every pixel is converted
  bool done;
  {
    TBusyScope busy(context.Host, ctConvertToGray, context.NewWindow());
    done = ConvertToGray(*document.Image, *target.Picture, everyPixel, context.Progress());
  }
  if (!done) DropTarget(target);
  return done;
}
