// The Edit menu and its tool-bar buttons: Undo and Redo of the active
// document window, named after the operation they take back or do again,
// and before and after, shown while the tool-bar toggle is down or the
// backslash key is held. Neither works while an operation runs or while an
// example plays or records.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include <optional>

#include "core/TextPositions.h"
#include "core/TextSource.h"
#include "core/UndoHistory.h"

class QAction;
class QEvent;
class TBusyController;
class TDocumentWindows;
class TMainMenu;
class TMainToolBar;
class TOperationRunner;
class TfrmMDIChild;

class TEditCommands : public QObject {
  Q_OBJECT

 public:
  TEditCommands(TMainMenu& menu, TMainToolBar& toolBar, TDocumentWindows& windows, TOperationRunner& runner,
                const TBusyController& busy, const TTextSource& texts, QObject* parent);
  ~TEditCommands() override;

  // An example plays or records: the one question the player and the
  // recorder answer for Undo, Redo and before and after.
  std::function<bool()> ExampleActive;

  void Undo();
  void Redo();
  // Enables and names the commands for the active window, and shows the
  // picture from before in it while the toggle is down or the key held.
  void UpdateControls();
  bool KeyHeld() const { return keyHeld_; }

 protected:
  // The backslash key, wherever the focus is but in a text field.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Allowed() const;
  void SetToggle(bool down);
  // "Undo" alone, or "Undo Correct image" when there is a step to name.
  void Name(QAction* menuEntry, QAction* button, TUndoText plain, TUndoText named,
            std::optional<TUndoKind> kind);

  TMainMenu& menu_;
  TMainToolBar& toolBar_;
  TDocumentWindows& windows_;
  TOperationRunner& runner_;
  const TBusyController& busy_;
  const TTextSource& texts_;
  QPointer<TfrmMDIChild> showing_;  // the window that shows its picture from before
  bool keyHeld_ = false;
};
