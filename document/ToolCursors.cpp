/*
 * Maps tool modes to cursors and status-bar hints. ToolCursor picks a drawing from the table by
 * mode, and SvgCursor renders it into a pixmap with its hot spot. The table's order must follow
 * TToolMode, since the mode is the index.
 */
#include "document/ToolCursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

namespace {

// Indexed by tool mode; the hot spots are those the drawings mark.
constexpr std::array<TCursorDrawing, 12> kDrawings{{
    {nullptr, 0, 0},
    {":/cursors/zoomin.svg", 12, 12},
    {":/cursors/zoomout.svg", 12, 12},
    {":/cursors/crossw.svg", 15, 15},
    {":/cursors/crossb.svg", 15, 15},
    {":/cursors/crossg.svg", 15, 15},
    {":/cursors/crossrect.svg", 15, 15},
    {":/cursors/fromimage.svg", 15, 15},
    {":/cursors/crossa.svg", 15, 15},
    {":/cursors/crossa.svg", 15, 15},
    {":/cursors/clippers.svg", 3, 3},
    {":/cursors/eyedropper.svg", 2, 29},
}};

constexpr int kCursorSize = 32;

}  // namespace

QCursor ToolCursor(uint8_t mode) {
  // The size check comes first because the mode may lie beyond the table.
  if (mode >= kDrawings.size() || !kDrawings[mode].Resource) return QCursor(Qt::ArrowCursor);
  // Drawn on every call: it happens only when the tool changes, and a cache
  // of pixmaps would outlive the application object.
  return SvgCursor(kDrawings[mode]);
}

QCursor SvgCursor(const TCursorDrawing& drawing) {
  if (!drawing.Resource) return QCursor(Qt::ArrowCursor);
  QSvgRenderer renderer{QString::fromLatin1(drawing.Resource)};
  if (!renderer.isValid()) return QCursor(Qt::CrossCursor);
  QPixmap pixmap(kCursorSize, kCursorSize);
  // A new QPixmap has undefined contents, and the drawing need not cover all of it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  // Painting must end before the pixmap is handed to the cursor.
  painter.end();
  return QCursor(pixmap, drawing.HotX, drawing.HotY);
}

std::optional<TCommonText> ToolHint(uint8_t mode) {
  switch (mode) {
    case tmZoomIn:
      return ctHintZoomIn;
    case tmZoomOut:
      return ctHintZoomOut;
    case tmWhite:
    case tmBlack:
    case tmGray:
    case tmColorRegion:
      return ctHintRegion;
    case tmPickColor:
      return ctHintPickColor;
    case tmInternalArea:
    case tmExternalArea:
      return ctHintArea;
    case tmCutFragment:
      return ctHintCutFragment;
    default:
      // tmEyedropper lands here too: it has a cursor but no hint.
      return std::nullopt;
  }
}
