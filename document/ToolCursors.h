// The mouse cursor and the status-bar hint of every tool mode.
#pragma once

#include <QCursor>
#include <cstdint>

#include <optional>

#include "core/TextPositions.h"
#include "document/ToolMode.h"

// The cursor of a tool (mode 0 and values above 11: the arrow). The cursors
// are drawn from the program's own resources, 32 x 32 with their hot spots.
QCursor ToolCursor(uint8_t mode);
// One of the program's cursor drawings: an SVG resource of 32 x 32 pixels
// and the hot spot it marks.
struct TCursorDrawing {
  const char* Resource;  // null: the arrow
  int HotX;
  int HotY;
};
// The cursor of a drawing; the cross when it cannot be read.
QCursor SvgCursor(const TCursorDrawing& drawing);
// The tool's hint for status bar panel 1; none when the hint is empty.
std::optional<TCommonText> ToolHint(uint8_t mode);
