// The commands on the active picture: Start and Repeat of the tool bar,
// Rotate, Convert to Grayscale, Resize and Resolution of the Image menu, and
// the Image information button. The operation runner and the image dialogs
// do the work; this names the active document for them.
#pragma once

#include "core/TextSource.h"

class QWidget;
class TDocumentWindows;
class TMessageBoxes;
class TOperationRunner;
class TToolSelection;

class TImageCommands {
 public:
  TImageCommands(TOperationRunner& runner, TDocumentWindows& windows, const TToolSelection& tools,
                 QWidget& gammaList, const TTextSource& texts, const TMessageBoxes& boxes,
                 QWidget& mainWindow);

  void tbStartClick();
  void btStartLikeLastClick();
  // 0: 90 degrees clockwise, 1: 180, 2: 270.
  void Rotate(int mode);
  void ConvertToGray();
  // The Image Size dialog, then the resampling.
  void Resize();
  // The Image Resolution dialog; a new resolution makes the picture differ
  // from its file, so the window then asks to save it when it closes.
  void Resolution();
  void Information();

 private:
  TOperationRunner& runner_;
  TDocumentWindows& windows_;
  const TToolSelection& tools_;
  QWidget& gammaList_;
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  QWidget& mainWindow_;
};
