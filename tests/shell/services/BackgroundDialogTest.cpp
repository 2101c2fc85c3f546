/*
 * Drives the background dialog in two ways: through the blocking Ask call, where a prepared
 * handler presses a button, and as a plain object whose coefficient field is edited directly. The
 * config record is shared with the dialog, and the tests read it back to see when the coefficient
 * is written.
 */
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "FakeTexts.h"
#include "ModalAnswer.h"
#include "collections/RealEdit.h"
#include "shell/BackgroundDialog.h"

namespace {

TEST(BackgroundDialog, ButtonsGiveTheAnswer) {
  TFakeTexts texts;
  TConfigRecord config;
  const std::pair<const char*, TBackgroundAnswer> cases[] = {{"btSpecial", TBackgroundAnswer::Special},
                                                             {"btUsual", TBackgroundAnswer::Usual},
                                                             {"btCancel", TBackgroundAnswer::Cancel}};
  for (const auto& [button, answer] : cases) {
    // Arranged before Ask, which returns only once the dialog has been answered.
    WhenModal([button](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Tintora");
      modal->findChild<QPushButton*>(button)->click();
    });
    EXPECT_EQ(TBackgroundDialog::Ask(texts, config), answer) << button;
  }
  // Closing the window without a button counts as Cancel.
  WhenModal([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(TBackgroundDialog::Ask(texts, config), TBackgroundAnswer::Cancel);
}

TEST(BackgroundDialog, CoefficientIsStoredAtEveryChangeEvenOnCancel) {
  TFakeTexts texts;
  TConfigRecord config;
  config.SetSuppression(1.5L);
  TBackgroundDialog dialog(texts, config);
  TRealEdit* edit = dialog.CoefficientEdit();
  EXPECT_EQ(edit->Edit()->text(), "1.50");
  EXPECT_EQ(edit->toolTip(), "0.01 .. 9.99");
  EXPECT_FALSE(edit->FlatArrow());

  // One click adds 0.1, from 1.50 to 1.60, and reaches the config at once, with no confirming
  // button.
  edit->UpButton()->click();
  EXPECT_NEAR(double(config.Suppression()), 1.6, 1e-9);
  edit->Edit()->setText("12");  // above the limit
  EXPECT_EQ(edit->Edit()->text(), "9.99");
  EXPECT_NEAR(double(config.Suppression()), 9.99, 1e-9);
  // Cancel answers only the question; it does not bring back the 1.5 from the start.
  dialog.findChild<QPushButton*>("btCancel")->click();
  EXPECT_EQ(dialog.Answer(), TBackgroundAnswer::Cancel);
  EXPECT_NEAR(double(config.Suppression()), 9.99, 1e-9);
}

TEST(BackgroundDialog, ShowingAStrayValueDoesNotStoreIt) {
  TFakeTexts texts;
  TConfigRecord config;
  config.SetSuppression(20.0L);  // from a damaged settings block
  TBackgroundDialog dialog(texts, config);
  // The field shows 20 limited to 9.99, yet the config keeps 20: filling the field when the dialog
  // opens must not count as a change by the user.
  EXPECT_EQ(dialog.CoefficientEdit()->Edit()->text(), "9.99");
  EXPECT_EQ(double(config.Suppression()), 20.0);
}

}  // namespace
