// Nearest-neighbour scaling of the visible part of a picture: every image
// pixel becomes exactly z x z screen pixels at z:1, and every |z|-th pixel is
// shown at 1:|z|, so each zoom step shows whole image pixels. Only the part
// asked for is ever read.
#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "core/DIBImage.h"

// The part (zoomed coordinates, inside the zoomed picture) as an RGB32 image
// of its size; a null image when the memory cannot be had.
QImage ScaleVisiblePart(const TDIBImage& picture, int32_t zoom, const QRect& part);

// The pixels at columns xs and rows ys (picture coordinates, each inside the
// picture) as an RGB32 image of xs.size() x ys.size(): the nearest-neighbour
// scaling of any mapping from output to picture pixels.
QImage SamplePixels(const TDIBImage& picture, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys);
