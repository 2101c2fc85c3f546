// The EXIF orientation of a picture as stored, undone so that the picture
// stands upright: 1 as stored, 2 mirrored, 3 turned by 180 degrees, 4
// upside down, 5 mirrored along the falling diagonal, 6 to be turned by 90
// degrees clockwise, 7 mirrored along the rising diagonal, 8 to be turned
// by 270 degrees clockwise.
#pragma once

#include <memory>

#include "core/DIBImage.h"

// Turns and mirrors the picture upright. An orientation outside 2..8 leaves
// it as it is; prOk, or prNoMemory (the picture is then unchanged).
int ApplyOrientation(std::unique_ptr<TDIBImage>& picture, int orientation);
