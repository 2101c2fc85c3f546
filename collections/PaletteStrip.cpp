/*
 * Paints the visible part of the panel's collection and reports left clicks. It holds no state but
 * a reference to the panel, and asks it for the entries, position, selection and sizes at every
 * paint, so the panel must call update after changing one of them. A press is passed on as a bare
 * x coordinate; the panel finds the entry.
 */
#include "collections/PaletteStrip.h"

#include <QMouseEvent>
#include <QPainter>

#include "collections/Frames.h"
#include "collections/PalettePanel.h"

namespace {
constexpr int kSwatchInset = 4;

// The selected cell's 8 × 8 checkered fill: highlight where x and y are both
// even or both odd, face elsewhere.
QPixmap CheckerPattern(const QPalette& palette) {
  QImage image(8, 8, QImage::Format_RGB32);
  const QRgb highlight = palette.color(QPalette::Light).rgb();
  const QRgb face = palette.color(QPalette::Button).rgb();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, x % 2 == y % 2 ? highlight : face);
  return QPixmap::fromImage(image);
}
}  // namespace

TPaletteStrip::TPaletteStrip(TPalettePanel& panel) : QWidget(&panel), panel_(panel) {}

QRect TPaletteStrip::CellRect(int k) const {
  // One pixel is left for the frame: with 32-pixel swatches cell 2 starts at 65.
  const int left = k * panel_.ButtonWidth() + 1;
  return QRect(left, 1, panel_.ButtonWidth(), panel_.ButtonHeight() - 2);
}

void TPaletteStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  DrawSunkenFrame(painter, rect(), shadow);
  const TPaletteList& list = panel_.List();
  const int first = panel_.Position();
  // An empty collection gives last = −1, below first, so nothing is drawn.
  const int last = std::min(first + panel_.Buttons() - 1, list.Count() - 1);
  for (int i = first; i <= last; ++i) {
    QRect cell = CellRect(i - first);
    const bool selected = i == panel_.PressedButton();
    if (selected) {
      painter.fillRect(cell, QBrush(CheckerPattern(palette())));
      DrawSunkenFrame(painter, cell, shadow);
    } else {
      DrawRaisedFrame(painter, cell, shadow);
    }
    // Shrinks the local rectangle so that frame and background stay visible around the colour.
    cell.adjust(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
    // The shift by one pixel makes the selected swatch look pressed in.
    if (selected) cell.translate(1, 1);
    const COLORREF c = list[i]->Color;
    painter.fillRect(cell, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  }
}

void TPaletteStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit LeftPressed(event->position().toPoint().x());
}

void TPaletteStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}
