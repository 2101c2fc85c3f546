/*
 * Asks a modal question with two buttons and turns the answer into a bool. The constructor builds
 * the widgets and ties Break to reject and Continue to accept; AskContinueExample then runs the
 * form and compares its result with Accepted. Esc or closing the window also rejects, so both
 * count as Break.
 */
#include "examples/BreakExampleForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/TextPositions.h"
#include "localization/LanguageText.h"
#include "localization/TextFormat.h"
#include "shell/ShellText.h"

TBreakExampleForm::TBreakExampleForm(const TTextSource& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BreakExampleForm"));
  setWindowTitle(QString::fromLatin1(kProductName));
  auto* icon = new QLabel(this);
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
  // Each "%s" of the question is a line break.
  auto* text = new QLabel(
      QString::fromStdString(FormatText(SectionText(texts, ctAskBreakExample), {"\n", "\n"})), this);
  text->setObjectName(QStringLiteral("lbQuestion"));
  btBreak = new QPushButton(QString::fromStdString(SectionText(texts, ctBreak)), this);
  btBreak->setObjectName(QStringLiteral("btBreak"));
  btContinue = new QPushButton(QString::fromStdString(SectionText(texts, ctContinue)), this);
  btContinue->setObjectName(QStringLiteral("btContinue"));
  // Enter on the freshly opened form therefore means Continue.
  btContinue->setDefault(true);
  connect(btBreak, &QPushButton::clicked, this, &QDialog::reject);
  connect(btContinue, &QPushButton::clicked, this, &QDialog::accept);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btBreak);
  buttons->addWidget(btContinue);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addLayout(buttons);
  adjustSize();
  // adjustSize has to run first, since rect() must already have the final size for the centring.
  // Without a parent the primary screen serves; with no screen the form is not moved.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

bool AskContinueExample(const TTextSource& texts, QWidget* parent) {
  TBreakExampleForm form(texts, parent);
  return form.exec() == QDialog::Accepted;
}
