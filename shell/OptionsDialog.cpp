/*
 * Builds the options form from the caller's records and writes the user's choices back. The
 * constructor makes and fills the controls, accept copies the check boxes back and settles the two
 * limits, and ShowOptionsDialog runs the dialog modally and returns what the records don't hold:
 * language file, megapixels and undo memory. Each limit lives twice, as a number in its edit and
 * as a member in which 0 stands for the machine's default, so the setters and accept must convert
 * the same way.
 */
#include "shell/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "collections/IntEdit.h"
#include "core/UndoHistory.h"
#include "imaging/ImagingLimits.h"
#include "localization/Language.h"
#include "shell/HelpTopics.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

namespace {

// An edit of a limit: whole numbers from min to max, told by its tool tip.
void SetUpLimitEdit(TIntEdit* edit, const char* name, int32_t min, int32_t max, int32_t increment) {
  edit->setObjectName(name);
  edit->SetMin(min);
  edit->SetMax(max);
  edit->SetIncrement(increment);
  edit->SetFlatArrow(true);
  edit->setToolTip(QStringLiteral("%1..%2").arg(min).arg(max));
  edit->setFixedWidth(72);
}

// A row with the label of a limit and its edit.
QHBoxLayout* LimitRow(const QString& caption, TIntEdit* edit, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(caption, parent);
  label->setWordWrap(true);
  // The label's shortcut letter moves the focus to its buddy, here the widget that Edit() returns
  // rather than the TIntEdit itself.
  label->setBuddy(edit->Edit());
  row->addWidget(label, 1);
  row->addWidget(edit);
  return row;
}

// The machine's default memory of undo and redo in megabytes.
int32_t DefaultUndoMegabytes() { return int32_t(TUndoBudget::DefaultLimit() >> 20); }

// Megapixels of a number of pixels, at least 1.
int32_t Megapixels(uint64_t pixels) { return pixels < 1000000 ? 1 : int32_t(pixels / 1000000); }

// The parent owns the box; `field` is only read here, and accept writes the new state back to the
// record.
QCheckBox* MakeCheckBox(const TTextSource& texts, TOptionsText position, uint8_t field, const char* name,
                        QWidget* parent) {
  auto* box = new QCheckBox(LanguageText(texts, position), parent);
  box->setObjectName(name);
  box->setChecked(field != 0);
  return box;
}

}  // namespace

