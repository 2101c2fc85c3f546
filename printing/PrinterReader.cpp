/*
 * Turns a QPrinter into the plain metrics record, taking the sheet and its printable area from the
 * page layout.
 */
#include "printing/PrinterReader.h"

#include <QPrinter>
#include <algorithm>

bool PrintsToPdf(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

QString PrinterName(const QPrinter& printer, const QString& pdfName) {
  return PrintsToPdf(printer) ? pdfName : printer.printerName();
}

TPrinterMetrics ReadPrinterMetrics(const QPrinter& printer, const QString& pdfName) {
  TPrinterMetrics m;
  m.Name = PrinterName(printer, pdfName).toStdString();
  // At least 1, because the record's millimetre functions divide by the resolution.
  m.ResolutionX = std::max(1, printer.logicalDpiX());
  m.ResolutionY = std::max(1, printer.logicalDpiY());
  // The page layout's margins are the printable area, also while the
  // printer paints the whole sheet.
  const QPageLayout layout = printer.pageLayout();
  const QRect paper = layout.fullRectPixels(m.ResolutionX);
  const QRect page = layout.paintRectPixels(m.ResolutionX);
  m.PhysicalWidth = std::max(1, paper.width());
  m.PhysicalHeight = std::max(1, paper.height());
  // The distance between the two rectangles' left edges: a one-inch margin at 300 dots per inch
  // gives 300. The cut at 0 keeps the offset from turning negative.
  m.OffsetX = std::max(0, page.left() - paper.left());
  m.OffsetY = std::max(0, page.top() - paper.top());
  const QRectF pageMm = layout.paintRect(QPageLayout::Millimeter);
  m.PrintableWidthMm = pageMm.width();
  m.PrintableHeightMm = pageMm.height();
  return m;
}
