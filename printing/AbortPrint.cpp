/*
 * Builds a column of three centred labels over a Cancel button and gives every way of cancelling
 * one path through reject(). The callback set beforehand is used up by the first cancel, while the
 * name setters can be called again for each picture.
 */
#include "printing/AbortPrint.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "localization/LanguageText.h"

namespace {
constexpr int kNameWidth = 260;  // the labels keep one width, centred

QLabel* MakeCentred(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedWidth(kNameWidth);
  return label;
}
}  // namespace

TAbortPrintForm::TAbortPrintForm(const TTextSource& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("TAbortPrintForm");
  setWindowTitle(LanguageText(texts, apCaption));
  lbPrinting = MakeCentred(LanguageText(texts, apPrinting), "lbPrinting", this);
  lbImageName = MakeCentred({}, "lbImageName", this);
  lbPrinterName = MakeCentred({}, "lbPrinterName", this);
  btCancel = new QPushButton(LanguageText(texts, ctCancel), this);
  btCancel->setObjectName("btCancel");
  connect(btCancel, &QPushButton::clicked, this, &TAbortPrintForm::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lbPrinting);
  column->addWidget(lbImageName);
  column->addWidget(lbPrinterName);
  column->addWidget(btCancel, 0, Qt::AlignHCenter);
}

void TAbortPrintForm::SetImageName(const QString& name) { lbImageName->setText(name); }

void TAbortPrintForm::SetPrinterName(const QString& text) { lbPrinterName->setText(text); }

void TAbortPrintForm::reject() {
  // Moved out before it runs, so a Cancel raised from inside the callback finds nothing to call.
  if (auto callback = std::move(onCancel_)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onCancel_ = nullptr;
    callback();
  }
  // QDialog::reject() is not called, so rejected() is not emitted.
  hide();
}
