// Nearest-neighbour scaling of the visible part of a picture: every image
// pixel becomes exactly z x z screen pixels at z:1, and every |z|-th pixel is
// shown at 1:|z|, so each zoom step shows whole image pixels. Only the part
// asked for is ever read.
#pragma once

#include <QImage>
#include <QRect>

#include "core/DIBImage.h"

// The part (zoomed coordinates, inside the zoomed picture) as an RGB32 image
// of its size; a null image when the memory cannot be had.
QImage ScaleVisiblePart(const TDIBImage& picture, int32_t zoom, const QRect& part);
