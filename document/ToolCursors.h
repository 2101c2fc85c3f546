// The mouse cursor and the status-bar hint of every tool mode.
#pragma once

#include <QCursor>
#include <cstdint>

#include "document/ToolMode.h"

// The cursor of a tool (mode 0 and values above 11: the arrow). The cursors
// are drawn from the program's own resources, 32 x 32 with their hot spots.
QCursor ToolCursor(uint8_t mode);
// The position in the language section "Common" of the tool's hint for
// status bar panel 1, or -1 when the hint is empty.
int ToolHintPosition(uint8_t mode);