// Config and Local are held by reference and must outlive the dialog. The check boxes are made in
// the initializer list from the parameters, so they show the records as they are when the dialog
// is made.
TOptionsDialog::TOptionsDialog(const TTextSource& texts, TConfigRecord& config, TLocalSettings& local,
                               const QString& languageFolder, const QString& languageFileName,
                               TLanguageNameFunc languageName, QWidget* parent)
    : QDialog(parent),
      Config(config),
      Local(local),
      Folder(languageFolder),
      StoredLanguageFile(languageFileName),
      LanguageName(std::move(languageName)),
      chbPromptToSave(MakeCheckBox(texts, otPromptToSave, config.PromptToSave, "chbPromptToSave", this)),
      chbSaveCollection(
          MakeCheckBox(texts, otSaveCollection, config.SaveCollectionOnExit, "chbSaveCollection", this)),
      chbAdjustWindow(
          MakeCheckBox(texts, otAdjustWindow, config.AdjustWindowAfterZoom, "chbAdjustWindow", this)),
      chbShowTechniques(
          MakeCheckBox(texts, otShowTechniques, local.ShowTechniques, "chbShowTechniques", this)),
      chbShowJpegOptions(
          MakeCheckBox(texts, otShowJpegOptions, local.ShowJpegOptions, "chbShowJpegOptions", this)),
      chbShowTiffOptions(
          MakeCheckBox(texts, otShowTiffOptions, local.ShowTiffOptions, "chbShowTiffOptions", this)),
      chbShowPngOptions(
          MakeCheckBox(texts, otShowPngOptions, local.ShowPngOptions, "chbShowPngOptions", this)),
      edtProgressDelay(new TIntEdit(this)),
      edtMaxMegapixels(new TIntEdit(this)),
      edtUndoMemory(new TIntEdit(this)),
      cmbLanguageFiles(new QComboBox(this)),
      lbLanguage(new QLabel(this)) {
  setObjectName("OptionsDialog");
  setWindowTitle(LanguageText(texts, otCaption));

  edtProgressDelay->setObjectName("edtProgressDelay");
  edtProgressDelay->SetMin(0);
  edtProgressDelay->SetMax(59);
  edtProgressDelay->SetIncrement(1);
  edtProgressDelay->SetFlatArrow(true);
  edtProgressDelay->setToolTip(QStringLiteral("0..59"));
  // Set before the connection below, so that filling in the stored delay does not write it back.
  edtProgressDelay->SetValue(Config.ProgressDelay);
  edtProgressDelay->setFixedWidth(64);
  // Stored at once: Cancel does not take a changed delay back.
  connect(edtProgressDelay, &TIntEdit::OnValueChanged, this,
          [this] { Config.ProgressDelay = edtProgressDelay->Value(); });

  // Megapixels rounds down but never below 1: 2500000 pixels give 2 and 400000 give 1, so the top
  // of the range is never under its bottom.
  SetUpLimitEdit(edtMaxMegapixels, "edtMaxMegapixels", 1, Megapixels(imaging::kMostPixels), 10);
  // Shows the default until the caller passes the stored limit to the same setter.
  SetMaxMegapixels(0);
  // Up to all of the machine's memory; the two newest steps stay whatever they cost.
  SetUpLimitEdit(edtUndoMemory, "edtUndoMemory", 1, std::max(1, DefaultUndoMegabytes() * 4), 100);
  SetUndoMegabytes(0);

  cmbLanguageFiles->setObjectName("cmbLanguageFiles");
  lbLanguage->setObjectName("lbLanguage");
  const QStringList files = QDir(Folder).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable,
                                                   QDir::Name | QDir::IgnoreCase);
  // Filled before the signal is connected: an empty combo box selects its first item when items
  // arrive, and that would look up a name nobody chose.
  cmbLanguageFiles->addItems(files);
  connect(cmbLanguageFiles, &QComboBox::currentIndexChanged, this, &TOptionsDialog::LanguageSelected);
  // A stored name that is not in the folder selects nothing; OK then keeps it.
  cmbLanguageFiles->setCurrentIndex(int(files.indexOf(StoredLanguageFile)));
  // Called by hand because setCurrentIndex sends no signal when the index stays the same, as when
  // the stored file is first in the list and already selected.
  LanguageSelected(cmbLanguageFiles->currentIndex());

  auto* general = new QVBoxLayout;
  for (QCheckBox* box : {chbPromptToSave, chbSaveCollection, chbAdjustWindow, chbShowTechniques})
    general->addWidget(box);

  auto* formats = new QGroupBox(LanguageText(texts, otFileFormats), this);
  auto* formatsLayout = new QVBoxLayout(formats);
  for (QCheckBox* box : {chbShowJpegOptions, chbShowTiffOptions, chbShowPngOptions})
    formatsLayout->addWidget(box);

  auto* delay = new QHBoxLayout;
  auto* delayLabel = new QLabel(LanguageText(texts, otProgressDelay), this);
  delayLabel->setBuddy(edtProgressDelay->Edit());
  delay->addWidget(delayLabel);
  delay->addWidget(edtProgressDelay);
  delay->addStretch();
  general->addWidget(formats);
  general->addLayout(delay);
  general->addLayout(LimitRow(LanguageText(texts, otMaxMegapixels), edtMaxMegapixels, this));
  general->addLayout(LimitRow(LanguageText(texts, utUndoMemory), edtUndoMemory, this));

  auto* language = new QGroupBox(LanguageText(texts, otLanguageGroup), this);
  auto* languageForm = new QFormLayout(language);
  languageForm->addRow(LanguageText(texts, otLanguageFile), cmbLanguageFiles);
  languageForm->addRow(QString(), lbLanguage);
  auto* note = new QLabel(LanguageText(texts, otLanguageNote), language);
  note->setWordWrap(true);
  languageForm->addRow(note);

  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  const std::pair<QDialogButtonBox::StandardButton, QString> captions[] = {
      {QDialogButtonBox::Cancel, LanguageText(texts, ctCancel)},
      {QDialogButtonBox::Help, LanguageText(texts, ctHelp)}};
  for (const auto& [which, caption] : captions)
    if (!caption.isEmpty()) buttons->button(which)->setText(caption);
  connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsDialog::accept);
  // Cancel leaves the check boxes and limits unread, so the records keep those values.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { emit HelpRequested(kHelpOptions); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(general);
  layout->addWidget(language);
  layout->addWidget(buttons);
  // The dialog keeps the size its contents ask for and the user cannot resize it; a longer
  // language name may widen it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TOptionsDialog::SelectedLanguageFile() const {
  // With index -1 the current text would be empty, and storing that would lose the user's file
  // name.
  return cmbLanguageFiles->currentIndex() >= 0 ? cmbLanguageFiles->currentText() : StoredLanguageFile;
}

