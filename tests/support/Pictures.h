// Small pictures for the tests, made in the test itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/DIBImage.h"

// A 24-bit picture whose pixel (x, y), y from the top, is colour(x, y).
std::unique_ptr<TDIBImage> MakePicture(int32_t width, int32_t height,
                                       const std::function<RGBTRIPLE(int32_t x, int32_t y)>& colour);
// A 24-bit picture of one colour.
std::unique_ptr<TDIBImage> MakeFlatPicture(int32_t width, int32_t height, RGBTRIPLE colour);
// A photograph-like picture: smooth gradients with texture and a few
// saturated and black spots, the same for the same seed.
std::unique_ptr<TDIBImage> MakePhotoLikePicture(int32_t width, int32_t height, uint32_t seed = 1);

RGBTRIPLE PixelAt(const TDIBImage& picture, int32_t x, int32_t y);
void SetPixel(TDIBImage& picture, int32_t x, int32_t y, RGBTRIPLE colour);
// True when both pictures have the same header fields that matter and the same pixels.
bool SamePixels(const TDIBImage& a, const TDIBImage& b);
