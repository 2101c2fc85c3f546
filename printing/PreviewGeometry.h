// The scaled picture of the sheet in the print layout dialog: the paper box,
// the printable area inside it, and the scale between printer pixels and
// preview pixels. Everything on the sheet is drawn where it will be printed:
// a rectangle in printer pixels from the corner of the sheet lies in the
// printable area at (position − physical offset) × scale.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "printing/PrinterMetrics.h"

struct TPreviewGeometry {
  int32_t PaperWidth = 0;  // the paper box, preview pixels
  int32_t PaperHeight = 0;
  TRect Printable;     // the printable area inside the paper box
  long double Sx = 0;  // preview pixels per printer pixel
  long double Sy = 0;
  int32_t OffsetX = 0;  // the printer's physical offset, printer pixels
  int32_t OffsetY = 0;

  // A rectangle of the sheet (printer pixels) in printable-area coordinates.
  TRect ToPreview(int32_t left, int32_t top, int32_t width, int32_t height) const;
  TRect AreaToPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  // The sheet position (printer pixels) of a point of the printable area.
  TPoint ToSheet(int32_t x, int32_t y) const;
};

// One preview pixel per millimetre when the sheet fits into the client area
// (client pixels compared with millimetres), else as large as fits.
TPreviewGeometry LayOutPreview(const TPrinterMetrics& metrics, int32_t clientWidth, int32_t clientHeight);
