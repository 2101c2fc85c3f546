/*
 * Builds modal message boxes and turns the pressed button into a plain answer. The public methods
 * choose icon, caption and buttons and pass them to Show, which calls the Shown hook and then Ask;
 * Ask makes the box, sets its captions and blocks until it is closed. StartupError calls Ask
 * directly, without texts or parent, because it is static and has no object to take them from.
 */
#include "shell/MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "shell/ShellText.h"

namespace {

// Cancel, Yes and No take the language file's captions where it has them.
void SetButtonTexts(QMessageBox& box, const TTextSource& texts) {
  // Ok is not in the table, so it keeps the caption Qt gives it.
  const std::pair<QMessageBox::StandardButton, TCommonText> captions[] = {
      {QMessageBox::Cancel, ctCancel}, {QMessageBox::Yes, ctYes}, {QMessageBox::No, ctNo}};
  for (const auto& [which, position] : captions) {
    // Null when the box was made without this button, as for Cancel in a Yes and No question.
    QAbstractButton* button = box.button(which);
    const QString caption = LanguageText(texts, position);
    if (button && !caption.isEmpty()) button->setText(caption);
  }
}

QMessageBox::StandardButton Ask(QWidget* parent, const TTextSource* texts, QMessageBox::Icon icon,
                                const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault) {
  QMessageBox box(icon, caption, text, buttons, parent);
  // A question asked during a long operation has a disabled main window as
  // its parent; the box itself must take the answer.
  box.setEnabled(true);
  box.setDefaultButton(byDefault);
  if (texts) SetButtonTexts(box, *texts);
  return QMessageBox::StandardButton(box.exec());
}

}  // namespace

// Texts is kept by reference and must outlive this object; Parent turns null when its widget is
// destroyed, and later boxes then have no parent.
TMessageBoxes::TMessageBoxes(const TTextSource& texts, QWidget* parent) : Texts(texts), Parent(parent) {}

QMessageBox::StandardButton TMessageBoxes::Show(QMessageBox::Icon icon, const QString& caption,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton byDefault) const {
  // Called before exec blocks, so the listener learns of the box while it is still unanswered.
  if (Shown) Shown(caption, text);
  return Ask(Parent, &Texts, icon, caption, text, buttons, byDefault);
}

void TMessageBoxes::Error(const QString& text) const {
  Show(QMessageBox::Critical, LanguageText(Texts, ctErrorCaption), text, QMessageBox::Ok, QMessageBox::Ok);
}

void TMessageBoxes::Information(const QString& text) const {
  Show(QMessageBox::Information, LanguageText(Texts, ctInformationCaption), text, QMessageBox::Ok,
       QMessageBox::Ok);
}

void TMessageBoxes::InformationFromProgram(const QString& text) const {
  Show(QMessageBox::Information, kProductName, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TMessageBoxes::Warning(const QString& text) const {
  Show(QMessageBox::Warning, LanguageText(Texts, ctWarningCaption), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMessageBoxes::QuestionYesNo(const QString& text) const {
  // Escape counts as No here, since Qt takes the only button of the No role as the escape button;
  // Enter takes the default, Yes.
  return Show(QMessageBox::Question, kProductName, text, QMessageBox::Yes | QMessageBox::No,
              QMessageBox::Yes) == QMessageBox::Yes;
}

bool TMessageBoxes::WarningYesNo(const QString& text) const {
  return Show(QMessageBox::Warning, LanguageText(Texts, ctWarningCaption), text,
              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

TAnswer TMessageBoxes::QuestionYesNoCancel(const QString& text) const {
  switch (Show(QMessageBox::Question, kProductName, text,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return TAnswer::Yes;
    case QMessageBox::No:
      return TAnswer::No;
    default:
      return TAnswer::Cancel;  // Cancel, Escape and the close box
  }
}

void TMessageBoxes::StartupError(const QString& path) {
  // No language file is loaded yet, so caption and text are built in.
  Ask(nullptr, nullptr, QMessageBox::Critical, kProductName, QStringLiteral("Can't open file %1").arg(path),
      QMessageBox::Ok, QMessageBox::Ok);
}
