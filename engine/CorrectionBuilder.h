// Measuring the marks of a document and turning them into the curves, the
// gamma and the background suppression of a correction run.
#pragma once

#include "core/Document.h"
#include "engine/CorrectionParams.h"
#include "engine/EngineContext.h"

// The caller has set Auto, MaskOn and an empty CurveList. On success
// CurveList, Curves, GammaOn, GammaTable, SuppressOn, SuppressChannel and
// SuppressTable are filled. False when the user refused a question or the
// background dialog was cancelled (or the area mask could not be had).
bool BuildCorrectionParams(TEngineContext& context, TDocument& document, TCorrectionParams& Params);

// Asks for special correction when the reference white and black differ far
// less in one channel than in another; may lower K in the suppressed channel.
// False when the background dialog was cancelled.
bool CheckBackground(TEngineContext& context, RGBTRIPLE W, RGBTRIPLE& K, TCorrectionParams& Params);

// One curve set per group of colour regions (same target colour), each moving
// the group's measured colour toward the current collection colour. False
// when a measured colour fell outside the range and the user said No.
bool ReferenceColourCurves(TEngineContext& context, TDocument& document, TCurveList& List, RGBTRIPLE SB,
                           RGBTRIPLE DB, RGBTRIPLE SW, RGBTRIPLE DW);
