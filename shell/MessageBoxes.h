// The program's message boxes. Every message the user sees goes through one
// of them, so that captions, icons and button texts are the same everywhere.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/TextSource.h"

enum class TAnswer { Yes, No, Cancel };

class TMessageBoxes {
 public:
  explicit TMessageBoxes(const TTextSource& texts, QWidget* parent = nullptr);

  void Error(const QString& text) const;        // caption Common #35, error icon
  void Information(const QString& text) const;  // caption Common #36, information icon
  void Warning(const QString& text) const;      // caption Common #37, exclamation icon
  // Caption "Tintora", information icon (the end of an example).
  void InformationFromProgram(const QString& text) const;
  // Caption "Tintora", question icon; true for Yes.
  bool QuestionYesNo(const QString& text) const;
  // Caption Common #37, exclamation icon; true for Yes.
  bool WarningYesNo(const QString& text) const;
  // Caption "Tintora", question icon.
  TAnswer QuestionYesNoCancel(const QString& text) const;

  // Before any language file is loaded: "Can't open file %s" with the path.
  static void StartupError(const QString& path);

  // Told of every box before it shows (tintora --results lists them).
  std::function<void(const QString& caption, const QString& text)> Shown;

 private:
  // The box, told to Shown first; the button pressed.
  QMessageBox::StandardButton Show(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton byDefault) const;

  const TTextSource& Texts;
  QPointer<QWidget> Parent;
};
