/*
 * Looks up each tool's drawing in one table by the tool's number, so the rows must keep the order
 * of TPanoramaTool; numbers past ptFrameAll get the arrow or an empty icon instead of reading
 * outside the table.
 */
#include "panorama/PanoramaCursors.h"

#include <QString>

#include "document/ToolCursors.h"

namespace {

// Indexed by tool; the magnifiers are the document window's.
constexpr TCursorDrawing kDrawings[] = {
    {nullptr, 0, 0},
    {":/cursors/zoomin.svg", 12, 12},
    {":/cursors/zoomout.svg", 12, 12},
    {":/cursors/panorama/hand.svg", 15, 15},
    {":/cursors/panorama/frameone.svg", 15, 15},
    {":/cursors/panorama/frameall.svg", 15, 15},
};

}  // namespace

QCursor PanoramaCursor(TPanoramaTool tool) {
  if (tool > ptFrameAll) return QCursor(Qt::ArrowCursor);
  return SvgCursor(kDrawings[tool]);
}

QIcon PanoramaToolIcon(TPanoramaTool tool) {
  if (tool > ptFrameAll || !kDrawings[tool].Resource) return {};
  return QIcon(QString::fromLatin1(kDrawings[tool].Resource));
}
