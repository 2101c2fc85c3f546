// One picture to print with where it goes on the sheet, and the ordered list
// of them that one print command builds: entry 0 is the active image, the
// one whose values the print layout dialog edits.
#pragma once

#include <cstdint>
#include <string>

#include "core/DIBImage.h"
#include "core/MyLists.h"

// The five placement options of a printed image.
struct TPrintOptions {
  bool KeepAspectRatio = false;
  bool FitToPage = false;
  bool OneToOne = false;
  bool CenterHorizontally = false;
  bool CenterVertically = false;
  friend bool operator==(const TPrintOptions&, const TPrintOptions&) = default;
};

struct TPrintedImage {
  std::string Name;  // the document's file name without folder
  // Printer pixels; Left and Top measured from the corner of the sheet.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // Pixels per inch of the picture itself, or the printer's when it has none.
  long double ResolutionX = 0;
  long double ResolutionY = 0;
  long double AspectRatio = 1;  // picture height / width
  TPrintOptions Options;
  std::string Title;                 // printed under the picture
  const TDIBImage* Image = nullptr;  // the document's picture, not owned
};

// Not stored: the list only owns its entries for one print command.
using TPrintedImageList = TMyList<TPrintedImage>;
