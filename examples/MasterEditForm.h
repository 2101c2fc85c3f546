// "Edit Example": the commands of a script as lines, with notes and delays
// added, inserted, changed, deleted and moved, the note languages, and two
// stopwatches that measure a display time or a delay. It works on a copy of
// the script and writes the copy back only on OK.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "examples/ShowCom.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TLanguageGroup;

class TMasterEditForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxTime = 99999;  // ms, five digits
  static constexpr int kTimeStep = 500;

  // `source` outlives the dialog; it is changed only by OK.
  explicit TMasterEditForm(TShowList& source, QWidget* parent = nullptr);

  const TShowList& Work() const { return work_; }
  // The time of day in milliseconds, for the stopwatches.
  std::function<int()> TimeOfDay;
  void UpdateButtons();

  QGroupBox* grbNote;
  QPlainTextEdit* memNote;
  QSpinBox* speNoteDelay;
  QPushButton* btNoteTimer;
  QPushButton* btAddNote;
  QPushButton* btInsertNote;
  QPushButton* btModifyNote;
  QGroupBox* grbDelay;
  QSpinBox* speDelay;
  QPushButton* btTimer;
  QPushButton* btAddDelay;
  QPushButton* btInsertDelay;
  QPushButton* btModifyDelay;
  TLanguageGroup* grbLanguage;
  QLabel* lbCommands;
  QListWidget* lstCommands;
  QPushButton* btDeleteCommand;
  QPushButton* btMoveUp;
  QPushButton* btMoveDown;
  QPushButton* btOK;
  QPushButton* btCancel;

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void Connect();
  void FillCommands();
  QString CommandLine(int index) const;
  void RewriteLine(int index);
  void InsertLine(int index);
  // The command on the focused line when that line is selected, or -1.
  int SelectedCommand() const;
  TShowCmdNote* SelectedNote() const;
  TShowCmdDelay* SelectedDelay() const;
  QList<int> SelectedRows() const;
  void ShowCommand(int index);
  void AddNote(int index);
  void ModifyNote();
  void AddDelay(int index);
  void ModifyDelay();
  void DeleteCommands();
  void MoveCommand(int by);
  void Stopwatch(QPushButton* button, QSpinBox* edit, int& start, bool down);

  TShowList& source_;
  TShowList work_;
  int noteStart_ = 0;
  int delayStart_ = 0;
};

// Shows the editor modally on the script; true when it was closed with OK.
bool EditExample(TShowList& script, QWidget* parent);
