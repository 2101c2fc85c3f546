// The cursors of the panorama window's tools over its view: the arrow
// without a tool, else our own drawings "ZOOMIN", "ZOOMOUT", "HAND",
// "FRAMEONE" and "FRAMEALL", 32 x 32 with their hot spots. The same
// drawings serve as the tool buttons' icons.
#pragma once

#include <QCursor>
#include <QIcon>

#include "panorama/PanoramaTool.h"

QCursor PanoramaCursor(TPanoramaTool tool);
QIcon PanoramaToolIcon(TPanoramaTool tool);
