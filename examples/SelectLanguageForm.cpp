/*
 * Asks the user to pick one entry from a list of language names and reports it as an index.
 * SelectLanguage runs the form modally and reads Chosen only after an accepted dialog. Rows are
 * added in the order of the vector and are not sorted, so a row number is the caller's index.
 */
#include "examples/SelectLanguageForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectLanguageForm::TSelectLanguageForm(const std::vector<std::string>& languages, int current,
                                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("SelectLanguageForm"));
  // The form has no texts in the language files: it is there to choose one.
  setWindowTitle(QStringLiteral("Language of the example"));
  auto* column = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Select your language for the example:"), this);
  lstLanguages = new QListWidget(this);
  lstLanguages->setObjectName(QStringLiteral("lstLanguages"));
  for (const std::string& language : languages) lstLanguages->addItem(QString::fromStdString(language));
  // An index outside the list, such as -1 or 3 with three names, preselects nothing.
  if (current >= 0 && current < lstLanguages->count()) lstLanguages->setCurrentRow(current);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(lstLanguages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  column->addWidget(label);
  column->addWidget(lstLanguages);
  column->addWidget(buttons);
}

int TSelectLanguageForm::Chosen() const {
  // Current and selected differ in Qt: keyboard focus can make a row current without selecting it,
  // and such a row does not count as a choice.
  return lstLanguages->currentItem() && lstLanguages->currentItem()->isSelected() ? lstLanguages->currentRow()
                                                                                  : -1;
}

int SelectLanguage(const std::vector<std::string>& languages, int current, QWidget* parent) {
  TSelectLanguageForm form(languages, current, parent);
  return form.exec() == QDialog::Accepted ? form.Chosen() : -1;
}
