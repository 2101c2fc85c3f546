/*
 * Drives undo, redo and the before/after view of the active document window from the menu, the
 * tool bar and the backslash key. Undo and Redo pass the document to the runner; they, the toggles
 * and the key filter lead to UpdateControls, which works out afresh what is enabled, how it is
 * captioned and which picture shows. The checked toggle and keyHeld_ are two separate requests for
 * the before picture, and showing_ remembers the window that has it. No window signal is connected
 * here, so a change of the active window takes effect at the next UpdateControls.
 */
#include "shell/EditCommands.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "document/MDIChild.h"
#include "document/UndoNames.h"
#include "engine/OperationRunner.h"
#include "localization/LanguageText.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"

namespace {

// A backslash typed into a field is a character, not the key of before and after.
bool TypesText(const QWidget* widget) {
  if (!widget) return false;
  // A combo box that is not editable can have the focus but takes no text, so the key still works
  // there.
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

}  // namespace

TEditCommands::TEditCommands(TMainMenu& menu, TMainToolBar& toolBar, TDocumentWindows& windows,
                             TOperationRunner& runner, const TBusyController& busy, const TTextSource& texts,
                             QObject* parent)
    : QObject(parent),
      menu_(menu),
      toolBar_(toolBar),
      windows_(windows),
      runner_(runner),
      busy_(busy),
      texts_(texts) {
  for (QAction* undo : {menu_.mnUndo, toolBar_.tbUndo})
    connect(undo, &QAction::triggered, this, &TEditCommands::Undo);
  for (QAction* redo : {menu_.mnRedo, toolBar_.tbRedo})
    connect(redo, &QAction::triggered, this, &TEditCommands::Redo);
  for (QAction* toggle : {menu_.mnBeforeAfter, toolBar_.tbBeforeAfter})
    connect(toggle, &QAction::triggered, this, [this](bool down) {
      SetToggle(down);
      UpdateControls();
    });
  // Installed on the application, so the key works whichever widget has the focus. The filter sees
  // the events of all objects in the main thread, so its first test has to stay cheap.
  qApp->installEventFilter(this);
}

TEditCommands::~TEditCommands() { qApp->removeEventFilter(this); }

// An unset ExampleActive counts as no example running.
bool TEditCommands::Allowed() const { return !busy_.Busy() && !(ExampleActive && ExampleActive()); }

void TEditCommands::Undo() {
  // The actions may have been enabled before the program became busy or an example started, so
  // permission is asked again at the click.
  if (!Allowed()) return;
  if (TfrmMDIChild* child = windows_.Active()) runner_.Undo(&child->Document());
  UpdateControls();
}

void TEditCommands::Redo() {
  if (!Allowed()) return;
  if (TfrmMDIChild* child = windows_.Active()) runner_.Redo(&child->Document());
  UpdateControls();
}

void TEditCommands::SetToggle(bool down) {
  for (QAction* toggle : {menu_.mnBeforeAfter, toolBar_.tbBeforeAfter}) {
    // setChecked would emit toggled; blocked, the two actions take the same state without telling
    // any listener.
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(down);
  }
}

void TEditCommands::Name(QAction* menuEntry, QAction* button, TUndoText plain, TUndoText named,
                         std::optional<TUndoKind> kind) {
  const QString caption =
      kind ? LanguageText(texts_, named, UndoKindName(texts_, *kind)) : LanguageText(texts_, plain);
  // Only the menu text is compared, so the entry and its button must change together; a new text
  // set on one alone could leave the other stale.
  if (menuEntry->text() == caption) return;
  menuEntry->setText(caption);
  QString hint = caption;
  // The ampersand marks the shortcut letter in a menu but would show in the tool tip: "&Undo"
  // becomes "Undo".
  hint.remove(QLatin1Char('&'));
  button->setText(hint);
  button->setToolTip(hint);
}

void TEditCommands::UpdateControls() {
  TfrmMDIChild* child = windows_.Active();
  const bool allowed = Allowed();
  const TUndoHistory* history = child ? &child->Document().History : nullptr;
  const bool canUndo = allowed && history && history->CanUndo();
  const bool canRedo = allowed && history && history->CanRedo();
  for (QAction* undo : {menu_.mnUndo, toolBar_.tbUndo}) undo->setEnabled(canUndo);
  for (QAction* redo : {menu_.mnRedo, toolBar_.tbRedo}) redo->setEnabled(canRedo);
  // canUndo and canRedo imply a history, so the pointer is not followed when it is null; without a
  // step to take, the caption falls back to the plain text.
  Name(menu_.mnUndo, toolBar_.tbUndo, utUndo, utUndoNamed, canUndo ? history->UndoKind() : std::nullopt);
  Name(menu_.mnRedo, toolBar_.tbRedo, utRedo, utRedoNamed, canRedo ? history->RedoKind() : std::nullopt);

  const bool before = allowed && child && child->HasBefore();
  for (QAction* toggle : {menu_.mnBeforeAfter, toolBar_.tbBeforeAfter}) toggle->setEnabled(before);
  // The toggle belongs to the window it was pressed in.
  if (showing_ && showing_ != child) {
    // This has to come before `show` is worked out, or a button still down from the old window
    // would switch the new one to its before picture.
    showing_->ShowBefore(false);
    showing_ = nullptr;
    SetToggle(false);
  }
  // Reading the tool bar's action is enough, as SetToggle keeps the menu's equal. Letting go of
  // the key while the button is down leaves the before picture on.
  const bool show = before && (toolBar_.tbBeforeAfter->isChecked() || keyHeld_);
  if (!before) SetToggle(false);
  if (child && child->ShowsBefore() != show) child->ShowBefore(show);
  showing_ = show ? child : nullptr;
}

bool TEditCommands::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backslash && !TypesText(QApplication::focusWidget()) && windows_.Active() &&
        QApplication::activeModalWidget() == nullptr) {
      // Auto-repeats and events that would not change keyHeld_ are swallowed without an update, so
      // the view switches once on the press and once on the release.
      if (!key->isAutoRepeat() && keyHeld_ != (type == QEvent::KeyPress)) {
        keyHeld_ = type == QEvent::KeyPress;
        UpdateControls();
      }
      return true;
    }
  } else if (type == QEvent::ApplicationDeactivate && keyHeld_) {
    // The release goes to another program: the key counts as let go.
    keyHeld_ = false;
    UpdateControls();
  }
  return QObject::eventFilter(watched, event);
}
