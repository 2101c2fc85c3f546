/*
 * Edits a script in a dialog, working on the copy work_ and writing it back to the caller's script
 * only when the dialog is accepted. Row i of the command list stands for command i of work_, so
 * whatever inserts, deletes or moves a command has to do the same to the list. A change of the
 * current row loads the command into the entry fields, and UpdateButtons then works out from
 * fields, selection and script which buttons apply. The language group shares work_, so its choice
 * decides which text of a note is shown.
 */
#include "examples/MasterEditForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "examples/LanguageGroup.h"
#include "examples/NoteText.h"
#include "examples/ShowNames.h"

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  return Named(new QPushButton(QString::fromLatin1(text), parent), name);
}

QSpinBox* TimeEdit(const char* name, QWidget* parent) {
  auto* edit = Named(new QSpinBox(parent), name);
  edit->setRange(0, TMasterEditForm::kMaxTime);
  edit->setSingleStep(TMasterEditForm::kTimeStep);
  return edit;
}

QPushButton* TimerButton(const char* name, QWidget* parent) {
  QPushButton* button = Button("Start Timer", name, parent);
  // Checkable, so that toggled tells both the start and the stop of a timing.
  button->setCheckable(true);
  return button;
}

// The length is passed because a string_view need not end in a zero byte.
QString View(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

}  // namespace

TMasterEditForm::TMasterEditForm(TShowList& source, QWidget* parent) : QDialog(parent), source_(source) {
  setObjectName(QStringLiteral("MasterEditForm"));
  setWindowTitle(QStringLiteral("Edit Example"));
  TimeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay(); };
  work_.Assign(source_);
  // The note buttons need a selected language, so a script without one is given a first.
  if (work_.Languages.empty()) work_.AddLanguage("English");
  BuildLayout();
  Connect();
  // The rows must exist before SetShow: it selects a language, and the handler for that rewrites
  // the line of each note through its list item. Connect comes earlier still, so that this first
  // selection is heard.
  FillCommands();
  grbLanguage->SetShow(&work_);
  UpdateButtons();
}

void TMasterEditForm::BuildLayout() {
  grbNote = Named(new QGroupBox(QStringLiteral("Note"), this), "grbNote");
  memNote = Named(new QPlainTextEdit(grbNote), "memNote");
  speNoteDelay = TimeEdit("speNoteDelay", grbNote);
  btNoteTimer = TimerButton("btNoteTimer", grbNote);
  btAddNote = Button("Add", "btAddNote", grbNote);
  btInsertNote = Button("Insert", "btInsertNote", grbNote);
  btModifyNote = Button("Modify note", "btModifyNote", grbNote);
  auto* note = new QGridLayout(grbNote);
  note->addWidget(new QLabel(QStringLiteral("Text"), grbNote), 0, 0, 1, 3);
  note->addWidget(memNote, 1, 0, 1, 3);
  note->addWidget(new QLabel(QStringLiteral("Display time, ms"), grbNote), 2, 0);
  note->addWidget(speNoteDelay, 2, 1);
  note->addWidget(btNoteTimer, 2, 2);
  note->addWidget(btAddNote, 3, 0);
  note->addWidget(btInsertNote, 3, 1);
  note->addWidget(btModifyNote, 3, 2);

  grbDelay = Named(new QGroupBox(QStringLiteral("Delay, ms"), this), "grbDelay");
  speDelay = TimeEdit("speDelay", grbDelay);
  btTimer = TimerButton("btTimer", grbDelay);
  btAddDelay = Button("Add", "btAddDelay", grbDelay);
  btInsertDelay = Button("Insert", "btInsertDelay", grbDelay);
  btModifyDelay = Button("Modify delay", "btModifyDelay", grbDelay);
  auto* delay = new QGridLayout(grbDelay);
  delay->addWidget(speDelay, 0, 0, 1, 2);
  delay->addWidget(btTimer, 0, 2);
  delay->addWidget(btAddDelay, 1, 0);
  delay->addWidget(btInsertDelay, 1, 1);
  delay->addWidget(btModifyDelay, 1, 2);

  grbLanguage = new TLanguageGroup(this);

  lbCommands = Named(new QLabel(QStringLiteral("List of commands"), this), "lbCommands");
  lstCommands = Named(new QListWidget(this), "lstCommands");
  lstCommands->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Wide enough for "Mouse: LBUTTONCLICK, snChildImage".
  lstCommands->setMinimumWidth(lstCommands->fontMetrics().horizontalAdvance(
                                   QStringLiteral("Mouse: LBUTTONDBLCLK, snGrboxLayerPasses")) +
                               8);
  btDeleteCommand = Button("Delete command(s)", "btDeleteCommand", this);
  btMoveUp = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this), "btMoveUp");
  btMoveUp->setToolTip(QStringLiteral("Move command up"));
  btMoveDown =
      Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this), "btMoveDown");
  btMoveDown->setToolTip(QStringLiteral("Move command down"));
  btOK = Button("OK", "btOK", this);
  btOK->setDefault(true);
  btCancel = Button("Cancel", "btCancel", this);

  auto* left = new QVBoxLayout;
  left->addWidget(grbNote, 1);
  left->addWidget(grbDelay);
  left->addWidget(grbLanguage);
  auto* commandButtons = new QHBoxLayout;
  commandButtons->addWidget(btDeleteCommand);
  commandButtons->addWidget(btMoveUp);
  commandButtons->addWidget(btMoveDown);
  commandButtons->addStretch();
  auto* closing = new QHBoxLayout;
  closing->addStretch();
  closing->addWidget(btOK);
  closing->addWidget(btCancel);
  auto* right = new QVBoxLayout;
  right->addWidget(lbCommands);
  right->addWidget(lstCommands, 1);
  right->addLayout(commandButtons);
  right->addLayout(closing);
  auto* columns = new QHBoxLayout(this);
  columns->addLayout(left);
  columns->addLayout(right, 1);
  resize(569, 414);
}

