// The user in front of the modal boxes a command shows: message boxes are
// answered Yes (or No, or OK) and the background dialog "Usual color correction",
// each noted; other dialogs (file dialogs, option dialogs, the image size
// dialog) take the scripted answers in order, and one without an answer left
// is cancelled and counted, so that no test waits forever.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

class TScriptedUser {
 public:
  using TAnswer = std::function<void(QWidget* dialog)>;

  // The answer to the next dialog that is neither a message box nor the
  // background dialog.
  TScriptedUser& Then(TAnswer answer);
  // Runs the command; every modal box it shows on the way is answered.
  void Run(const std::function<void()>& command);

  // Questions are answered No instead of Yes.
  bool SayNo = false;
  // Looks at the program while a message box or the background dialog is
  // up, before it is answered.
  std::function<void()> WhileAsked;
  // The texts of the message boxes, in order.
  QStringList Boxes;
  int BackgroundDialogs = 0;
  // Dialogs that came when no answer was left.
  int Unexpected = 0;
  // Scripted answers that no dialog took.
  size_t Unused() const { return answers_.size(); }

 private:
  void Answer(QWidget* modal);

  std::deque<TAnswer> answers_;
};

// Answers for the file dialogs: the file name typed, then OK.
TScriptedUser::TAnswer ChooseFile(const QString& path);
// Clicks the dialog's button (or radio button) of that object name, then OK
// ("btOK") unless the button was OK or Cancel itself.
TScriptedUser::TAnswer PressInDialog(const char* buttonName);
