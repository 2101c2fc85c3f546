/*
 * Gathers the pictures of the open document windows, has the user lay them out in a dialog and
 * sends them to a printer that is made on first use and then kept. Both print commands end in
 * Print, which builds a list of named pictures, gives it to the dialog and then to the print job.
 * The list only points at pictures the documents own, so these documents must stay open until the
 * job has ended.
 */
#include "shell/PrintCommands.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <new>

#include "document/MDIChild.h"
#include "localization/LanguageText.h"
#include "printing/PageFillingFile.h"
#include "printing/Print.h"
#include "printing/PrinterReader.h"
#include "shell/DocumentWindows.h"
#include "shell/HelpTopics.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {
constexpr int kPdfResolution = 300;
}

TPrintCommands::TPrintCommands(const TTextSource& texts, const TMessageBoxes& boxes,
                               TDocumentWindows& windows, TLocalSettings& local,
                               std::function<void(int)> showHelp, QWidget& mainWindow)
    : PageFillingFile(PageFillingFileName()),
      texts_(texts),
      boxes_(boxes),
      windows_(windows),
      local_(local),
      showHelp_(std::move(showHelp)),
      mainWindow_(mainWindow) {}

// Defaulted here and not in the header, because deleting printer_ needs the full QPrinter type,
// which the header only declares.
TPrintCommands::~TPrintCommands() = default;

QPrinter& TPrintCommands::Printer() {
  if (printer_) return *printer_;
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
  if (!standard.isNull())
    printer_ = std::make_unique<QPrinter>(standard, QPrinter::HighResolution);
  else if (!installed.isEmpty())
    printer_ = std::make_unique<QPrinter>(installed.front(), QPrinter::HighResolution);
  else
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Tested apart from the choice above: whichever branch made the printer, an empty list of
  // installed printers turns it to PDF output.
  if (installed.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfResolution);
  }
  return *printer_;
}

void TPrintCommands::PrintImage() {
  if (TfrmMDIChild* active = windows_.Active()) Print({active});
}

void TPrintCommands::PrintAllImages() {
  TfrmMDIChild* active = windows_.Active();
  if (!active) return;
  std::vector<TfrmMDIChild*> windows{active};
  // The active window is already in front and must not be printed twice: with A, B, C open and B
  // active the order is B, A, C.
  for (TfrmMDIChild* window : windows_.Windows())
    if (window != active) windows.push_back(window);
  Print(windows);
}

void TPrintCommands::Print(const std::vector<TfrmMDIChild*>& windows) {
  TPrintedImageList images;
  try {
    for (TfrmMDIChild* window : windows) {
      const TDocument& document = window->Document();
      // Windows without a picture are passed over, so the list can end up empty; Print then
      // returns before any dialog appears.
      if (!document.Image) continue;
      auto image = std::make_unique<TPrintedImage>();
      image->Name = QFileInfo(QString::fromStdString(document.FileName)).fileName().toStdString();
      image->Image = document.Image.get();
      images.Add(std::move(image));
    }
  } catch (const std::bad_alloc&) {
    boxes_.Error(LanguageText(texts_, ctOutOfMemory));
    return;
  }
  if (images.IsEmpty()) return;

  QPrinter& printer = Printer();
  TPrintForm form(texts_, printer, local_, PageFillingFile, &mainWindow_);
  QObject::connect(&form, &TPrintForm::HelpRequested, &form, [this] { showHelp_(kHelpPrint); });
  form.SetImages(images);
  if (BeforeDialog) BeforeDialog(form);
  // The list was not empty before the dialog, but it is checked again in case it was emptied while
  // the dialog was open.
  if (form.exec() != QDialog::Accepted || images.IsEmpty()) return;
  // Failing to store the filled areas only brings a warning; the print still goes ahead.
  if (!form.FillingSaved())
    boxes_.Warning(FormatText(LanguageText(texts_, prFillingWriteError),
                              {QString::fromStdString(form.PageFillingFile())}));
  const QString title = QStringLiteral("%1 %2").arg(QLatin1String(kProductName), QLatin1String(kVersionText));
  // Set only when a job really runs, so after a cancelled dialog LastResult still holds the result
  // of the job before.
  LastResult = PrintImages(images, printer, local_, texts_, title, &mainWindow_);
  if (LastResult == TPrintResult::Failed)
    boxes_.Error(FormatText(LanguageText(texts_, prPrintFailed),
                            {PrinterName(printer, LanguageText(texts_, prPdfPrinter))}));
}
