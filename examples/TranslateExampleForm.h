// "Translate Example": the notes of an example file in two languages side
// by side; the translator writes the second language's text and display
// time, manages the languages and saves the file. The example is the
// tool's own, so translating never disturbs a recording or a playback.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "core/TextSource.h"
#include "examples/ShowCom.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TIntEdit;
class TLanguageGroup;
class TMessageBoxes;

class TTranslateExampleForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxTime = 100000;  // ms
  static constexpr int kTimeStep = 500;

  // `folder`: where the file dialogs start (the program's "Images" folder).
  TTranslateExampleForm(const TTextSource& texts, const TMessageBoxes& boxes, QString folder,
                        QWidget* parent = nullptr);

  // The file dialogs: the chosen path, or empty for Cancel.
  std::function<QString(const QString& folder)> ChooseOpenFile;
  std::function<QString(const QString& folder)> ChooseSaveFile;

  // Open: the open dialog, and the file chosen loaded.
  void Open();
  // Loads the file; false when it could not be loaded (its error box shown).
  bool LoadFile(const QString& path);
  void Save();
  void SaveAs();
  bool Modified() const { return modified_; }
  const TShowList& Example() const { return example_; }
  void UpdateButtons();

  QToolButton* btOpen;
  QToolButton* btSave;
  QToolButton* btSaveAs;
  QListWidget* lstNotes;
  QComboBox* cmbFirstLanguage;
  QPlainTextEdit* memFirstLanguage;
  QLabel* lbDisplayTime1;
  QComboBox* cmbSecondLanguage;
  QPlainTextEdit* memSecondLanguage;
  TIntEdit* edtSecondTime;
  QPushButton* btModifySecond;
  TLanguageGroup* grbLanguage;
  QPushButton* btExit;

 protected:
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void SetCaption(bool withFile);
  void BuildNoteLines();
  void ShowNote();
  void ModifySecond();
  // Writes the file; false when it was not written (the error box shown,
  // or the save dialog cancelled).
  bool SaveTo(const QString& path);
  bool SaveChanges();
  // Before the example goes: Yes saves it, No lets it go, Cancel keeps it.
  bool MayDiscard();
  const TShowCmdNote* SelectedNote() const;

  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  QString folder_;
  TShowList example_;
  QList<int> noteIndices_;
  bool modified_ = false;
};

// Shows the tool modally; it asks for the file to translate at once.
void TranslateExample(const TTextSource& texts, const TMessageBoxes& boxes, const QString& folder,
                      QWidget* parent);
