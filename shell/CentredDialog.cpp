/*
 * Gives derived dialogs modality, centring each time they are shown, and a button row already
 * wired to accept and reject.
 */
#include "shell/CentredDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "shell/ShellText.h"

TCentredDialog::TCentredDialog(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TCentredDialog::showEvent(QShowEvent* event) {
  const QWidget* owner = parentWidget();
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // The dialog's own centre is subtracted because move() takes the top left corner: a 400x300 box
  // on a 1920x1040 area at the origin goes to (959-199, 519-149) = (760, 370).
  if (screen) move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

QDialogButtonBox* TCentredDialog::MakeButtons(const TTextSource& texts, const QString& okText) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("btCancel");
  if (!okText.isEmpty()) buttons->button(QDialogButtonBox::Ok)->setText(okText);
  // A language without this text leaves the platform's Cancel caption in place instead of a blank
  // button.
  const QString cancel = LanguageText(texts, ctCancel);
  if (!cancel.isEmpty()) buttons->button(QDialogButtonBox::Cancel)->setText(cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}
