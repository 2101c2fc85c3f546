/*
 * Measures how near each region's mean colour came to the colour the correction aimed at, and
 * writes the result as CSV. ReportRegions makes the rows first. MeasureBefore must then see the
 * picture before an in-place correction overwrites it, and MeasureAfter reads the result and adds
 * targets and differences. ReportCsvRows formats what the rows hold by then.
 */
#include "engine/CorrectionReport.h"

#include <cstdio>

#include "core/PictureRect.h"

namespace {

TRgbColour AsColour(RGBTRIPLE c) { return {double(c.rgbtRed), double(c.rgbtGreen), double(c.rgbtBlue)}; }

// Colour regions have no case of their own and take the default, the collection colour.
RGBTRIPLE TargetOf(const TReportRow& row, const TCorrectionTargets& targets) {
  switch (row.Kind) {
    case rkWhite:
      return targets.White;
    case rkBlack:
      return targets.Black;
    case rkGray:
      return targets.Gray;
    default:
      return targets.Colour;
  }
}

// A field that may hold commas or quotes, quoted as CSV wants it.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside the field is doubled, so a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

const char* ReportKindName(TRegionKind kind) {
  switch (kind) {
    case rkWhite:
      return "white";
    case rkBlack:
      return "black";
    case rkGray:
      return "gray";
    default:
      return "color";
  }
}

std::vector<TReportRow> ReportRegions(const TDIBImage& picture, const TRefRegionList& regions) {
  std::vector<TReportRow> rows;
  const auto add = [&](TRegionKind kind, int number, const TRect& rect) {
    TReportRow row;
    row.Kind = kind;
    row.Number = number;
    // Cut to the picture here, so that both measurements and the CSV use the same rectangle.
    row.Rect = PictureRect(picture, rect);
    rows.push_back(row);
  };
  // The reference kinds come in this fixed order whatever their place in the list; a missing kind
  // gives no row.
  for (TRegionKind kind : {rkWhite, rkGray, rkBlack})
    if (const TRefRegion* region = regions.FindKind(kind)) add(kind, 0, region->Rect);
  int number = 0;
  // Only colour regions advance the number: a list of colour, white, colour gives white 0, color
  // 1, color 2.
  for (int i = 0; i < regions.Count(); ++i)
    if (regions[i]->Kind == rkColor) add(rkColor, ++number, regions[i]->Rect);
  return rows;
}

TRgbColour MeanColour(const TDIBImage& picture, const TRect& rect) {
  const TRect r = PictureRect(picture, rect);
  // An empty rectangle would divide by zero below, and other bit depths lack the three bytes per
  // pixel the loop steps by.
  if (r.IsEmpty() || picture.BitCount() != 24) return {};
  uint64_t sum[3] = {0, 0, 0};
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    const uint8_t* p = picture.PictureRow(y) + size_t(r.Left) * 3;
    for (int32_t x = r.Left; x < r.Right; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  }
  const double n = double(r.Right - r.Left) * double(r.Bottom - r.Top);
  // Pixels are stored blue, green, red, so the sums are returned in reverse order.
  return {double(sum[2]) / n, double(sum[1]) / n, double(sum[0]) / n};
}

void MeasureBefore(const TDIBImage& picture, std::vector<TReportRow>& rows) {
  for (TReportRow& row : rows) row.Before = MeanColour(picture, row.Rect);
}

void MeasureAfter(const TDIBImage& result, const TCorrectionTargets& targets, std::vector<TReportRow>& rows) {
  for (TReportRow& row : rows) {
    row.After = MeanColour(result, row.Rect);
    row.Target = TargetOf(row, targets);
    row.DeltaE = DeltaE2000(row.After, AsColour(row.Target));
  }
}

std::string ReportCsvHeader() {
  return "picture,kind,number,left,top,right,bottom,before_r,before_g,before_b,after_r,after_g,after_b,"
         "target_r,target_g,target_b,delta_e2000\n";
}

std::string ReportCsvRows(const TCorrectionReport& report) {
  std::string out;
  const std::string picture = CsvField(report.Picture);
  for (const TReportRow& row : report.Rows) {
    char line[512];
    std::snprintf(line, sizeof line, ",%s,%d,%d,%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%.4f\n",
                  ReportKindName(row.Kind), row.Number, row.Rect.Left, row.Rect.Top, row.Rect.Right,
                  row.Rect.Bottom, row.Before.Red, row.Before.Green, row.Before.Blue, row.After.Red,
                  row.After.Green, row.After.Blue, row.Target.rgbtRed, row.Target.rgbtGreen,
                  row.Target.rgbtBlue, row.DeltaE);
    // The name stays out of the fixed buffer, so its length is not bound by the 512 bytes.
    out += picture;
    out += line;
  }
  return out;
}
