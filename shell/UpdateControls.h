// The enabling of the main window's controls: which commands apply to the
// active document window, the open windows, the clipboard and the
// collection. Runs before almost every event (the application hook), so it
// only compares and sets flags.
#pragma once

#include <QObject>
#include <functional>

#include "core/SettingsRecords.h"

class TBottomPanel;
class TDocumentWindows;
class TMainMenu;
class TMainToolBar;
class TOperationRunner;
class TToolSelection;

class TControlsUpdater : public QObject {
  Q_OBJECT

 public:
  TControlsUpdater(TMainMenu& menu, TMainToolBar& toolBar, TBottomPanel& bottom, TDocumentWindows& windows,
                   const TToolSelection& tools, const TOperationRunner& runner, const TConfigRecord& config,
                   QObject* parent);

  void UpdateControls();

  // An example is being recorded, running or paused (the recorder answers).
  std::function<bool()> ExampleRecording;

 private:
  TMainMenu& menu_;
  TMainToolBar& toolBar_;
  TBottomPanel& bottom_;
  TDocumentWindows& windows_;
  const TToolSelection& tools_;
  const TOperationRunner& runner_;
  const TConfigRecord& config_;
  // Asking the clipboard is a round trip to the display server, so its
  // answer is kept until the clipboard changes.
  bool clipboardHasPicture_ = false;
  bool updating_ = false;
};
