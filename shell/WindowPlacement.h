// The main window's placement as the configuration record stores it (the
// platform's 44-byte window placement record): show command and the normal
// rectangle, here the window's normal geometry in screen pixels.
#pragma once

#include <QRect>

#include "core/SettingsRecords.h"

class QWidget;

inline constexpr uint32_t kShowNormal = 1;
inline constexpr uint32_t kShowMinimized = 2;
inline constexpr uint32_t kShowMaximized = 3;

TWindowPlacement PlacementOf(const QWidget& window);
// Puts the window where the record says. A record without a normal
// rectangle (the defaults) changes nothing; a rectangle that lies off every
// screen or is larger than the screen is brought onto the screen. A window
// closed minimised comes back normal.
void RestorePlacement(QWidget& window, const TWindowPlacement& placement);
// The normal rectangle that RestorePlacement would use, within `screen`.
QRect PlacedRect(const TWindowPlacement& placement, const QRect& screen);
// Moves the window, at its own size, to a stored left and top, brought onto
// the screen as RestorePlacement brings a damaged rectangle.
void MoveOntoScreen(QWidget& window, int32_t left, int32_t top);
