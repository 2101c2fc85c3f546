/*
 * Gives print tests their printer and pictures, then measures the result: the PDF's first page
 * becomes an image through pdftoppm, and two pixel scans look at it. ColourBounds finds where a
 * printed picture landed, InkPixels counts what else was drawn. In TPrintPictures the list entries
 * point at pictures that Pictures owns, so both must live until printing is done.
 */
#include "PrintTestSupport.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "tests/support/Pictures.h"

const TLanguage& EnglishTexts() {
  static const TLanguage texts = [] {
    TLanguage language;
    language.LoadFromFile(TINTORA_ENGLISH_INI);
    return language;
  }();
  return texts;
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& file, int dpi) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
  printer->setResolution(dpi);
  printer->setOutputFileName(file);
  return printer;
}

TPrintedImage& TPrintPictures::Add(int32_t width, int32_t height, RGBTRIPLE colour, int32_t pixelsPerMetre) {
  auto picture = MakeFlatPicture(width, height, colour);
  picture->Info->bmiHeader.biXPelsPerMeter = pixelsPerMetre;
  picture->Info->bmiHeader.biYPelsPerMeter = pixelsPerMetre;
  auto printed = std::make_unique<TPrintedImage>();
  // The count is read before the entry is added, so the first name is "name0.png".
  printed->Name = "name" + std::to_string(List.Count()) + ".png";
  printed->Image = picture.get();
  // Moving the owner leaves the picture at its address, so the pointer in the entry stays valid.
  Pictures.push_back(std::move(picture));
  return *List[List.Add(std::move(printed))];
}

bool HavePdftoppm() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

QImage RasterizePdf(const QString& pdf, int dpi, QString* why) {
  if (!HavePdftoppm()) {
    if (why) *why = QStringLiteral("pdftoppm (poppler-utils) is not installed");
    return {};
  }
  const QString stem = pdf + QStringLiteral(".sheet");
  QProcess process;
  // With -singlefile the output is stem plus ".ppm" without a page number, the name loaded below.
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
  // The wait, at most 60 seconds, also fails when the process could not start.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    if (why)
      *why = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
  }
  QImage sheet(stem + QStringLiteral(".ppm"));
  if (sheet.isNull() && why) *why = QStringLiteral("pdftoppm wrote no readable sheet");
  // RGB32 stores each pixel as one QRgb, which the scan lines in ColourBounds are read as.
  return sheet.convertToFormat(QImage::Format_RGB32);
}

namespace {
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
}  // namespace

QRect ColourBounds(const QImage& image, QRgb colour, int tolerance) {
  // The bounds start inside out, so the first match sets all four, and right stays -1 without one.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (!Near(line[x], colour, tolerance)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int InkPixels(const QImage& image, const QRect& rect, QRgb except, int tolerance) {
  int count = 0;
  // Clipping lets rect reach beyond the image; without overlap the loops do not run.
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (!Near(c, qRgb(255, 255, 255), tolerance) && !Near(c, except, tolerance)) ++count;
    }
  return count;
}