void TOptionsDialog::SetMaxMegapixels(int32_t megapixels) {
  // A negative limit counts as 0. The member keeps the 0 while the edit shows a real number: for
  // -5 MaxMegapixels answers 0, and the edit is given the default in megapixels.
  maxMegapixels_ = megapixels < 0 ? 0 : megapixels;
  edtMaxMegapixels->SetValue(maxMegapixels_ > 0 ? maxMegapixels_ : Megapixels(imaging::DefaultMaxPixels()));
}

void TOptionsDialog::SetUndoMegabytes(int32_t megabytes) {
  undoMegabytes_ = megabytes < 0 ? 0 : megabytes;
  // The same split: 0 stays in undoMegabytes_ while the edit gets the default, in units of 1048576
  // bytes.
  edtUndoMemory->SetValue(undoMegabytes_ > 0 ? undoMegabytes_ : DefaultUndoMegabytes());
}

void TOptionsDialog::LanguageSelected(int index) {
  // Index -1 means no selection, and an empty LanguageName must not be called, as that would
  // throw.
  if (index < 0 || !LanguageName) {
    lbLanguage->clear();
    return;
  }
  const QString path = QDir(Folder).filePath(cmbLanguageFiles->itemText(index));
  lbLanguage->setText(QString::fromStdString(LanguageName(path.toStdString())));
}

void TOptionsDialog::accept() {
  Config.PromptToSave = chbPromptToSave->isChecked();
  Config.SaveCollectionOnExit = chbSaveCollection->isChecked();
  Config.AdjustWindowAfterZoom = chbAdjustWindow->isChecked();
  Local.ShowTechniques = chbShowTechniques->isChecked();
  Local.ShowJpegOptions = chbShowJpegOptions->isChecked();
  Local.ShowTiffOptions = chbShowTiffOptions->isChecked();
  Local.ShowPngOptions = chbShowPngOptions->isChecked();
  // The default stays the default, so that it follows the machine.
  const int32_t chosen = edtMaxMegapixels->Value();
  // If the default is 80, an edit left at 80 gives 0 and 81 gives 81. Typing 80 by hand also gives
  // 0.
  maxMegapixels_ = chosen == Megapixels(imaging::DefaultMaxPixels()) ? 0 : chosen;
  const int32_t undo = edtUndoMemory->Value();
  undoMegabytes_ = undo == DefaultUndoMegabytes() ? 0 : undo;
  // Comes last, because it ends exec and ShowOptionsDialog then reads the members set above.
  QDialog::accept();
}

std::optional<TOptionsChoice> ShowOptionsDialog(const TTextSource& texts, TConfigRecord& config,
                                                TLocalSettings& local, const QString& languageFolder,
                                                const QString& languageFileName, int32_t maxMegapixels,
                                                int32_t undoMegabytes, const TMessageBoxes& boxes,
                                                const std::function<void(int)>& showHelp, QWidget* parent) {
  try {
    TOptionsDialog dialog(texts, config, local, languageFolder, languageFileName, &TLanguage::GetLanguageName,
                          parent);
    // An empty function is not connected, since calling it from the Help button would throw.
    if (showHelp) QObject::connect(&dialog, &TOptionsDialog::HelpRequested, &dialog, showHelp);
    dialog.SetMaxMegapixels(maxMegapixels);
    dialog.SetUndoMegabytes(undoMegabytes);
    // Cancel gives no choice, yet config may already hold a changed progress delay.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TOptionsChoice{dialog.SelectedLanguageFile(), dialog.MaxMegapixels(), dialog.UndoMegabytes()};
  } catch (const std::bad_alloc&) {
    boxes.Error(LanguageText(texts, ctOutOfMemory));
    return std::nullopt;
  }
}
