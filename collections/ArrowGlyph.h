// The solid black triangles on the program's small arrow buttons.
#pragma once

#include <QPixmap>

// For a palette button of `width` × `height`: s = min(w div 2, (h div 2)
// div 2), a bitmap s + 2 wide and 2s − 1 high, the triangle's base on column
// s (pointing left) or 1 (pointing right) and its tip on the other column.
QPixmap HorizontalArrowGlyph(bool pointsLeft, int width, int height);

// For a numeric edit's button: s = min(h div 2, (w div 2) div 2), a triangle
// 2s − 1 wide and s high centred in a bitmap 2s wide and s + 1 high.
QPixmap VerticalArrowGlyph(bool pointsUp, int width, int height);
