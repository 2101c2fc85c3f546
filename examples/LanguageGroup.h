// The "Language" group of the example editor and the translation tool: the
// note languages of a script in a list, a name field, and Add, Delete and
// Rename. Adding a language gives every note an empty text in it; deleting
// one takes its text out of every note.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TShowList;

class TLanguageGroup : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kMaxNameLength = 50;

  explicit TLanguageGroup(QWidget* parent = nullptr);

  // The script whose languages the group shows and changes (not owned);
  // the list is filled from it with its first language selected.
  void SetShow(TShowList* show);
  // The selected language, or -1.
  int Selected() const;
  void UpdateButtons();

  QLineEdit* edtLanguage;
  QListWidget* lstLanguage;
  QPushButton* btAddLanguage;
  QPushButton* btDeleteLanguage;
  QPushButton* btRenameLanguage;

 signals:
  // A language was selected in the list (also when the list is refilled);
  // the script's current language is already that one.
  void LanguageSelected(int index);
  // After Add, Rename and Delete.
  void LanguagesChanged();

 private:
  void Fill(int selected);
  void AddLanguage();
  void RenameLanguage();
  void DeleteLanguage();

  TShowList* show_ = nullptr;
};

// The language names of a script, for the lists of the dialogs.
QStringList LanguageNames(const TShowList& show);
// A drop-down list of languages given the script's names anew. Only a list
// with a selection is refreshed: when the number of names changed, the name
// selected before is selected again, or the first when it is gone;
// otherwise the selected position stays.
void RefreshLanguageBox(QComboBox& box, const QStringList& names);
