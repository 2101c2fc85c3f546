/*
 * Gathers the facts of a picture as finished texts and shows them in a modal box. DescribeImage
 * turns the bitmap header and the metadata into a TImageFacts, the dialog only lays these strings
 * out, and ShowImageInformation runs the dialog and reports when it cannot be shown. Nothing here
 * changes the picture.
 */
#include "shell/ImageInformation.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "imaging/MetadataSummary.h"
#include "shell/DialogControls.h"
#include "shell/ImageSizeUnits.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

namespace {

// The text can be selected with the mouse, so that the user can copy a value.
QLabel* ValueLabel(const QString& text, const char* name, QWidget* parent) {
  QLabel* label = MakeNamedLabel(text, name, parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// Three cases: no profile gives the language text for that, a profile without a name gives "ICC",
// and otherwise its own name is shown.
QString ProfileName(const TPictureMetadata& metadata, const TTextSource& texts) {
  const std::vector<uint8_t>& packed = metadata.Packed();
  const imaging::TMetadataSummary summary = imaging::SummarizeMetadata(packed.data(), packed.size());
  if (!summary.Profile) return LanguageText(texts, iiNoProfile);
  return summary.ProfileName.empty() ? QStringLiteral("ICC") : QString::fromStdString(summary.ProfileName);
}

// An empty picture gives blank texts, since there is no header to read.
TImageFacts DescribeImage(const TDIBImage& picture, const TTextSource& texts,
                          const TPictureMetadata& metadata) {
  if (picture.IsEmpty()) return {};
  const BITMAPINFOHEADER& header = picture.Header();
  const QString pixels = QLatin1Char(' ') + LanguageText(texts, ctPixelWord);
  // Both sizes become double before they are added, so the sum cannot overflow an integer. A 1000
  // x 500 picture of 24 bits with a 40-byte header has 1500040 bytes, which is 1464.9 K and is
  // shown as "1465 K".
  const double fullBytes = double(picture.HeaderSize()) + double(picture.ImageSize());
  // The order must follow the fields of TImageFacts: all are strings, so the compiler would not
  // notice two that were swapped.
  return {
      QString::number(header.biBitCount) + QLatin1Char(' ') + LanguageText(texts, ctBitsPerPixel),
      QString::number(header.biWidth) + pixels,
      QString::number(header.biHeight) + pixels,
      QStringLiteral("%1 x %2 dpi").arg(DpiOf(header.biXPelsPerMeter)).arg(DpiOf(header.biYPelsPerMeter)),
      QStringLiteral("%1 K").arg(std::llrint(fullBytes / 1024.0)),
      ProfileName(metadata, texts),
  };
}

TImageInformationDialog::TImageInformationDialog(const TTextSource& texts, const TDIBImage& picture,
                                                 QWidget* parent, const TPictureMetadata& metadata)
    : TCentredDialog(parent) {
  setObjectName("ImageInformationDialog");
  setWindowTitle(LanguageText(texts, iiCaption));
  const TImageFacts facts = DescribeImage(picture, texts, metadata);

  auto* form = new QFormLayout;
  form->addRow(WithColon(LanguageText(texts, iiBitDepth)),
               ValueLabel(facts.BitDepth, "lbBitDepthValue", this));
  form->addRow(WithColon(LanguageText(texts, ctWidth)), ValueLabel(facts.Width, "lbWidthValue", this));
  form->addRow(WithColon(LanguageText(texts, ctHeight)), ValueLabel(facts.Height, "lbHeightValue", this));
  form->addRow(WithColon(LanguageText(texts, ctResolution)),
               ValueLabel(facts.Resolution, "lbResolutionValue", this));
  form->addRow(WithColon(LanguageText(texts, iiFullSize)),
               ValueLabel(facts.FullSize, "lbFullSizeValue", this));
  form->addRow(WithColon(LanguageText(texts, iiColourProfile)),
               ValueLabel(facts.ColourProfile, "lbColorProfileValue", this));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  // From here the dialog's layout owns the form, and the row captions made by addRow become
  // children of the dialog.
  layout->addLayout(form);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowImageInformation(const TTextSource& texts, const TDIBImage& picture, const TMessageBoxes& boxes,
                          QWidget* parent, const TPictureMetadata& metadata) {
  // No picture counts as a box that could not be made.
  if (!picture.IsEmpty()) {
    // The return after exec skips the error box below; only a std::bad_alloc falls through to it.
    try {
      TImageInformationDialog dialog(texts, picture, parent, metadata);
      dialog.exec();
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  boxes.Error(LanguageText(texts, ctOutOfMemory));
}
