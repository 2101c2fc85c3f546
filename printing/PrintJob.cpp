#include "printing/PrintJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "localization/LanguageText.h"
#include "localization/TextFormat.h"
#include "printing/AbortPrint.h"
#include "printing/PrinterReader.h"
#include "printing/StretchedPicture.h"
#include "printing/TitleFont.h"

namespace {

constexpr int kMaxCopies = 10000;

// The picture as it goes onto the sheet: never more pixels than the printer
// puts there, so that a large picture on a small place costs little.
QImage SheetPicture(const TPrintedImage& image) {
  if (!image.Image || image.Width <= 0 || image.Height <= 0) return {};
  return StretchedPicture(*image.Image, std::min(image.Image->Width(), image.Width),
                          std::min(image.Image->Height(), image.Height));
}

void DrawTitle(QPainter& painter, const TPrintedImage& image, const QColor& colour) {
  if (image.Title.empty()) return;
  const QString title = QString::fromStdString(image.Title);
  const QFontMetrics metrics = painter.fontMetrics();
  const int textWidth = metrics.horizontalAdvance(title);
  const QRect box(image.Left + (image.Width - textWidth) / 2, image.Top + image.Height, textWidth,
                  metrics.height());
  painter.fillRect(box, Qt::white);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
}

// A PDF file is written beside its target under another name and renamed
// over it when the sheet is complete; otherwise it goes away. The new file
// gets the mode of any new file (0666 less the umask), or the old file's.
class TPdfTarget {
 public:
  explicit TPdfTarget(QPrinter& printer) : printer_(printer), target_(printer.outputFileName()) {
    if (!PrintsToPdf(printer) || target_.isEmpty()) return;
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    for (int attempt = 0; attempt < 100 && temporary_.isEmpty(); ++attempt) {
      const QByteArray name = folder + "/.tintora-print-" + QByteArray::number(::getpid()) + "-" +
                              QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".pdf";
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return;
      }
      struct stat old {};
      if (::stat(QFile::encodeName(target_).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
      ::close(fd);
      temporary_ = QFile::decodeName(name);
    }
    if (!temporary_.isEmpty()) printer_.setOutputFileName(temporary_);
  }
  ~TPdfTarget() {
    if (temporary_.isEmpty()) return;
    printer_.setOutputFileName(target_);
    if (!committed_) QFile::remove(temporary_);
  }
  TPdfTarget(const TPdfTarget&) = delete;
  TPdfTarget& operator=(const TPdfTarget&) = delete;

  bool Commit() {
    if (temporary_.isEmpty()) return true;
    committed_ =
        std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) == 0;
    return committed_;
  }

 private:
  QPrinter& printer_;
  QString target_;
  QString temporary_;
  bool committed_ = false;
};

// The printer paints the whole sheet while the job runs: the pictures' places
// are measured from the corner of the sheet, as the preview shows them.
class TFullPage {
 public:
  explicit TFullPage(QPrinter& printer) : printer_(printer), was_(printer.fullPage()) {
    printer_.setFullPage(true);
  }
  ~TFullPage() { printer_.setFullPage(was_); }
  TFullPage(const TFullPage&) = delete;
  TFullPage& operator=(const TFullPage&) = delete;

 private:
  QPrinter& printer_;
  bool was_;
};

bool AbortedByPrinter(const QPrinter& printer) { return printer.printerState() == QPrinter::Aborted; }

// Each picture made ready for the sheet, the last first, with the dialog
// naming it; false when Cancel was pressed (nothing is begun then).
bool PreparePictures(const TPrintedImageList& images, TAbortPrintForm& dialog, const bool& cancelled,
                     const TPrintImageShown& imageShown, std::vector<QImage>& pictures) {
  pictures.assign(size_t(images.Count()), QImage());
  for (int i = images.Count() - 1; i >= 0; --i) {
    dialog.SetImageName(QString::fromStdString(images[i]->Name));
    QApplication::processEvents();
    if (imageShown) imageShown(dialog, i);
    if (cancelled) return false;
    pictures[size_t(i)] = SheetPicture(*images[i]);
    QApplication::processEvents();
    if (cancelled) return false;
  }
  return true;
}

// The one sheet: every picture, the last first, with its title. The dialog
// still names each picture; a begun document cannot be cancelled.
TPrintResult DrawSheet(const TPrintedImageList& images, const std::vector<QImage>& pictures,
                       QPrinter& printer, const TLocalSettings& local, TAbortPrintForm& dialog) {
  dialog.btCancel->setEnabled(false);
  const TFullPage fullPage(printer);
  TPdfTarget pdf(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return TPrintResult::Failed;
  if (AbortedByPrinter(printer)) return TPrintResult::AbortedByPrinter;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The point size holds on paper: the font takes the printer's resolution.
  painter.setFont(QFont(TitleFontFromSettings(local), &printer));
  const QColor colour = TitleFontColor(local);
  for (int i = images.Count() - 1; i >= 0 && !AbortedByPrinter(printer); --i) {
    const TPrintedImage& image = *images[i];
    dialog.SetImageName(QString::fromStdString(image.Name));
    dialog.repaint();
    const QImage& picture = pictures[size_t(i)];
    if (!picture.isNull())
      painter.drawImage(QRect(image.Left, image.Top, image.Width, image.Height), picture);
    DrawTitle(painter, image, colour);
  }
  if (AbortedByPrinter(printer)) return TPrintResult::AbortedByPrinter;
  if (!painter.end() || printer.printerState() == QPrinter::Error || !pdf.Commit())
    return TPrintResult::Failed;
  return TPrintResult::Printed;
}

}  // namespace

TPrintResult PrintImages(const TPrintedImageList& images, QPrinter& printer, const TLocalSettings& local,
                         const TTextSource& texts, const QString& jobTitle, QWidget* parent,
                         const TPrintImageShown& imageShown) {
  if (images.IsEmpty()) return TPrintResult::Cancelled;
  printer.setCopyCount(std::clamp(local.Copies, 1, kMaxCopies));
  printer.setDocName(jobTitle);

  TAbortPrintForm dialog(texts, parent);
  // Nothing else takes input while the job runs: the documents whose
  // pictures are printed must stay open.
  dialog.setWindowModality(Qt::ApplicationModal);
  bool cancelled = false;
  dialog.SetCancelCallback([&cancelled] { cancelled = true; });
  const QString name = PrinterName(printer, LanguageText(texts, prPdfPrinter));
  dialog.SetPrinterName(QString::fromStdString(
      FormatText(LanguageText(texts, apOnPrinter).toStdString(), {name.toStdString()})));
  dialog.show();
  std::vector<QImage> pictures;
  if (!PreparePictures(images, dialog, cancelled, imageShown, pictures)) return TPrintResult::Cancelled;
  return DrawSheet(images, pictures, printer, local, dialog);
}
