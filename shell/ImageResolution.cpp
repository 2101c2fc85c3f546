/*
 * Lets the user choose a new resolution and writes it into the picture's bitmap header.
 * CurrentResolutionSources reads the values of the screen and the default printer, the dialog
 * offers them beside typed ones, and ChangeImageResolution runs it and passes the result to
 * SetImageResolution. Inside the dialog newDpiX_ and newDpiY_ hold the result at all times:
 * SourceChosen fills them through Fill, and Take fills them from typed text. The picture and the
 * stored source change only after OK.
 */
#include "shell/ImageResolution.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "collections/SystemBeep.h"
#include "imaging/Resolution.h"
#include "shell/DialogControls.h"
#include "shell/ImageSizeUnits.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

namespace {

QString DpiText(int32_t x, int32_t y) { return QStringLiteral("%1 x %2 dpi").arg(x).arg(y); }

// Turns the stored number into a source that can be selected now. A stored 1 (printer) without a
// printer gives rsUserDefined, and so does a number outside the enum, such as 7.
TResolutionSource SourceOf(int32_t stored, bool printerAvailable) {
  if (stored == rsDisplay) return rsDisplay;
  if (stored == rsPrinter && printerAvailable) return rsPrinter;
  return rsUserDefined;
}

}  // namespace

TResolutionSources CurrentResolutionSources(const QWidget* near) {
  TResolutionSources sources;
  // Without any screen the 96 dpi defaults of TResolutionSources stay.
  if (const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen()) {
    sources.DisplayDpiX = int32_t(std::lround(screen->logicalDotsPerInchX()));
    sources.DisplayDpiY = int32_t(std::lround(screen->logicalDotsPerInchY()));
  }
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) {
    // HighResolution makes QPrinter report the resolution of the printer; in ScreenResolution mode
    // it would follow the screen.
    QPrinter printer(info, QPrinter::HighResolution);
    sources.Printer = TPrinterResolution{printer.logicalDpiX(), printer.logicalDpiY(), info.printerName()};
  }
  return sources;
}

// By the rounding given in the header, 72 dpi is stored as 2835 pixels per metre (72 x 39.37 =
// 2834.6). An empty picture has no header to write to and is left alone.
void SetImageResolution(TDIBImage& picture, int32_t dpiX, int32_t dpiY) {
  if (picture.IsEmpty()) return;
  picture.Info->bmiHeader.biXPelsPerMeter = imaging::PelsPerMetreFromDpi(dpiX);
  picture.Info->bmiHeader.biYPelsPerMeter = imaging::PelsPerMetreFromDpi(dpiY);
}

TImageResolutionDialog::TImageResolutionDialog(const TTextSource& texts, TConfigRecord& config, int32_t dpiX,
                                               int32_t dpiY, const TResolutionSources& sources,
                                               QWidget* parent)
    : TCentredDialog(parent),
      config_(config),
      sources_(sources),
      imageDpiX_(dpiX),
      imageDpiY_(dpiY),
      newDpiX_(dpiX),
      newDpiY_(dpiY),
      rbtDisplay(MakeNamedRadio(LanguageText(texts, irDisplay), "rbtDisplay", this)),
      rbtPrinter(MakeNamedRadio(LanguageText(texts, irPrinter), "rbtPrinter", this)),
      rbtUserDefined(MakeNamedRadio(LanguageText(texts, irUserDefined), "rbtUserDefined", this)),
      edtHorizontal(MakeNumberEdit("edtHorizontal", this)),
      edtVertical(MakeNumberEdit("edtVertical", this)) {
  setObjectName("ImageResolutionDialog");
  setWindowTitle(LanguageText(texts, irCaption));
  // Without a printer the labels show "0 x 0 dpi" and no name, and the button is disabled so that
  // these zeros cannot be chosen.
  const TPrinterResolution printer = sources.Printer.value_or(TPrinterResolution{});
  rbtPrinter->setEnabled(sources.Printer.has_value());

  auto* group = new QGroupBox(LanguageText(texts, irNewGroup), this);
  group->setObjectName("grbNew");
  auto* grid = new QGridLayout(group);
  grid->addWidget(rbtDisplay, 0, 0);
  grid->addWidget(MakeNamedLabel(DpiText(sources.DisplayDpiX, sources.DisplayDpiY), "lbDisplayDpi", group), 0,
                  1);
  grid->addWidget(rbtPrinter, 1, 0);
  grid->addWidget(MakeNamedLabel(DpiText(printer.DpiX, printer.DpiY), "lbPrinterDpi", group), 1, 1);
  grid->addWidget(MakeNamedLabel(printer.Name, "lbPrinterName", group), 2, 1);
  grid->addWidget(rbtUserDefined, 3, 0);
  auto* values = new QGridLayout;
  values->addWidget(MakeNamedLabel(LanguageText(texts, irHorizontal), "lbHorizontal", group), 0, 0);
  values->addWidget(edtHorizontal, 0, 1);
  values->addWidget(MakeNamedLabel(LanguageText(texts, irVertical), "lbVertical", group), 1, 0);
  values->addWidget(edtVertical, 1, 1);
  values->setColumnStretch(2, 1);
  grid->addLayout(values, 4, 0, 1, 2);

  const std::pair<QRadioButton*, TResolutionSource> choices[] = {
      {rbtDisplay, rsDisplay}, {rbtPrinter, rsPrinter}, {rbtUserDefined, rsUserDefined}};
  // Each change of the selection sends two toggled signals, one from the button going off and one
  // from the button going on; only the latter counts. The copy `source = source` is there because
  // a structured binding cannot be captured directly before C++20.
  for (const auto& [button, source] : choices)
    connect(button, &QRadioButton::toggled, this, [this, source = source](bool on) {
      if (on) SourceChosen(source);
    });
  for (QLineEdit* edit : {edtHorizontal, edtVertical}) {
    // `value` refers to a member, not to a local, so the lambdas may keep using it after the loop.
    int32_t& value = edit == edtHorizontal ? newDpiX_ : newDpiY_;
    connect(edit, &QLineEdit::textEdited, this, [this, edit, &value] { Take(edit, value, false); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, &value] { Take(edit, value, true); });
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeNamedLabel(LanguageText(texts, irCurrent) + QLatin1Char(' ') + DpiText(dpiX, dpiY),
                                   "lbCurrent", this));
  layout->addWidget(group);
  layout->addWidget(MakeButtons(texts));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Selecting the first button must come after the connects: its toggled signal runs SourceChosen,
  // which fills both edits and enables or disables them.
  const TResolutionSource first = SourceOf(config.ResolutionSource, sources.Printer.has_value());
  for (const auto& [button, source] : choices)
    if (source == first) button->setChecked(true);
}

