// The Image Information box of the active document's picture: colour depth,
// width, height, resolution and the size the picture takes in memory, all
// from its bitmap header, and the name of the colour profile its file
// carried (kept, never applied: the correction works on the values as stored).
#pragma once

#include <QString>

#include "core/DIBImage.h"
#include "core/TextSource.h"
#include "shell/CentredDialog.h"

class TMessageBoxes;

// The five values as the box shows them.
struct TImageFacts {
  QString BitDepth;  // "24 " + Common #77
  QString Width;     // "1000 " + Common #76
  QString Height;
  QString Resolution;     // "72 x 72 dpi"
  QString FullSize;       // "1465 K": header, colour table and pixels
  QString ColourProfile;  // "Adobe RGB (1998)", or Image Information #4 without a profile
};

TImageFacts DescribeImage(const TDIBImage& picture, const TTextSource& texts,
                          const TPictureMetadata& metadata = {});

class TImageInformationDialog : public TCentredDialog {
  Q_OBJECT

 public:
  TImageInformationDialog(const TTextSource& texts, const TDIBImage& picture, QWidget* parent = nullptr,
                          const TPictureMetadata& metadata = {});
};

// Shows the box modally; a box that cannot be made reports Common #57.
void ShowImageInformation(const TTextSource& texts, const TDIBImage& picture, const TMessageBoxes& boxes,
                          QWidget* parent = nullptr, const TPictureMetadata& metadata = {});
