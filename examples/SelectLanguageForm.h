// "Language of the example": the choice of the note language before an
// example with several languages plays.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class TSelectLanguageForm : public QDialog {
  Q_OBJECT

 public:
  TSelectLanguageForm(const std::vector<std::string>& languages, int current, QWidget* parent = nullptr);

  // The chosen language after OK, or -1.
  int Chosen() const;

  QListWidget* lstLanguages;
};

// Shows the form modally: the chosen index, or -1 for Cancel (or OK
// without a choice).
int SelectLanguage(const std::vector<std::string>& languages, int current, QWidget* parent);
