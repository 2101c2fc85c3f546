// The print layout dialog: the printer, the pictures to print with their
// place, size, options and titles, the title font, the copies, the four
// sheets with their filled areas, and the preview. Start stores the settings
// and the filled areas; Cancel stores nothing.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "printing/PageFilling.h"
#include "printing/PrintLayout.h"
#include "shell/CentredDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabBar;
class TIntEdit;
class TPrintPreview;
class TRealEdit;

// Asks for the PDF file to write; an empty answer keeps the dialog open.
using TOutputFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

class TPrintForm : public TCentredDialog {
  Q_OBJECT

 public:
  // Borrows the printer and the settings. The filled areas are read from
  // `pageFillingFile` (missing or damaged: none) and written there by Start.
  TPrintForm(const TTextSource& texts, QPrinter& printer, TLocalSettings& local, std::string pageFillingFile,
             QWidget* parent = nullptr);
  ~TPrintForm() override;

  // Fills the dialog from the list, which must outlive the dialog.
  void SetImages(TPrintedImageList& images);

  TPrintLayout& Layout() const { return *layout_; }
  const TPageFilling& Filling() const { return filling_; }
  TPrintPreview& Preview() const { return *PagePanel; }
  const QFont& TitleFont() const { return titleFont_; }
  // False when Start could not write the filled areas.
  bool FillingSaved() const { return fillingSaved_; }
  const std::string& PageFillingFile() const { return fillingFile_; }

  // The printer's metrics again (after its setup changed) and the preview.
  void PrinterChanged();
  // The title font, as the Font button's dialog sets it.
  void ApplyTitleFont(const QFont& font);
  // Start: a PDF printer first asks for its file.
  void accept() override;

  TOutputFileChooser ChooseOutputFile;

  QLabel* lbCurrentPrinter;
  QLabel* lb_PrinterResolution;
  QLabel* lb_PageSize;
  QPushButton* btPrinterSetup;
  QComboBox* cmb_Images;
  QPushButton* btImageDelete;
  QLabel* lb_ImageResolution;
  QLabel* lb_ImageSize;
  TRealEdit* edtTop;
  TRealEdit* edtLeft;
  TRealEdit* edtWidth;
  TRealEdit* edtHeight;
  QCheckBox* chbCenterHorizontally;
  QCheckBox* chbCenterVertically;
  QCheckBox* chbKeepAspectRatio;
  QCheckBox* chbFitToPage;
  QCheckBox* chb1to1;
  QRadioButton* rbMm;
  QRadioButton* rbInch;
  QLineEdit* edtTitle;
  QPushButton* btFont;
  QLabel* lbFont;
  TIntEdit* edtCopies;
  QTabBar* PageControl;
  QPushButton* btClear;
  TPrintPreview* PagePanel;
  QPushButton* btStart;
  QPushButton* btHelp;
  QPushButton* btCancel;

 signals:
  // The Help button (the caller opens the topic of the print dialog).
  void HelpRequested();

 private:
  QWidget* MakePrinterGroup();
  QWidget* MakeImageGroup();
  QWidget* MakePositionGroup();
  QWidget* MakeTitleGroup();
  QWidget* MakeCopiesGroup();
  QWidget* MakeSheetColumn();
  // Every control from the layout, without reporting changes back.
  void ShowLayout();
  void ShowPrinter();
  void EditChanged(TRealEdit* edit, TPrintLayout::TEditId id);
  void UnitsChosen(TPrintUnits units);
  void ChooseFont();
  void SetupPrinter();
  QString SuggestedOutputFile() const;

  const TTextSource& texts_;
  QPrinter& printer_;
  TLocalSettings& local_;
  std::string fillingFile_;
  TPageFilling filling_;
  TPrintedImageList noImages_;
  std::unique_ptr<TPrintLayout> layout_;
  QFont titleFont_;
  QColor titleColour_;
  bool fillingSaved_ = true;
};
