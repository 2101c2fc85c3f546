// Small documents, random pictures, curves and masks for the engine tests.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "core/Document.h"
#include "core/Matrix.h"
#include "core/PictureCopy.h"
#include "engine/CorrectionParams.h"

std::unique_ptr<TDocument> MakeDocument(std::unique_ptr<TDIBImage> picture);
TRefRegion& AddRegion(TDocument& document, TRegionKind kind, TRect rect, COLORREF target = 0);
TRefRegion& AddArea(TDocument& document, TRegionKind kind, TRect rect);

std::unique_ptr<TDIBImage> RandomPicture(std::mt19937& random, int32_t width, int32_t height);
TChannelCurves RandomCurves(std::mt19937& random);
// A mask of the picture's size with about `density` of its bits set.
std::shared_ptr<TMatrix> RandomMask(std::mt19937& random, int32_t width, int32_t height, double density);
