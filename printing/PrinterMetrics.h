// What the print layout needs to know of the current printer.
#pragma once

#include <cstdint>
#include <string>

struct TPrinterMetrics {
  std::string Name;
  int32_t ResolutionX = 300;  // dots per inch
  int32_t ResolutionY = 300;
  int32_t PhysicalWidth = 2480;  // the whole sheet, printer pixels
  int32_t PhysicalHeight = 3508;
  int32_t OffsetX = 0;  // the printable area from the corner of the sheet, printer pixels
  int32_t OffsetY = 0;
  long double PrintableWidthMm = 210;  // as the printer reports them
  long double PrintableHeightMm = 297;

  long double PaperWidthMm() const { return PhysicalWidth * 25.4L / ResolutionX; }
  long double PaperHeightMm() const { return PhysicalHeight * 25.4L / ResolutionY; }
};
