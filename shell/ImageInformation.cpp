#include "shell/ImageInformation.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "shell/DialogControls.h"
#include "shell/ImageSizeUnits.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

namespace {

QString InformationText(const TTextSource& texts, int position) {
  return LanguageText(texts, "Image Information", position);
}

QLabel* ValueLabel(const QString& text, const char* name, QWidget* parent) {
  QLabel* label = MakeNamedLabel(text, name, parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TImageFacts DescribeImage(const TDIBImage& picture, const TTextSource& texts) {
  if (picture.IsEmpty()) return {};
  const BITMAPINFOHEADER& header = picture.Header();
  const QString pixels = QLatin1Char(' ') + CommonText(texts, 76);
  const double fullBytes = double(picture.HeaderSize()) + double(picture.ImageSize());
  return {
      QString::number(header.biBitCount) + QLatin1Char(' ') + CommonText(texts, 77),
      QString::number(header.biWidth) + pixels,
      QString::number(header.biHeight) + pixels,
      QStringLiteral("%1 x %2 dpi").arg(DpiOf(header.biXPelsPerMeter)).arg(DpiOf(header.biYPelsPerMeter)),
      QStringLiteral("%1 K").arg(std::llrint(fullBytes / 1024.0)),
  };
}

TImageInformationDialog::TImageInformationDialog(const TTextSource& texts, const TDIBImage& picture,
                                                 QWidget* parent)
    : TCentredDialog(parent) {
  setObjectName("ImageInformationDialog");
  setWindowTitle(InformationText(texts, 0));
  const TImageFacts facts = DescribeImage(picture, texts);

  auto* form = new QFormLayout;
  form->addRow(WithColon(InformationText(texts, 1)), ValueLabel(facts.BitDepth, "lbBitDepthValue", this));
  form->addRow(WithColon(CommonText(texts, 69)), ValueLabel(facts.Width, "lbWidthValue", this));
  form->addRow(WithColon(CommonText(texts, 70)), ValueLabel(facts.Height, "lbHeightValue", this));
  form->addRow(WithColon(CommonText(texts, 71)), ValueLabel(facts.Resolution, "lbResolutionValue", this));
  form->addRow(WithColon(InformationText(texts, 2)), ValueLabel(facts.FullSize, "lbFullSizeValue", this));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowImageInformation(const TTextSource& texts, const TDIBImage& picture, const TMessageBoxes& boxes,
                          QWidget* parent) {
  // No picture counts as a box that could not be made.
  if (!picture.IsEmpty()) {
    try {
      TImageInformationDialog dialog(texts, picture, parent);
      dialog.exec();
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  boxes.Error(CommonText(texts, 57));
}
