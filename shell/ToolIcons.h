// The icons of the tool bar and the bottom panel: the desktop theme's icon
// where a freedesktop name fits, our own SVG for the rest and as fallback.
#pragma once

#include <QIcon>
#include <QString>
#include <span>

enum class TToolIcon {
  OpenImage,
  SaveImageAs,
  PrintImage,
  PrintAllImages,
  ZoomIn,
  Zoom1to1,
  ZoomOut,
  AdjustWindowSize,
  ZoomToFit,
  Eyedropper,
  CutFragment,
  InternalArea,
  ExternalArea,
  DeleteAllAreas,
  Start,
  Repeat,
  NextWindow,  // bring another window to front
  CloseAll,
  Tile,  // arrange images side by side
  ImageInformation,
  ReferenceBlack,
  ReferenceWhite,
  ReferenceGray,
  SelectRegions,
  ExtractColor,          // extract new color from image
  CorrectionParameters,  // show/hide the correction parameters window
  Undo,
  Redo,
  BeforeAfter,  // show the picture from before the last change
};

std::span<const TToolIcon> AllToolIcons();

QIcon ToolIcon(TToolIcon id);
// Our own drawing of the icon, without the theme.
QIcon OwnToolIcon(TToolIcon id);
// The freedesktop name the theme is asked for; empty when none fits.
QString ToolIconThemeName(TToolIcon id);
// The resource path of our own SVG.
QString ToolIconResource(TToolIcon id);

// The program's own icon (About box, window icon).
QIcon ProgramIcon();
