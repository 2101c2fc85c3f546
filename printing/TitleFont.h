// The font of the titles printed under the pictures, kept in the local
// settings block: character set, colour, name, pitch, size in points and
// style bits (bold, italic, underline, strike-out).
#pragma once

#include <QColor>
#include <QFont>

#include "core/SettingsRecords.h"

// A size outside 1..1638 points (a damaged block) gives the default 8.
QFont TitleFontFromSettings(const TLocalSettings& local);
// The colour: a system colour (high byte 0x80) is the palette's text colour,
// any other value red, green and blue in its low bytes.
QColor TitleFontColor(const TLocalSettings& local);
// Name, pitch, size and style; the colour and character set stay as stored
// (the font dialog chooses neither).
void StoreTitleFont(const QFont& font, TLocalSettings& local);
// The font as the preview draws it: its height on paper (at the printer's
// vertical resolution) times the preview scale, at least one pixel.
QFont PreviewFont(const QFont& font, int printerDpiY, long double scaleY);
