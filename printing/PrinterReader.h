// The metrics of a Qt printer as the print layout needs them.
#pragma once

#include <QString>

#include "printing/PrinterMetrics.h"

class QPrinter;

// Resolution, sheet and printable area of the printer's current page
// layout, in printer pixels from the corner of the sheet. The name is the
// printer's, or `pdfName` when the printer writes a PDF file.
TPrinterMetrics ReadPrinterMetrics(const QPrinter& printer, const QString& pdfName);
// The printer's name, or `pdfName` when the printer writes a PDF file.
QString PrinterName(const QPrinter& printer, const QString& pdfName);
// True when the printer writes a PDF file instead of printing.
bool PrintsToPdf(const QPrinter& printer);
