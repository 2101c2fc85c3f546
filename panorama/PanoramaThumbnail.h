// The 32 x 32 picture of a list item: the whole picture scaled to fit with
// its aspect ratio kept, centred on white.
#pragma once

#include <QPixmap>

#include "core/DIBImage.h"

constexpr int kPanoramaThumbnailSize = 32;

QPixmap PanoramaThumbnail(const TDIBImage& picture);
