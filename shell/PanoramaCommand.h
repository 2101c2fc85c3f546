// Image > Panorama: every open picture, the active one first, goes into the
// panorama window; after Start the composition opens in a new untitled
// document window. Common #57 when the result cannot be had; nothing when
// no picture takes part.
#pragma once

#include <QPointer>
#include <functional>

#include "core/TextSource.h"

class QWidget;
class TDocumentWindows;
class TMessageBoxes;
class TPanoramaForm;

class TPanoramaCommand {
 public:
  TPanoramaCommand(TDocumentWindows& windows, const TTextSource& texts, const TMessageBoxes& boxes,
                   std::function<void()> showHelp, QWidget& mainWindow);

  void mnPanoramaClick();
  // The panorama window while it is open (the example player drives it), or nullptr.
  TPanoramaForm* OpenForm() const;

  // Shows the window and answers its result (QDialog::Accepted for Start);
  // exec() unless a test drives the window itself.
  std::function<int(TPanoramaForm& form)> RunDialog;

 private:
  TDocumentWindows& windows_;
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  std::function<void()> showHelp_;
  QWidget& mainWindow_;
  QPointer<TPanoramaForm> form_;
};
