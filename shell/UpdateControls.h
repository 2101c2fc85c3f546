// The enabling of the main window's controls: which commands apply to the
// active document window, the open windows, the clipboard and the
// collection. Whatever changes one of these calls Schedule (the main window
// connects the signals); the changes of one pass of the event loop come
// together in one update after it.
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
  // UpdateControls once the events now pending have run, however often it
  // is asked for until then; nothing before the main window is created.
  void Schedule();
  void SetCreated(bool created) { created_ = created; }
  bool Created() const { return created_; }
  // How often the enabling was worked out so far.
  int Updates() const { return updates_; }

  // An example is being recorded, running or paused (the recorder answers,
  // and calls Schedule when that changes).
  std::function<bool()> ExampleRecording;
  // The Edit menu's commands, enabled with the others.
  std::function<void()> UpdateEditControls;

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
  bool scheduled_ = false;
  bool created_ = false;
  int updates_ = 0;
};
