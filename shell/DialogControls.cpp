/*
 * Builds the named labels, radio buttons and number edits of the dialogs; the parent passed in
 * owns each control.
 */
#include "shell/DialogControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr int kEditCharacters = 5;
}

QString WithColon(const QString& caption) {
  return caption.endsWith(QLatin1Char(':')) ? caption : caption + QLatin1Char(':');
}

QLabel* MakeNamedLabel(const QString& text, const char* name, QWidget* parent) {
  return MakeNamed<QLabel>(text, name, parent);
}

QRadioButton* MakeNamedRadio(const QString& text, const char* name, QWidget* parent) {
  return MakeNamed<QRadioButton>(text, name, parent);
}

QLineEdit* MakeNumberEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(kEditCharacters);
  // Measured once in the edit's font at this moment: with digits 7 pixels wide the field becomes 5
  // * 7 + 16 = 51 pixels.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kEditCharacters, QLatin1Char('0'))) + 16);
  return edit;
}
