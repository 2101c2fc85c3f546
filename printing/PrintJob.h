// The print job: every picture of the list with its title onto one sheet of
// the current printer, the last first so that the active one lies on top,
// in the number of copies of the settings, while the abort dialog shows what
// is printed and lets the user cancel.
//
// The printing systems behind Qt cannot abort a document once it is begun
// (ending it sends the sheet), so the job first makes every picture ready
// for the sheet under the abort dialog, one after the other, and begins the
// document only when nothing was cancelled: Cancel leaves no document at all.
// While the sheet is drawn the dialog still names each picture, its Cancel
// disabled.
#pragma once

#include <QString>
#include <functional>

#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "printing/PrintedImage.h"

class QPrinter;
class QWidget;
class TAbortPrintForm;

enum class TPrintResult {
  Printed,           // the sheet went to the printer (or its file)
  Cancelled,         // by the user: nothing was sent
  AbortedByPrinter,  // the printing system ended the job by itself
  Failed,            // the printer could not be used (the file could not be written)
};

// Called after the abort dialog names picture `index`, before it is made
// ready; the tests press Cancel there.
using TPrintImageShown = std::function<void(TAbortPrintForm& dialog, int index)>;

// `jobTitle`: the name of the job in the printer's queue. A PDF printer
// writes its file only when the sheet is complete.
TPrintResult PrintImages(const TPrintedImageList& images, QPrinter& printer, const TLocalSettings& local,
                         const TTextSource& texts, const QString& jobTitle, QWidget* parent = nullptr,
                         const TPrintImageShown& imageShown = {});
