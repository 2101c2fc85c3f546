// What the print tests share: the English texts, a PDF printer at 300 dpi on
// A4 writing into a folder of the test, pictures to print, and the sheet of
// a PDF file rasterized by poppler's pdftoppm.
#pragma once

#include <QImage>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/SettingsRecords.h"
#include "localization/Language.h"
#include "printing/PrintedImage.h"

// The program's English language file.
const TLanguage& EnglishTexts();

// A PDF printer on A4 at `dpi`, writing to `file`.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& file, int dpi = 300);

// Pictures and the list to print them, entry i named "name<i>.png".
struct TPrintPictures {
  std::vector<std::unique_ptr<TDIBImage>> Pictures;
  TPrintedImageList List;
  // A flat picture of `colour`; pixelsPerMetre 0 means no resolution.
  TPrintedImage& Add(int32_t width, int32_t height, RGBTRIPLE colour, int32_t pixelsPerMetre = 0);
};

// The first page of the PDF at `dpi`; a null image when pdftoppm is missing
// or fails (`why` says which).
QImage RasterizePdf(const QString& pdf, int dpi, QString* why);
bool HavePdftoppm();

// The smallest rectangle holding every pixel within `tolerance` of `colour`
// in each channel; empty when there is none.
QRect ColourBounds(const QImage& image, QRgb colour, int tolerance = 40);
// Pixels of `rect` that are neither white nor within `tolerance` of `except`.
int InkPixels(const QImage& image, const QRect& rect, QRgb except, int tolerance = 40);
