// The question after Esc during an example: break it off or go on playing.
#pragma once

#include <QDialog>

#include "core/TextSource.h"

class QPushButton;

class TBreakExampleForm : public QDialog {
  Q_OBJECT

 public:
  explicit TBreakExampleForm(const TTextSource& texts, QWidget* parent = nullptr);

  QPushButton* btBreak;     // Cancel
  QPushButton* btContinue;  // OK
};

// Shows the form modally; true for Continue.
bool AskContinueExample(const TTextSource& texts, QWidget* parent);
