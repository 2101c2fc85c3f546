// The About box: product name and version, texts of the "About" section and
// two links to the maker, opened by the desktop.
#pragma once

#include <QDialog>

#include "core/TextSource.h"
#include "shell/MakerAddresses.h"

class QLabel;

// Positions of the "About" section.
enum TAboutText : int {
  atCaption = 0,
  atDescription = 1,
  atVersion = 2,  // the word before the version number
  atCopyright = 3,
  atWebPage = 4,  // label before the web address
  atMail = 5,     // label before the mail address
  atOk = 6,
};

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
