// Select Source and Acquire of the File menu: scanning over the scanner
// interface (platform/Twain.h), every page in a new untitled window.
#pragma once

#include "core/TextSource.h"

class QWidget;
class TBusyController;
class TDocumentWindows;
class TMessageBoxes;

class TAcquireCommands {
 public:
  // `window` is the main window, brought to the front after an acquisition
  // and the owner of the Select Source dialog.
  TAcquireCommands(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
                   TDocumentWindows& windows, QWidget& window);

  // The Select Source dialog; OK stores the choice as the default source.
  // Without a scanner, Common #56.
  void SelectSource();
  // The default source in colour at 8 bits per channel; a document feeder
  // page after page until it is empty. Each page is read under the progress
  // box with Cancel and opens in a new untitled window; a page that is not
  // 24 bits closes the source with Common #58. Windows already opened stay
  // when a later page fails. Nothing at all when no source opens.
  void Acquire();

 private:
  // The message for the way the last page ended, when it was a failure.
  void ReportEnd() const;

  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TBusyController& busy_;
  TDocumentWindows& windows_;
  QWidget& window_;
};
