/*
 * Takes the saved parameters in repeat mode, or builds and saves new ones, then prepares the
 * target and runs the pixel routine under a busy scope.
 */
#include "engine/ApplyCorrection.h"
#include "engine/CorrectionBuilder.h"
#include "engine/Operations.h"

bool CorrectImage(TEngineContext& context, TDocument& document, TOperationTarget& target,
                  TRememberedLimits& limits) {
  TCorrectionParams params;
  if (context.RepeatMode && context.Saved.Image()) {
    params = *context.Saved.Image();
  } else {
    // An image already marked Corrected gets no automatic search for extremes, whatever the
    // configuration says.
    params.Auto = !document.Image->Corrected && context.Config.Auto;
    params.MaskOn = false;
    if (!BuildCorrectionParams(context, document, params)) return false;
    context.Saved.SetImage(params);
  }
  if (!PrepareTarget(context, document, target)) return false;
  bool done;
  {
    TBusyScope busy(context.Host, ctCorrectImage, context.NewWindow());
    done = ApplyCorrection(*document.Image, *target.Picture, params, context.Progress());
  }
  limits.White = params.Curves.Map(limits.White);
  limits.Black = params.Curves.Map(limits.Black);
  if (!done) {
    DropTarget(target);
    return false;
  }
  return true;
}
