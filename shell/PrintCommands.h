// The main window's Print image and Print all images: the list of pictures
// to print, the print layout dialog, then the print job on the printer the
// program keeps for the whole run (its setup stays from one print to the
// next). Without any installed printer the printer writes a PDF file.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "printing/PrintJob.h"

class QPrinter;
class QWidget;
class TDocumentWindows;
class TfrmMDIChild;
class TMessageBoxes;
class TPrintForm;

class TPrintCommands {
 public:
  // `showHelp` opens a help topic by its context number.
  TPrintCommands(const TTextSource& texts, const TMessageBoxes& boxes, TDocumentWindows& windows,
                 TLocalSettings& local, std::function<void(int)> showHelp, QWidget& mainWindow);
  ~TPrintCommands();

  // The active document's picture.
  void PrintImage();
  // Every document's picture, the active one first, the others in window order.
  void PrintAllImages();

  // Made at the first print: the default printer, else the first one
  // installed, else the PDF output at 300 dpi.
  QPrinter& Printer();

  // Where the filled areas are kept (the tests point it elsewhere).
  std::string PageFillingFile;
  // Called with the dialog before it is shown (the tests answer it there).
  std::function<void(TPrintForm&)> BeforeDialog;
  // The result of the last print job.
  TPrintResult LastResult = TPrintResult::Cancelled;

 private:
  void Print(const std::vector<TfrmMDIChild*>& windows);

  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TDocumentWindows& windows_;
  TLocalSettings& local_;
  std::function<void(int)> showHelp_;
  QWidget& mainWindow_;
  std::unique_ptr<QPrinter> printer_;
};
