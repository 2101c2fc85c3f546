/*
 * Shows a script's languages in a list and changes them through the script itself. After each
 * change the list is filled again from the script, and selecting a row makes that language the
 * script's current one before LanguageSelected goes out. A change therefore reaches listeners as
 * LanguageSelected first and LanguagesChanged after it.
 */
#include "examples/LanguageGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "examples/ShowCom.h"

QStringList LanguageNames(const TShowList& show) {
  QStringList names;
  for (const std::string& name : show.Languages) names << QString::fromStdString(name);
  return names;
}

void RefreshLanguageBox(QComboBox& box, const QStringList& names) {
  const int selected = box.currentIndex();
  // A box without a selection keeps even its old names.
  if (selected < 0) return;
  const QString before = box.currentText();
  const bool countChanged = box.count() != names.size();
  // Clearing and refilling move the index, which listeners would take for a choice by the user.
  const QSignalBlocker quiet(box);
  box.clear();
  box.addItems(names);
  // With "French" selected at 2 and one earlier name deleted, indexOf finds it at 1. If "French"
  // itself is gone, indexOf gives -1 and max makes it 0. A rename leaves the count alone, so
  // position 2 stays and shows the new name.
  const int again = countChanged ? std::max(0, int(names.indexOf(before))) : selected;
  box.setCurrentIndex(names.isEmpty() ? -1 : std::min(again, int(names.size()) - 1));
}

TLanguageGroup::TLanguageGroup(QWidget* parent) : QGroupBox(QStringLiteral("Language"), parent) {
  setObjectName(QStringLiteral("grbLanguage"));
  edtLanguage = new QLineEdit(this);
  edtLanguage->setObjectName(QStringLiteral("edtLanguage"));
  edtLanguage->setMaxLength(kMaxNameLength);
  lstLanguage = new QListWidget(this);
  lstLanguage->setObjectName(QStringLiteral("lstLanguage"));
  btAddLanguage = new QPushButton(QStringLiteral("Add"), this);
  btAddLanguage->setObjectName(QStringLiteral("btAddLanguage"));
  btDeleteLanguage = new QPushButton(QStringLiteral("Delete"), this);
  btDeleteLanguage->setObjectName(QStringLiteral("btDeleteLanguage"));
  btRenameLanguage = new QPushButton(QStringLiteral("Rename"), this);
  btRenameLanguage->setObjectName(QStringLiteral("btRenameLanguage"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(edtLanguage, 0, 0);
  grid->addWidget(btAddLanguage, 0, 1);
  grid->addWidget(lstLanguage, 1, 0, 3, 1);
  grid->addWidget(btRenameLanguage, 1, 1);
  grid->addWidget(btDeleteLanguage, 2, 1);
  grid->setRowStretch(3, 1);

  connect(btAddLanguage, &QPushButton::clicked, this, &TLanguageGroup::AddLanguage);
  connect(btRenameLanguage, &QPushButton::clicked, this, &TLanguageGroup::RenameLanguage);
  connect(btDeleteLanguage, &QPushButton::clicked, this, &TLanguageGroup::DeleteLanguage);
  connect(edtLanguage, &QLineEdit::textChanged, this, &TLanguageGroup::UpdateButtons);
  connect(lstLanguage, &QListWidget::currentRowChanged, this, [this](int row) {
    if (show_ && row >= 0) {
      // Set before the signal below, so that its receivers already read the script in the new
      // language.
      show_->SetLanguageIndex(row);
      edtLanguage->setText(lstLanguage->item(row)->text());
    }
    UpdateButtons();
    if (row >= 0) emit LanguageSelected(row);
  });
  UpdateButtons();
}

void TLanguageGroup::SetShow(TShowList* show) {
  show_ = show;
  Fill(0);
}

int TLanguageGroup::Selected() const {
  const int row = lstLanguage->currentRow();
  // Qt keeps the current row apart from the selection, so a row can be current and yet not
  // selected.
  return row >= 0 && lstLanguage->item(row)->isSelected() ? row : -1;
}

void TLanguageGroup::Fill(int selected) {
  {
    const QSignalBlocker quiet(lstLanguage);
    lstLanguage->clear();
    if (show_) lstLanguage->addItems(LanguageNames(*show_));
    lstLanguage->setCurrentRow(-1);
  }
  if (lstLanguage->count() == 0) {
    // With no rows there is no row change to bring the buttons up to date.
    UpdateButtons();
    return;
  }
  // From no row to this one: the list tells the change.
  lstLanguage->setCurrentRow(std::clamp(selected, 0, lstLanguage->count() - 1));
}

void TLanguageGroup::UpdateButtons() {
  const bool named = !edtLanguage->text().isEmpty();
  const bool selected = Selected() >= 0;
  btAddLanguage->setEnabled(named);
  btRenameLanguage->setEnabled(named && selected);
  btDeleteLanguage->setEnabled(lstLanguage->count() > 1 && selected);
}

void TLanguageGroup::AddLanguage() {
  const QString name = edtLanguage->text();
  if (!show_ || name.isEmpty()) return;
  // With nothing selected, -1 becomes 0 and the first language is selected after the refill.
  const int selected = std::max(0, Selected());
  show_->AddLanguage(name.toStdString());
  Fill(selected);
  // Must follow Fill, whose row change puts the selected name into the field. The empty field then
  // disables Add and Rename.
  edtLanguage->clear();
  emit LanguagesChanged();
}

void TLanguageGroup::RenameLanguage() {
  const QString name = edtLanguage->text();
  const int selected = Selected();
  if (!show_ || name.isEmpty() || selected < 0) return;
  show_->RenameLanguage(selected, name.toStdString());
  Fill(selected);
  edtLanguage->clear();
  emit LanguagesChanged();
}

// That one language must remain is kept by UpdateButtons, which enables Delete only for a count
// above 1.
void TLanguageGroup::DeleteLanguage() {
  const int selected = Selected();
  if (!show_ || selected < 0) return;
  show_->DeleteLanguage(selected);
  // The first language becomes the current one, so that the script keeps one.
  Fill(0);
  emit LanguagesChanged();
}
