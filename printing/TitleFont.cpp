/*
 * Translates the title font between the settings block and Qt's QFont and QColor, and scales it
 * for the preview. Loading and storing use the same style bits and size limits, so a stored font
 * comes back within range.
 */
#include "printing/TitleFont.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultPoints = 8;
constexpr int kMaxPoints = 1638;
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum : uint8_t { fpDefault = 0, fpFixed = 2 };
}  // namespace

QFont TitleFontFromSettings(const TLocalSettings& local) {
  QFont font(QString::fromStdString(local.TitleFontNameString()));
  const int points =
      local.TitleFontSize >= 1 && local.TitleFontSize <= kMaxPoints ? local.TitleFontSize : kDefaultPoints;
  font.setPointSize(points);
  font.setBold(local.TitleFontStyle & fsBold);
  font.setItalic(local.TitleFontStyle & fsItalic);
  font.setUnderline(local.TitleFontStyle & fsUnderline);
  font.setStrikeOut(local.TitleFontStyle & fsStrikeOut);
  if (local.TitleFontPitch == fpFixed) font.setFixedPitch(true);
  return font;
}

QColor TitleFontColor(const TLocalSettings& local) {
  const uint32_t c = local.TitleFontColor;
  if ((c & 0xFF000000u) == 0x80000000u) return QGuiApplication::palette().color(QPalette::WindowText);
  // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void StoreTitleFont(const QFont& font, TLocalSettings& local) {
  local.SetTitleFontName(font.family().toStdString());
  local.TitleFontPitch = font.fixedPitch() ? fpFixed : fpDefault;
  // A font sized in pixels reports -1 from both calls; the clamp turns that into 1, a size
  // TitleFontFromSettings accepts.
  const int points = font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pointSizeF()));
  local.TitleFontSize = std::clamp(points, 1, kMaxPoints);
  local.TitleFontStyle = uint8_t((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                 (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
}

QFont PreviewFont(const QFont& font, int printerDpiY, long double scaleY) {
  QFont preview(font);
  // A point is 1/72 inch: 12 points at 600 dots per inch are 100 pixels on paper, and a scale of
  // 0.1 makes the preview font 10 pixels high.
  const long double onPaper = font.pointSizeF() * printerDpiY / 72.0L;
  preview.setPixelSize(std::max(1, int(std::lround(onPaper * scaleY))));
  return preview;
}
