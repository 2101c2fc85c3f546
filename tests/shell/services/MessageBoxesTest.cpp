/*
 * Checks the message boxes from outside: a handler is set up first, then the call that blocks on
 * the box, and the handler records what the box shows and answers it. The tests compare captions,
 * icons, button texts and the value returned for each answer. Two more cases cover a box over a
 * disabled main window and the startup error, which works without any language texts.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "shell/MessageBoxes.h"

namespace {

struct TSeenBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
};

// Records the next message box and closes it with `answer`.
void AnswerNextBox(QMessageBox::StandardButton answer, TSeenBox& seen) {
  WhenModal([answer, &seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen.Caption = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.Buttons << button->text();
    // The order of the buttons depends on the platform's style, so the texts are compared sorted.
    seen.Buttons.sort();
    // No box has a button of this value; here it stands for dismissing the box as the Escape key
    // does.
    if (answer == QMessageBox::Escape) {
      box->reject();
    } else {
      box->button(answer)->click();
    }
  });
}

struct TBoxCase {
  const char* Name;
  std::function<void(const TMessageBoxes&)> Show;
  QString Caption;
  QMessageBox::Icon Icon;
  QStringList Buttons;  // sorted
};

TEST(MessageBoxes, CaptionsIconsAndButtons) {
  TFakeTexts texts;
  const TMessageBoxes boxes(texts);
  // Plain questions carry the program's name as caption, while errors, information and warnings
  // take theirs from the language texts.
  const TBoxCase cases[] = {
      {"error", [](const TMessageBoxes& b) { b.Error("text"); }, "Common#35", QMessageBox::Critical, {"OK"}},
      {"information",
       [](const TMessageBoxes& b) { b.Information("text"); },
       "Common#36",
       QMessageBox::Information,
       {"OK"}},
      {"warning",
       [](const TMessageBoxes& b) { b.Warning("text"); },
       "Common#37",
       QMessageBox::Warning,
       {"OK"}},
      {"question",
       [](const TMessageBoxes& b) { b.QuestionYesNo("text"); },
       "Tintora",
       QMessageBox::Question,
       {"Common#65", "Common#66"}},
      {"yes/no warning",
       [](const TMessageBoxes& b) { b.WarningYesNo("text"); },
       "Common#37",
       QMessageBox::Warning,
       {"Common#65", "Common#66"}},
      {"yes/no/cancel",
       [](const TMessageBoxes& b) { b.QuestionYesNoCancel("text"); },
       "Tintora",
       QMessageBox::Question,
       {"Common#64", "Common#65", "Common#66"}},
  };
  for (const TBoxCase& c : cases) {
    // A fresh record for each case, because AnswerNextBox appends to Buttons without clearing it.
    TSeenBox seen;
    AnswerNextBox(QMessageBox::Escape, seen);
    c.Show(boxes);
    EXPECT_EQ(seen.Caption, c.Caption) << c.Name;
    EXPECT_EQ(seen.Text, "text") << c.Name;
    EXPECT_EQ(seen.Icon, c.Icon) << c.Name;
    EXPECT_EQ(seen.Buttons, c.Buttons) << c.Name;
  }
}

TEST(MessageBoxes, AnswersFollowTheButtons) {
  TFakeTexts texts;
  const TMessageBoxes boxes(texts);
  TSeenBox seen;
  AnswerNextBox(QMessageBox::Yes, seen);
  EXPECT_TRUE(boxes.QuestionYesNo("q"));
  AnswerNextBox(QMessageBox::No, seen);
  EXPECT_FALSE(boxes.WarningYesNo("q"));
  AnswerNextBox(QMessageBox::No, seen);
  EXPECT_EQ(boxes.QuestionYesNoCancel("q"), TAnswer::No);
  // Dismissing the three-way question gives Cancel, not No, so the caller can tell a refusal from
  // a change of mind.
  AnswerNextBox(QMessageBox::Escape, seen);
  EXPECT_EQ(boxes.QuestionYesNoCancel("q"), TAnswer::Cancel);
}

TEST(MessageBoxes, ButtonsKeepTheirOwnTextsWhenTheLanguageHasNone) {
  TFakeTexts texts;
  texts.Set("Common", 65, "");
  texts.Set("Common", 66, "");
  TSeenBox seen;
  AnswerNextBox(QMessageBox::Yes, seen);
  TMessageBoxes(texts).QuestionYesNo("q");
  // Both buttons must still be there, and neither may be blank.
  EXPECT_EQ(seen.Buttons.size(), 2);
  EXPECT_FALSE(seen.Buttons.contains(""));
}

TEST(MessageBoxes, QuestionDuringABusyOperationCanBeAnswered) {
  TFakeTexts texts;
  QWidget mainWindow;
  mainWindow.show();
  // The box is a child of this disabled window; if it took over that state, nobody could answer it
  // and the operation would hang.
  mainWindow.setEnabled(false);  // between BeginBusy and EndBusy
  bool enabled = false;
  WhenModal([&enabled](QWidget* modal) {
    enabled = modal->isEnabled();
    static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(TMessageBoxes(texts, &mainWindow).WarningYesNo("q"));
  EXPECT_TRUE(enabled);
}

TEST(MessageBoxes, StartupErrorNeedsNoLanguage) {
  TSeenBox seen;
  AnswerNextBox(QMessageBox::Ok, seen);
  // Called on the class, with no texts object: it reports that the language file cannot be opened,
  // so its wording has to be built in.
  TMessageBoxes::StartupError("/opt/tintora/Language/English.ini");
  EXPECT_EQ(seen.Caption, "Tintora");
  EXPECT_EQ(seen.Text, "Can't open file /opt/tintora/Language/English.ini");
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
}

}  // namespace
