/*
 * Lets the user translate the notes of an example, with one language to read from and a second to
 * edit. LoadFile fills example_ and noteIndices_, BuildNoteLines lists the notes, ShowNote puts
 * the selected one into both text boxes, and ModifySecond writes the second box back into
 * example_. Edits stay in memory until SaveTo succeeds. The modified_ flag controls the Save
 * button and makes MayDiscard ask before another file is opened or the form closes.
 */
#include "examples/TranslateExampleForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "collections/IntEdit.h"
#include "examples/ExampleFiles.h"
#include "examples/LanguageGroup.h"
#include "examples/NoteText.h"
#include "shell/MessageBoxes.h"

namespace {

constexpr char kCaption[] = "Translate Example";

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QToolButton* FlatButton(const char* text, const char* name, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromLatin1(text));
  button->setAutoRaise(true);
  return button;
}

// The item of language `index` in a note, or nullptr.
const TNoteItem* ItemOf(const TShowCmdNote* note, int index) {
  return note ? note->Notes.Items(index) : nullptr;
}

}  // namespace

TTranslateExampleForm::TTranslateExampleForm(const TTextSource& texts, const TMessageBoxes& boxes,
                                             QString folder, QWidget* parent)
    : QDialog(parent), texts_(texts), boxes_(boxes), folder_(std::move(folder)) {
  setObjectName(QStringLiteral("TranslateExampleForm"));
  ChooseOpenFile = [this](const QString& at) {
    return ChooseExampleFile(this, at, QStringLiteral("Example (*.shw)"), false);
  };
  ChooseSaveFile = [this](const QString& at) {
    return ChooseExampleFile(this, at, QStringLiteral("Example (*.shw)"), true);
  };
  // Creates the widgets, so it has to run before the connections below use them.
  BuildLayout();
  SetCaption(false);

  connect(btOpen, &QToolButton::clicked, this, &TTranslateExampleForm::Open);
  connect(btSave, &QToolButton::clicked, this, &TTranslateExampleForm::Save);
  connect(btSaveAs, &QToolButton::clicked, this, &TTranslateExampleForm::SaveAs);
  connect(btModifySecond, &QPushButton::clicked, this, &TTranslateExampleForm::ModifySecond);
  connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstNotes, &QListWidget::currentRowChanged, this, &TTranslateExampleForm::ShowNote);
  for (QComboBox* box : {cmbFirstLanguage, cmbSecondLanguage})
    connect(box, &QComboBox::currentIndexChanged, this, &TTranslateExampleForm::ShowNote);
  connect(grbLanguage, &TLanguageGroup::LanguageSelected, this, &TTranslateExampleForm::BuildNoteLines);
  connect(grbLanguage, &TLanguageGroup::LanguagesChanged, this, [this] {
    const QStringList names = LanguageNames(example_);
    RefreshLanguageBox(*cmbFirstLanguage, names);
    RefreshLanguageBox(*cmbSecondLanguage, names);
    // Set before ShowNote, whose closing UpdateButtons enables Save from this flag.
    modified_ = true;
    ShowNote();
  });
  connect(lstNotes, &QListWidget::itemSelectionChanged, this, &TTranslateExampleForm::UpdateButtons);
  connect(grbLanguage->lstLanguage, &QListWidget::itemSelectionChanged, this,
          &TTranslateExampleForm::UpdateButtons);
  // Comes after the connections, so that signals sent while the group takes over the list reach
  // the slots.
  grbLanguage->SetShow(&example_);
  UpdateButtons();
}