void TMasterEditForm::Connect() {
  // Add passes the count, the place behind the last command, and Insert the selected row. With
  // three commands and row 1 selected, Add gives index 3 and Insert index 1, which pushes the
  // selected command down to 2.
  connect(btAddNote, &QPushButton::clicked, this, [this] { AddNote(work_.Count()); });
  connect(btInsertNote, &QPushButton::clicked, this, [this] {
    if (SelectedCommand() >= 0) AddNote(SelectedCommand());
  });
  connect(btModifyNote, &QPushButton::clicked, this, &TMasterEditForm::ModifyNote);
  connect(btAddDelay, &QPushButton::clicked, this, [this] { AddDelay(work_.Count()); });
  connect(btInsertDelay, &QPushButton::clicked, this, [this] {
    if (SelectedCommand() >= 0) AddDelay(SelectedCommand());
  });
  connect(btModifyDelay, &QPushButton::clicked, this, &TMasterEditForm::ModifyDelay);
  connect(btDeleteCommand, &QPushButton::clicked, this, &TMasterEditForm::DeleteCommands);
  connect(btMoveUp, &QPushButton::clicked, this, [this] { MoveCommand(-1); });
  connect(btMoveDown, &QPushButton::clicked, this, [this] { MoveCommand(1); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  // At most one stopwatch runs: starting one stops the other.
  connect(btNoteTimer, &QPushButton::toggled, this, [this](bool down) {
    // Unchecking the other button runs its own toggled handler, which writes the time measured so
    // far into its field. That nested call has down false, so it doesn't come back here.
    if (down && btTimer->isChecked()) btTimer->setChecked(false);
    Stopwatch(btNoteTimer, speNoteDelay, noteStart_, down);
  });
  connect(btTimer, &QPushButton::toggled, this, [this](bool down) {
    if (down && btNoteTimer->isChecked()) btNoteTimer->setChecked(false);
    Stopwatch(btTimer, speDelay, delayStart_, down);
  });
  connect(lstCommands, &QListWidget::currentRowChanged, this, &TMasterEditForm::ShowCommand);
  connect(grbLanguage, &TLanguageGroup::LanguageSelected, this, [this] {
    // The notes' lines in the language chosen, the fields from the focused note.
    for (int i = 0; i < work_.Count(); ++i)
      if (TShowList::AsNote(work_[i])) RewriteLine(i);
    // Reloads the fields, so with a note current, text typed but not yet stored gives way to the
    // stored text.
    ShowCommand(lstCommands->currentRow());
  });
  for (QSpinBox* edit : {speNoteDelay, speDelay})
    connect(edit, &QSpinBox::valueChanged, this, &TMasterEditForm::UpdateButtons);
  connect(memNote, &QPlainTextEdit::textChanged, this, &TMasterEditForm::UpdateButtons);
  connect(lstCommands, &QListWidget::itemSelectionChanged, this, &TMasterEditForm::UpdateButtons);
  connect(grbLanguage->lstLanguage, &QListWidget::itemSelectionChanged, this,
          &TMasterEditForm::UpdateButtons);
  connect(grbLanguage, &TLanguageGroup::LanguagesChanged, this, &TMasterEditForm::UpdateButtons);
}

QString TMasterEditForm::CommandLine(int index) const {
  const TShowCmd* command = work_[index];
  switch (command->Kind()) {
    case ckNote: {
      int32_t time = 0;
      std::string text;
      work_.GetNote(command, time, text);
      // The text goes in with the last arg call, so a "%1" inside a note is not taken for a place
      // to fill.
      return QStringLiteral("Note: %1 ms, %2").arg(time).arg(NoteLine(text));
    }
    case ckDelay:
      return QStringLiteral("Delay: %1 ms").arg(static_cast<const TShowCmdDelay*>(command)->Delay);
    case ckMouse: {
      const TShowMouse* mouse = TShowList::AsMouse(command);
      return QStringLiteral("Mouse: %1, %2")
          .arg(View(MouseEventName(mouse->Event)), View(TargetName(mouse->Target)));
    }
    case ckOpenFile:
      return QStringLiteral("Open file: %1")
          .arg(QString::fromStdString(BareFileName(static_cast<const TShowCmdOpenFile*>(command)->FileName)));
  }
  return {};
}

void TMasterEditForm::FillCommands() {
  lstCommands->clear();
  for (int i = 0; i < work_.Count(); ++i) lstCommands->addItem(CommandLine(i));
}

void TMasterEditForm::RewriteLine(int index) { lstCommands->item(index)->setText(CommandLine(index)); }

// The command must already be in work_, as its line is read from there. Making the row current
// also loads the command into the fields through ShowCommand, and ClearAndSelect leaves it as the
// one selected row.
void TMasterEditForm::InsertLine(int index) {
  lstCommands->insertItem(index, CommandLine(index));
  lstCommands->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// The command that Insert and Modify work on: the current row, if it is also selected. With rows 1
// and 3 selected and 3 current this gives 3; once 3 is deselected with Ctrl it gives -1, though
// SelectedRows still holds 1.
int TMasterEditForm::SelectedCommand() const {
  const int row = lstCommands->currentRow();
  return row >= 0 && lstCommands->item(row)->isSelected() ? row : -1;
}

TShowCmdNote* TMasterEditForm::SelectedNote() const {
  // With nothing selected, -1 goes to Items, so this relies on Items and AsNote turning it into
  // null.
  return TShowList::AsNote(work_.Items(SelectedCommand()));
}

TShowCmdDelay* TMasterEditForm::SelectedDelay() const {
  TShowCmd* command = work_.Items(SelectedCommand());
  return command && command->Kind() == ckDelay ? static_cast<TShowCmdDelay*>(command) : nullptr;
}

QList<int> TMasterEditForm::SelectedRows() const {
  QList<int> rows;
  for (const QListWidgetItem* item : lstCommands->selectedItems()) rows << lstCommands->row(item);
  // selectedItems promises no order by row, and DeleteCommands needs the rows ascending.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TMasterEditForm::ShowCommand(int index) {
  const TShowCmd* command = work_.Items(index);
  if (TShowList::AsNote(command)) {
    int32_t time = 0;
    std::string text;
    work_.GetNote(command, time, text);
    memNote->setPlainText(NoteText(text));
    // The modified flag stands for "text differs from the stored note" in UpdateButtons, so it is
    // cleared wherever the field and the note agree.
    memNote->document()->setModified(false);
    speNoteDelay->setValue(time);
  } else if (command && command->Kind() == ckDelay) {
    speDelay->setValue(static_cast<const TShowCmdDelay*>(command)->Delay);
  }
  // Filling the text already triggered an update while the time field still held its old value;
  // this one sees both fields settled.
  UpdateButtons();
}

void TMasterEditForm::AddNote(int index) {
  const int at = work_.InsertNote(NoteFromText(memNote->toPlainText()), speNoteDelay->value(), index);
  // Nothing was inserted, so the list must not get a row either.
  if (at < 0) return;
  InsertLine(at);
  memNote->document()->setModified(false);
  UpdateButtons();
}

void TMasterEditForm::ModifyNote() {
  TShowCmdNote* note = SelectedNote();
  if (!note) return;
  work_.SetNote(note, speNoteDelay->value(), NoteFromText(memNote->toPlainText()));
  // The row keeps its place and stays current, so no row change comes and the line has to be
  // rewritten here.
  RewriteLine(SelectedCommand());
  memNote->document()->setModified(false);
  UpdateButtons();
}

void TMasterEditForm::AddDelay(int index) {
  InsertLine(work_.InsertDelay(speDelay->value(), index));
  UpdateButtons();
}

void TMasterEditForm::ModifyDelay() {
  if (TShowCmdDelay* delay = SelectedDelay()) {
    // Points into work_, so the caller's script is not touched before OK.
    delay->Delay = speDelay->value();
    RewriteLine(SelectedCommand());
  }
  UpdateButtons();
}

void TMasterEditForm::DeleteCommands() {
  const QList<int> rows = SelectedRows();
  // From the last, so that the rows still to go keep their numbers.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    work_.Delete(*row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete lstCommands->takeItem(*row);
  }
  UpdateButtons();
}

// Moves the one selected command by -1 (up) or 1 (down); a move past either end does nothing.
void TMasterEditForm::MoveCommand(int by) {
  const QList<int> rows = SelectedRows();
  if (rows.size() != 1) return;
  const int from = rows.front();
  const int to = from + by;
  if (to < 0 || to >= work_.Count()) return;
  work_.Move(from, to);
  // The item is taken out before the insertion, so `to` counts in the shortened list. Moving B
  // from 1 to 2 in A B C D leaves A C D, then gives A C B D.
  lstCommands->insertItem(to, lstCommands->takeItem(from));
  lstCommands->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
  UpdateButtons();
}

// `start` refers to the caller's field, so each of the two stopwatches keeps its own starting
// moment between the two calls.
void TMasterEditForm::Stopwatch(QPushButton* button, QSpinBox* edit, int& start, bool down) {
  if (down) {
    button->setText(QStringLiteral("Stop Timer"));
    start = TimeOfDay();
  } else {
    button->setText(QStringLiteral("Start Timer"));
    // Started at 36000000 and stopped at 36002500, the field gets 2500 ms. The spin box holds the
    // value to the range set in TimeEdit.
    edit->setValue(std::abs(TimeOfDay() - start));
  }
}

void TMasterEditForm::UpdateButtons() {
  const bool language = grbLanguage->Selected() >= 0;
  const bool command = SelectedCommand() >= 0;
  const bool text = !memNote->toPlainText().isEmpty();
  btAddNote->setEnabled(language && text);
  btInsertNote->setEnabled(language && command && text);
  // Modify applies only when there is something to store: the text is judged by the document's
  // modified flag, the time by comparing values.
  bool noteChanged = false;
  if (const TShowCmdNote* note = SelectedNote()) {
    int32_t time = 0;
    std::string stored;
    work_.GetNote(note, time, stored);
    noteChanged = memNote->document()->isModified() || speNoteDelay->value() != time;
  }
  btModifyNote->setEnabled(language && noteChanged);
  btAddDelay->setEnabled(speDelay->value() != 0);
  btInsertDelay->setEnabled(command && speDelay->value() != 0);
  const TShowCmdDelay* delay = SelectedDelay();
  // With 1000 stored, entering 1500 enables the button and going back to 1000 disables it again.
  btModifyDelay->setEnabled(delay && speDelay->value() != delay->Delay);
  const QList<int> rows = SelectedRows();
  btDeleteCommand->setEnabled(!rows.isEmpty());
  // With four commands, row 0 can't go up and row 3 can't go down, as 3 < 3 fails. Several
  // selected rows can't be moved at all.
  btMoveUp->setEnabled(rows.size() == 1 && rows.front() > 0);
  btMoveDown->setEnabled(rows.size() == 1 && rows.front() < work_.Count() - 1);
  // The group itself listens for a change of row, not of selection, so deselecting its current row
  // reaches its buttons through here.
  grbLanguage->UpdateButtons();
}

void TMasterEditForm::showEvent(QShowEvent* event) {
  // Centre minus half the size gives the top left corner: on a free area of 1280 by 800 at the
  // origin, a dialog of 569 by 414 goes to 355, 193.
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

// OK, Cancel and closing the window all end here. The copy comes before QDialog::done, which sends
// the closing signals, so their receivers find the script already updated.
void TMasterEditForm::done(int result) {
  if (result == QDialog::Accepted) source_.Assign(work_);
  QDialog::done(result);
}

// Returns once the dialog is closed; on false the script is as it was.
bool EditExample(TShowList& script, QWidget* parent) {
  TMasterEditForm editor(script, parent);
  return editor.exec() == QDialog::Accepted;
}
