// The small picture of the file dialogs' preview: a file read through the
// image library and scaled down to fit a box, within bounds that keep the
// dialog responsive (file size, and a stop that a newer request sets).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>

#include "core/DIBImage.h"

// Files larger than this get no preview.
inline constexpr int64_t kMaxPreviewFileBytes = int64_t(64) << 20;

// The picture (1, 4, 8 or 24 bits) scaled to fit `box`, keeping its aspect
// and never enlarged; a null image for other depths or an empty picture.
QImage ScaledPreview(const TDIBImage& picture, QSize box);

// Reads the file for a preview. A null image when the file is missing, too
// large, not one of the image types, unreadable, or when `stop` became true
// while it was read (the read then ends early). Safe on a worker thread.
QImage LoadPreview(const QString& path, QSize box, const std::atomic<bool>& stop);
