// How close a correction came: for each reference and colour region of the
// document, its mean colour before and after, where the correction aimed it
// and the CIEDE2000 difference between after and target. The program shows
// it in its report panel; tintora-cli writes it as CSV.
#pragma once

#include <string>
#include <vector>

#include "core/ColourDifference.h"
#include "core/DIBImage.h"
#include "core/RefRegions.h"
#include "engine/CorrectionParams.h"

struct TReportRow {
  TRegionKind Kind = rkWhite;
  int Number = 0;  // colour regions: the running number the window shows; else 0
  TRect Rect;
  TRgbColour Before;  // mean colour of the region in the picture before
  TRgbColour After;   // and in the result
  RGBTRIPLE Target{};
  double DeltaE = 0;  // CIEDE2000 between After and Target
};

struct TCorrectionReport {
  std::string Picture;  // the name of the document the rows belong to
  std::vector<TReportRow> Rows;
};

// The reference regions (white, gray, black) and the colour regions in the
// order of their numbers, with their rectangles cut to the picture; areas
// are no regions of the report.
std::vector<TReportRow> ReportRegions(const TDIBImage& picture, const TRefRegionList& regions);
// The mean colour of a rectangle of a 24-bit picture (black when empty).
TRgbColour MeanColour(const TDIBImage& picture, const TRect& rect);
// Fills Before of each row from the picture before the correction.
void MeasureBefore(const TDIBImage& picture, std::vector<TReportRow>& rows);
// Fills After, Target and DeltaE from the result and the run's targets.
void MeasureAfter(const TDIBImage& result, const TCorrectionTargets& targets, std::vector<TReportRow>& rows);

// The report as CSV: a header line, then one line per row, each starting
// with the picture's name; several reports follow one another under one header.
std::string ReportCsvHeader();
std::string ReportCsvRows(const TCorrectionReport& report);
// "white", "black", "gray" or "color".
const char* ReportKindName(TRegionKind kind);
