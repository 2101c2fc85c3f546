// Copy image and Paste as new image of the File menu and the bottom
// panel's pop-up menu.
#pragma once

#include "core/TextSource.h"

class TDocumentWindows;
class TMessageBoxes;

class TClipboardCommands {
 public:
  TClipboardCommands(const TTextSource& texts, const TMessageBoxes& boxes, TDocumentWindows& windows);

  // The active window's picture to the clipboard.
  void CopyImage();
  // The clipboard's 24-bit picture in a new untitled window; nothing when
  // the clipboard holds no picture.
  void PasteAsNewImage();

 private:
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TDocumentWindows& windows_;
};
