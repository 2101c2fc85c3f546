/*
 * Asks how to correct a picture and edits the suppression coefficient meanwhile. Ask builds the
 * dialog, runs it and returns the answer that Finish recorded. The coefficient takes a separate
 * path: each change goes straight into the configuration record, whichever button ends the dialog.
 */
#include "shell/BackgroundDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "collections/RealEdit.h"
#include "shell/ShellText.h"

// The record is kept by reference and written from a signal handler, so it must outlive the
// dialog.
TBackgroundDialog::TBackgroundDialog(const TTextSource& texts, TConfigRecord& config, QWidget* parent)
    : QDialog(parent), Config(config), edtCoefficient(new TRealEdit(this)) {
  setObjectName("BackgroundDialog");
  setWindowTitle(kProductName);

  edtCoefficient->setObjectName("edtCoefficient");
  edtCoefficient->SetMin(0.01L);
  edtCoefficient->SetMax(9.99L);
  edtCoefficient->SetIncrement(0.1L);
  // One digit before the point and two after it are just enough for the limits 0.01 and 9.99.
  edtCoefficient->SetBeforePoint(1);
  edtCoefficient->SetAfterPoint(2);
  edtCoefficient->SetFlatArrow(false);
  edtCoefficient->SetArrowWidth(16);
  edtCoefficient->setToolTip(QStringLiteral("0.01 .. 9.99"));
  edtCoefficient->SetValue(Config.Suppression());
  edtCoefficient->setMinimumWidth(72);
  // Connected after the first value, so that only the user's changes are stored.
  connect(edtCoefficient, &TRealEdit::OnValueChanged, this,
          [this] { Config.SetSuppression(edtCoefficient->Value()); });

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* message = new QLabel(LanguageText(texts, bbMessage), this);
  message->setWordWrap(true);
  message->setMinimumWidth(300);

  auto* coefficient = new QHBoxLayout;
  auto* coefficientLabel = new QLabel(LanguageText(texts, bbCoefficient), this);
  // The buddy is the inner edit rather than the composite control, so a mnemonic in the label puts
  // the focus where the user types.
  coefficientLabel->setBuddy(edtCoefficient->Edit());
  coefficient->addWidget(coefficientLabel);
  coefficient->addWidget(edtCoefficient);
  coefficient->addStretch();

  auto* text = new QVBoxLayout;
  text->addWidget(message);
  text->addLayout(coefficient);
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addLayout(text, 1);

  auto* btSpecial = new QPushButton(LanguageText(texts, bbSpecial), this);
  auto* btUsual = new QPushButton(LanguageText(texts, bbUsual), this);
  auto* btCancel = new QPushButton(LanguageText(texts, ctCancel), this);
  btSpecial->setObjectName("btSpecial");
  btUsual->setObjectName("btUsual");
  btCancel->setObjectName("btCancel");
  // Enter therefore answers Special.
  btSpecial->setDefault(true);
  connect(btSpecial, &QPushButton::clicked, this, [this] { Finish(TBackgroundAnswer::Special); });
  connect(btUsual, &QPushButton::clicked, this, [this] { Finish(TBackgroundAnswer::Usual); });
  // Rejecting leaves Result at its initial Cancel, and so do Escape and the window's close button.
  // A coefficient changed before that stays in the record.
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSpecial);
  buttons->addWidget(btUsual);
  buttons->addWidget(btCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TBackgroundDialog::Finish(TBackgroundAnswer answer) {
  // Set before accept(), which emits the dialog's signals, so that a slot reading Answer() already
  // finds the new value.
  Result = answer;
  accept();
}

TBackgroundAnswer TBackgroundDialog::Ask(const TTextSource& texts, TConfigRecord& config, QWidget* parent) {
  TBackgroundDialog dialog(texts, config, parent);
  dialog.setEnabled(true);  // also when asked while the main window is disabled
  // The return code is ignored, because accepted alone would not tell Special from Usual.
  dialog.exec();
  return dialog.Answer();
}
