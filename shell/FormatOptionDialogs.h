// The option dialogs shown before a TIFF, PNG or JPEG file is written: the
// choice of compression, interlacing or quality, and "Display", which when
// unchecked keeps the dialog away from later saves (the Options dialog turns
// it on again). OK stores into the local settings block; Cancel stores
// nothing and the save does not happen.
#pragma once

#include <string_view>

#include "core/SettingsRecords.h"
#include "core/TextPositions.h"
#include "shell/CentredDialog.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

// What every option dialog has: its choices in a group, "Display" and OK /
// Cancel. OK stores "Display" into the dialog's "Show ... Options" flag.
class TFormatOptionsDialog : public TCentredDialog {
  Q_OBJECT

 public:
  void accept() override;

 protected:
  TFormatOptionsDialog(const TTextSource& texts, uint8_t& shown, TInputOutputText caption, const char* name,
                       QWidget* parent);
  // The group of choices, "Display" and the buttons, one under the other.
  void LayOut(QWidget* choices);

  const TTextSource& Texts;

 private:
  uint8_t& Shown;
  QCheckBox* chbDisplay;
};

// TIFF and PNG: one of two radio buttons.
class TTwoChoiceOptionsDialog : public TFormatOptionsDialog {
  Q_OBJECT

 protected:
  struct TChoice {
    QString Caption;
    const char* Name;
  };
  TTwoChoiceOptionsDialog(const TTextSource& texts, uint8_t& shown, TInputOutputText caption,
                          const char* name, const QString& groupCaption, const char* groupName,
                          const TChoice& first, const TChoice& second, bool secondChecked, QWidget* parent);

  bool SecondChecked() const;

 private:
  QRadioButton* rbtFirst;
  QRadioButton* rbtSecond;
};

class TTiffOptionsDialog : public TTwoChoiceOptionsDialog {
  Q_OBJECT

 public:
  // "Uncompressed" (INPUT_OUTPUT #16) or "Packbits".
  TTiffOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent = nullptr);
  void accept() override;

 private:
  TLocalSettings& Local;
};

class TPngOptionsDialog : public TTwoChoiceOptionsDialog {
  Q_OBJECT

 public:
  // "Interlaced" or "Noninterlaced".
  TPngOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent = nullptr);
  void accept() override;

 private:
  TLocalSettings& Local;
};

class TJpegOptionsDialog : public TFormatOptionsDialog {
  Q_OBJECT

 public:
  // The list "10%" ... "90%"; its row is the quality - 1.
  TJpegOptionsDialog(const TTextSource& texts, TLocalSettings& local, QWidget* parent = nullptr);
  void accept() override;

 private:
  TLocalSettings& Local;
  QListWidget* lstQuality;
};

// Before a file with this format extension (".tif", ".png", ".jpg") is
// written: shows its dialog when its "Show ... Options" flag is on. True when
// the save may go on (OK, or no dialog for the type).
bool ConfirmFormatOptions(std::string_view extension, const TTextSource& texts, TLocalSettings& local,
                          QWidget* parent = nullptr);
