// The small dialog of the print job: what is being printed on which printer,
// and a Cancel button that stops the job between two pictures.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "core/TextSource.h"

class QLabel;
class QPushButton;

class TAbortPrintForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAbortPrintForm(const TTextSource& texts, QWidget* parent = nullptr);

  void SetImageName(const QString& name);
  void SetPrinterName(const QString& text);
  // Called by the first Cancel only.
  void SetCancelCallback(std::function<void()> callback) { onCancel_ = std::move(callback); }

  // Escape and closing the window cancel too.
  void reject() override;

  QLabel* lbPrinting;
  QLabel* lbImageName;
  QLabel* lbPrinterName;
  QPushButton* btCancel;

 private:
  std::function<void()> onCancel_;
};