void TTranslateExampleForm::BuildLayout() {
  btOpen = FlatButton("Open", "btOpen", this);
  btSave = FlatButton("Save", "btSave", this);
  btSaveAs = FlatButton("Save as", "btSaveAs", this);
  lstNotes = Named(new QListWidget(this), "lstNotes");

  auto* first = Named(new QGroupBox(QStringLiteral("First language"), this), "grbFirstLanguage");
  cmbFirstLanguage = Named(new QComboBox(first), "cmbFirstLanguage");
  memFirstLanguage = Named(new QPlainTextEdit(first), "memFirstLanguage");
  memFirstLanguage->setReadOnly(true);
  lbDisplayTime1 = Named(new QLabel(first), "lbDisplayTime1");
  auto* firstColumn = new QVBoxLayout(first);
  firstColumn->addWidget(cmbFirstLanguage);
  firstColumn->addWidget(memFirstLanguage, 1);
  firstColumn->addWidget(lbDisplayTime1);

  auto* second = Named(new QGroupBox(QStringLiteral("Second language"), this), "grbSecondLanguage");
  cmbSecondLanguage = Named(new QComboBox(second), "cmbSecondLanguage");
  memSecondLanguage = Named(new QPlainTextEdit(second), "memSecondLanguage");
  edtSecondTime = Named(new TIntEdit(second), "edtSecondTime");
  edtSecondTime->SetMin(0);
  edtSecondTime->SetMax(kMaxTime);
  edtSecondTime->SetIncrement(kTimeStep);
  edtSecondTime->SetValue(0);
  btModifySecond = Named(new QPushButton(QStringLiteral("Modify"), second), "btModifySecond");
  // Made without a parent; addLayout below hands it to the column, which then owns it.
  auto* time = new QHBoxLayout;
  time->addWidget(new QLabel(QStringLiteral("Display time, ms"), second));
  time->addWidget(edtSecondTime);
  time->addStretch();
  time->addWidget(btModifySecond);
  auto* secondColumn = new QVBoxLayout(second);
  secondColumn->addWidget(cmbSecondLanguage);
  secondColumn->addWidget(memSecondLanguage, 1);
  secondColumn->addLayout(time);

  grbLanguage = new TLanguageGroup(this);
  btExit = Named(new QPushButton(QStringLiteral("Exit"), this), "btExit");

  auto* bar = new QHBoxLayout;
  for (QToolButton* button : {btOpen, btSave, btSaveAs}) bar->addWidget(button);
  bar->addStretch();
  auto* texts = new QHBoxLayout;
  texts->addWidget(first, 1);
  texts->addWidget(second, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(grbLanguage, 1);
  bottom->addStretch(1);
  bottom->addWidget(btExit, 0, Qt::AlignBottom);
  auto* column = new QVBoxLayout(this);
  column->addLayout(bar);
  column->addWidget(new QLabel(QStringLiteral("List of notes"), this));
  column->addWidget(lstNotes, 1);
  column->addLayout(texts, 1);
  column->addLayout(bottom);
  resize(640, 560);
}

void TTranslateExampleForm::showEvent(QShowEvent* event) {
  // Half the size of the form is taken from the middle of the free screen area: on a free area of
  // 1920 x 1080 at the origin, a 640 x 560 form goes to (640, 260).
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

void TTranslateExampleForm::SetCaption(bool withFile) {
  const QString name = QString::fromStdString(BareFileName(example_.FileName));
  setWindowTitle(withFile ? QStringLiteral("%1: %2").arg(QLatin1String(kCaption), name)
                          : QLatin1String(kCaption));
}

void TTranslateExampleForm::Open() {
  // Asked before the file dialog, since loading replaces example_ and with it the unsaved changes.
  if (!MayDiscard()) return;
  const QString path = ChooseOpenFile(folder_);
  if (path.isEmpty()) return;
  SetCaption(LoadFile(path));
  // Cleared after the load, which also drops a mark that the LanguagesChanged slot may have set
  // while the form was being filled.
  modified_ = false;
  UpdateButtons();
}

bool TTranslateExampleForm::LoadFile(const QString& path) {
  const bool loaded = LoadExample(example_, path.toStdString(), texts_, boxes_);
  // Emptied before the list widget, because clearing that runs slots which call SelectedNote. With
  // the old indices they would look up commands of the previous example in the new one.
  noteIndices_.clear();
  lstNotes->clear();
  if (loaded) {
    // Maps list rows to commands: for mouse, note, delay, note it holds 1 and 3, so row 1 is
    // command 3.
    for (int i = 0; i < example_.Count(); ++i)
      if (TShowList::AsNote(example_[i])) noteIndices_ << i;
    if (noteIndices_.isEmpty()) boxes_.Warning(QStringLiteral("Example has no notes."));
  }
  // The languages of what was read: none after a failure.
  const QStringList names = LanguageNames(example_);
  for (QComboBox* box : {cmbFirstLanguage, cmbSecondLanguage}) {
    box->clear();
    box->addItems(names);
  }
  // This method adds no lines to lstNotes itself; BuildNoteLines does, as the slot of
  // LanguageSelected. It needs noteIndices_ complete, and a row can be selected only once the
  // lines exist.
  grbLanguage->SetShow(&example_);
  if (!noteIndices_.isEmpty()) lstNotes->setCurrentRow(0);
  // Called directly as well, because without notes no row change would refresh the boxes.
  ShowNote();
  return loaded;
}

void TTranslateExampleForm::BuildNoteLines() {
  // Clearing the list loses the current row, so it is remembered and restored at the end. Both
  // steps trigger ShowNote, which reloads the text boxes from example_ and drops text that has not
  // been stored.
  const int row = lstNotes->currentRow();
  lstNotes->clear();
  for (int i = 0; i < noteIndices_.size(); ++i) {
    int32_t time = 0;
    std::string text;
    example_.GetNote(example_[noteIndices_[i]], time, text);
    // The note text is inserted last, so that a "%1" inside it is not taken for a place to fill. A
    // line reads like "1) 3000 ms, Hello".
    lstNotes->addItem(QStringLiteral("%1) %2 ms, %3").arg(i + 1).arg(time).arg(NoteLine(text)));
  }
  if (row >= 0 && row < lstNotes->count()) lstNotes->setCurrentRow(row);
}

const TShowCmdNote* TTranslateExampleForm::SelectedNote() const {
  const int row = lstNotes->currentRow();
  // The check against noteIndices_ also covers the moment in LoadFile when the indices are gone
  // but the old rows remain.
  return row >= 0 && row < noteIndices_.size() ? TShowList::AsNote(example_[noteIndices_[row]]) : nullptr;
}

void TTranslateExampleForm::ShowNote() {
  const TShowCmdNote* note = SelectedNote();
  const TNoteItem* first = ItemOf(note, cmbFirstLanguage->currentIndex());
  const TNoteItem* second = ItemOf(note, cmbSecondLanguage->currentIndex());
  if (cmbFirstLanguage->currentIndex() >= 0) {
    memFirstLanguage->setPlainText(first ? NoteText(first->Text) : QString());
    lbDisplayTime1->setText(QStringLiteral("Display time: %1 ms").arg(first ? first->Time : 0));
  }
  if (cmbSecondLanguage->currentIndex() >= 0) {
    memSecondLanguage->setPlainText(second ? NoteText(second->Text) : QString());
    // A note not yet timed in the second language starts from the first's time.
    const int32_t time = second ? second->Time : 0;
    // With 2500 ms in the first language, a second time of 0 shows 2500 and one of 1200 stays
    // 1200. The proposed time is stored only by ModifySecond.
    edtSecondTime->SetValue(time != 0 ? time : first ? first->Time : 0);
  }
  UpdateButtons();
}

void TTranslateExampleForm::ModifySecond() {
  const int row = lstNotes->currentRow();
  if (!SelectedNote() || cmbSecondLanguage->currentIndex() < 0) return;
  // Fetched again from example_, because SelectedNote returns a const note that cannot be edited.
  auto* note = TShowList::AsNote(example_[noteIndices_[row]]);
  TNoteItem* item = note->Notes.Items(cmbSecondLanguage->currentIndex());
  if (!item) return;
  // Time and text must be taken before BuildNoteLines, which makes ShowNote overwrite both inputs
  // with the stored values.
  item->Time = edtSecondTime->Value();
  item->Text = NoteFromText(memSecondLanguage->toPlainText());
  BuildNoteLines();
  modified_ = true;
  UpdateButtons();
}

bool TTranslateExampleForm::SaveTo(const QString& path) {
  // A file that could not be written keeps the example marked as changed,
  // so that closing still asks about it.
  if (!SaveExample(example_, path.toStdString(), texts_, boxes_)) return false;
  modified_ = false;
  UpdateButtons();
  return true;
}

// Tells whether the example was really saved. An example without a file name needs a path first,
// and cancelling that dialog counts as not saved, so MayDiscard then keeps the form and its
// changes.
bool TTranslateExampleForm::SaveChanges() {
  if (example_.FileName.empty()) {
    const QString path = ChooseSaveFile(folder_);
    if (path.isEmpty()) return false;
    const bool saved = SaveTo(path);
    SetCaption(saved);
    return saved;
  }
  return SaveTo(QString::fromStdString(example_.FileName));
}

void TTranslateExampleForm::Save() { SaveChanges(); }

void TTranslateExampleForm::SaveAs() {
  const QString path = ChooseSaveFile(folder_);
  if (path.isEmpty()) return;
  // The caption shows the file name only after a successful save.
  SetCaption(SaveTo(path));
}

bool TTranslateExampleForm::MayDiscard() {
  if (!modified_) return true;
  switch (boxes_.QuestionYesNoCancel(QStringLiteral("Example was modified. Save it?"))) {
    case TAnswer::Yes:
      return SaveChanges();
    case TAnswer::No:
      return true;
    default:
      // Cancel, or any answer other than Yes and No, keeps the changes and stops the action that
      // asked.
      return false;
  }
}

void TTranslateExampleForm::done(int result) {
  // QDialog passes accept, reject and the closing of a visible window through done, so this one
  // check covers the Exit button, Escape and the window frame. Without the call to the base the
  // form stays open.
  if (MayDiscard()) QDialog::done(result);
}

void TTranslateExampleForm::UpdateButtons() {
  btSave->setEnabled(modified_);
  btModifySecond->setEnabled(SelectedNote() != nullptr);
  grbLanguage->UpdateButtons();
}

void TranslateExample(const TTextSource& texts, const TMessageBoxes& boxes, const QString& folder,
                      QWidget* parent) {
  TTranslateExampleForm form(texts, boxes, folder, parent);
  // The file dialog comes up before the form itself. Cancelling it still shows the form, without
  // an example, and Open can be used from there.
  form.Open();
  form.exec();
}
