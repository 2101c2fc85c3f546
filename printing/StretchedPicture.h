// A picture stretched to another size by dropping or repeating whole pixels
// (colour on colour), as the preview and the print job draw it. Only the
// pixels of the result are ever read, so a large picture shrinks fast.
#pragma once

#include <QImage>

#include "core/DIBImage.h"

// 24-bit pictures only; a null image for any other or when the memory cannot
// be had.
QImage StretchedPicture(const TDIBImage& picture, int width, int height);
