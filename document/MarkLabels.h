// The labels of marks and what they cover: "B", "W", "G" for the single
// reference regions, 1, 2, 3 ... for colour regions in list order, "A" for
// areas; each drawn on white at the top-left corner of its mark.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "core/RefRegions.h"
#include "document/ZoomMath.h"

QString MarkLabel(const TRefRegionList& list, int index);
// The label's box for a text whose top-left corner lies at `at`.
QRect LabelBox(const QString& text, QPoint at, const QFontMetrics& metrics);
// The index of the last mark whose label contains the window point, or -1.
int HitLabel(const TRefRegionList& list, const TZoomView& view, const QFontMetrics& metrics, QPoint point);
// The window rectangle to repaint when a mark appears, changes or goes.
QRect MarkRepaintRect(const TRefRegion& mark, const TZoomView& view, const QFontMetrics& metrics);
