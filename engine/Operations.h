// The image operations that Start and Repeat run on the active document. Each
// writes its result into the target (prepared by the operation itself) and
// answers whether it succeeded; the runner puts the result in place.
#pragma once

#include "core/Document.h"
#include "engine/EngineContext.h"
#include "engine/OperationTarget.h"

// The document picture's limits, remembered when the run began; an in-place
// run gives them back to the picture afterwards.
struct TRememberedLimits {
  RGBTRIPLE White;
  RGBTRIPLE Black;
};

// Operation 0. The remembered limits become the old limits mapped through
// the correction's curves.
bool CorrectImage(TEngineContext& context, TDocument& document, TOperationTarget& target,
                  TRememberedLimits& limits);
// Operation 1.
bool CorrectLayer(TEngineContext& context, TDocument& document, TOperationTarget& target);
// Operations 2 "Replace layer color", 3 "Fill layer" and 4 "Transfer layer".
bool LayerColourOperation(TEngineContext& context, TDocument& document, TOperationTarget& target,
                          int Operation);
// Operation 5.
bool FilterOperation(TEngineContext& context, TDocument& document, TOperationTarget& target);
// Operation 6, from the menu only.
bool ConvertToGrayOperation(TEngineContext& context, TDocument& document, TOperationTarget& target);