// After "Display" with 96 x 96, a change to "User-Defined" keeps 96 x 96 in the edits and opens
// them for typing. The picture's own values appear there only when "User-Defined" is the first
// choice.
void TImageResolutionDialog::SourceChosen(TResolutionSource source) {
  source_ = source;
  int32_t x = imageDpiX_, y = imageDpiY_;
  if (source == rsDisplay) {
    x = sources_.DisplayDpiX;
    y = sources_.DisplayDpiY;
  } else if (source == rsPrinter && sources_.Printer) {
    x = sources_.Printer->DpiX;
    y = sources_.Printer->DpiY;
  }
  // "User-Defined" shows the values chosen last, so that the user can start
  // from the screen's or the printer's.
  Fill(edtHorizontal, newDpiX_, source == rsUserDefined ? newDpiX_ : x);
  Fill(edtVertical, newDpiY_, source == rsUserDefined ? newDpiY_ : y);
  edtHorizontal->setEnabled(source == rsUserDefined);
  edtVertical->setEnabled(source == rsUserDefined);
}

// setText clears the edit's modified flag and does not emit textEdited, so Take will not read this
// text back as typed.
void TImageResolutionDialog::Fill(QLineEdit* edit, int32_t& value, int32_t shown) {
  value = shown;
  edit->setText(QString::number(shown));
}

// Typing "0" is tolerated at first and leaves the old value; on leaving the edit it beeps, becomes
// 1 and counts as taken. Typing "150" passes through 1 and 15, each stored on the way.
bool TImageResolutionDialog::Take(QLineEdit* edit, int32_t& value, bool finished) {
  if (!edit->isModified()) return true;
  const std::string text = edit->text().toStdString();
  const std::optional<int32_t> typed = ParseInteger(text);
  if (!typed) {
    if (!finished && MayBecomeSizeValue(text, suPixels)) return false;
    SystemBeep();
    edit->setText(QString::number(value));
    return false;
  }
  if (*typed < 1) {
    if (!finished) return false;
    SystemBeep();
    value = 1;
    edit->setText(QString::number(value));
    return true;
  }
  value = *typed;
  // Cleared so that accept does not process the same text again after editingFinished.
  if (finished) edit->setModified(false);
  return true;
}

void TImageResolutionDialog::accept() {
  // A refused edit keeps the dialog open, and the configuration is not touched.
  if (!Take(edtHorizontal, newDpiX_, true) || !Take(edtVertical, newDpiY_, true)) return;
  config_.ResolutionSource = source_;
  TCentredDialog::accept();
}

bool ChangeImageResolution(const TTextSource& texts, TConfigRecord& config, TDIBImage& picture,
                           const TMessageBoxes& boxes, const TResolutionSources& sources, QWidget* parent) {
  // Answers false both for a cancel and for a failure; only the failure shows a message. An empty
  // picture takes the same way out as a lack of memory.
  if (!picture.IsEmpty()) {
    try {
      const BITMAPINFOHEADER& header = picture.Header();
      TImageResolutionDialog dialog(texts, config, DpiOf(header.biXPelsPerMeter),
                                    DpiOf(header.biYPelsPerMeter), sources, parent);
      if (dialog.exec() != QDialog::Accepted) return false;
      SetImageResolution(picture, dialog.NewDpiX(), dialog.NewDpiY());
      return true;
    } catch (const std::bad_alloc&) {
    }
  }
  boxes.Error(LanguageText(texts, ctOutOfMemory));
  return false;
}
