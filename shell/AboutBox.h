// The About box: product name and version, texts of the "About" section and
// two links to the maker, opened by the desktop.
#pragma once

#include <QDialog>

#include "core/TextSource.h"
#include "shell/MakerAddresses.h"

class QLabel;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(const TTextSource& texts, const TMakerAddresses& addresses, QWidget* parent = nullptr);

  QLabel* WebLink() const { return lbWebLink; }
  QLabel* MailLink() const { return lbMailLink; }

 private:
  QLabel* lbWebLink;
  QLabel* lbMailLink;
};
