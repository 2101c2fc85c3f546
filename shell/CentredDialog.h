// The base of the image dialogs: a modal box that opens in the middle of the
// screen its owner is on, with OK (or another caption) and Cancel buttons
// whose Cancel text comes from the language (Common #64).
#pragma once

#include <QDialog>
#include <QString>

#include "core/TextSource.h"

class QDialogButtonBox;
class QPushButton;

class TCentredDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TCentredDialog(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  // OK and Cancel, connected to accept and reject. An empty `okText` keeps
  // the platform's OK caption.
  QDialogButtonBox* MakeButtons(const TTextSource& texts, const QString& okText = {});
};
