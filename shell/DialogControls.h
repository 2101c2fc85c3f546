// Controls of the image dialogs, named so that the examples and the tests
// find them: labels, radio buttons and the five-character number edits.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// A caption before its value: the text followed by ":", unless the language
// file wrote the colon already.
QString WithColon(const QString& caption);

// Any control with a caption, named.
template <class TControl>
TControl* MakeNamed(const QString& text, const char* name, QWidget* parent) {
  auto* control = new TControl(text, parent);
  control->setObjectName(name);
  return control;
}

QLabel* MakeNamedLabel(const QString& text, const char* name, QWidget* parent);
QRadioButton* MakeNamedRadio(const QString& text, const char* name, QWidget* parent);
// At most five characters, as wide as five digits.
QLineEdit* MakeNumberEdit(const char* name, QWidget* parent);
