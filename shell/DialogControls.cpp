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
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QRadioButton* MakeNamedRadio(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(name);
  return button;
}

QLineEdit* MakeNumberEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(kEditCharacters);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kEditCharacters, QLatin1Char('0'))) + 16);
  return edit;
}
