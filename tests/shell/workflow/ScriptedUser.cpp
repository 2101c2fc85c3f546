/*
 * Plays the user for the modal dialogs that open while a command runs. Run passes each visible one
 * to Answer, which treats message boxes and the background dialog by fixed rules and records them,
 * and gives other dialogs the queued answers in the order of Then. A dialog that finds the queue
 * empty is counted and rejected.
 */
#include "tests/shell/workflow/ScriptedUser.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "tests/shell/services/ModalAnswer.h"

TScriptedUser& TScriptedUser::Then(TAnswer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

void TScriptedUser::Run(const std::function<void()>& command) {
  AnswerModalsWhile(command, [this](QWidget* modal) {
    // A hidden modal is skipped, since it could otherwise use up an answer meant for the next
    // dialog.
    if (modal->isVisible()) Answer(modal);
  });
}

void TScriptedUser::Answer(QWidget* modal) {
  const bool engineBox =
      qobject_cast<QMessageBox*>(modal) || modal->objectName() == QLatin1String("BackgroundDialog");
  // Called before the box is answered, so the test sees the state the user would see.
  if (engineBox && WhileAsked) WhileAsked();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    Boxes << box->text();
    // A box with just an OK button, such as a warning, falls through to the second choice.
    for (const QMessageBox::StandardButton answer :
         {SayNo ? QMessageBox::No : QMessageBox::Yes, QMessageBox::Ok})
      if (QAbstractButton* button = box->button(answer)) {
        button->click();
        return;
      }
    box->done(QMessageBox::Ok);
    return;
  }
  if (modal->objectName() == QLatin1String("BackgroundDialog")) {
    ++BackgroundDialogs;
    modal->findChild<QAbstractButton*>(QStringLiteral("btUsual"))->click();
    return;
  }
  if (answers_.empty()) {
    ++Unexpected;
    // Closed even so, because the command waits until its dialog ends.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    return;
  }
  // Taken off the queue before it runs, so a dialog opened by the answer itself finds the next one
  // in front.
  const TAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  answer(modal);
}

TScriptedUser::TAnswer ChooseFile(const QString& path) {
  return [path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << "a file dialog, not " << modal->objectName().toStdString();
    dialog->selectFile(path);
    // Through the slot, which checks the name and asks before overwriting.
    QMetaObject::invokeMethod(dialog, "accept");
  };
}

TScriptedUser::TAnswer PressInDialog(const char* buttonName) {
  return [name = QString::fromLatin1(buttonName)](QWidget* modal) {
    auto* button = modal->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << modal->objectName().toStdString() << " has no " << name.toStdString();
    button->click();
    // Option buttons need OK afterwards; btOK and btCancel end the dialog themselves.
    if (name != QLatin1String("btOK") && name != QLatin1String("btCancel"))
      modal->findChild<QAbstractButton*>(QStringLiteral("btOK"))->click();
  };
}
