/*
 * Shows the progress of a long operation and records the user's wish to cancel it. Prepare has to
 * run before each operation; the setters then update the bar and the labels. Cancelling stops
 * nothing by itself: reject sets a mark and hides the box, and the code doing the work must ask
 * Cancelled().
 */
#include "shell/ProgressBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ShellText.h"

QString FormatProgressTime(int64_t milliseconds) {
  // Negative times count as zero and part seconds are cut off: 3725900 ms is 3725 s, shown as
  // "01:02:05". Hours do not wrap at 24.
  const int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
  return QString::asprintf("%.2d:%.2d:%.2d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

TProgressBox::TProgressBox(const TTextSource& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      Bar(new QProgressBar(this)),
      lbPercent(new QLabel(this)),
      lbElapsedValue(new QLabel(this)),
      lbEstimatedValue(new QLabel(this)),
      btCancel(new QPushButton(LanguageText(texts, ctCancel), this)) {
  setObjectName("ProgressBox");
  Bar->setRange(0, 100);
  Bar->setTextVisible(false);
  Bar->setMinimumWidth(320);
  lbPercent->setObjectName("lbPercent");
  lbPercent->setAlignment(Qt::AlignCenter);
  lbElapsedValue->setObjectName("lbElapsedValue");
  lbEstimatedValue->setObjectName("lbEstimatedValue");
  btCancel->setObjectName("btCancel");

  auto* times = new QGridLayout;
  times->addWidget(new QLabel(LanguageText(texts, pbElapsed), this), 0, 0);
  times->addWidget(lbElapsedValue, 0, 1, Qt::AlignRight);
  times->addWidget(new QLabel(LanguageText(texts, pbEstimated), this), 1, 0);
  times->addWidget(lbEstimatedValue, 1, 1, Qt::AlignRight);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btCancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bar);
  layout->addWidget(lbPercent);
  layout->addLayout(times);
  layout->addLayout(buttons);
  // The box takes the size its contents ask for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btCancel, &QPushButton::clicked, this, &TProgressBox::reject);
  Prepare(QString(), true);
}

void TProgressBox::Prepare(const QString& caption, bool cancellable) {
  setWindowTitle(caption);
  IsCancellable = cancellable;
  btCancel->setEnabled(cancellable);
  Bar->setValue(0);
  lbPercent->clear();
  lbElapsedValue->setText(FormatProgressTime(0));
  lbEstimatedValue->setText(FormatProgressTime(0));
  // Without this, a cancel of the previous operation would also count for the new one.
  IsCancelled = false;
}

// Expects 0 to 100: QProgressBar ignores a value outside its range, while the label would show it.
void TProgressBox::SetPercent(int percent) {
  Bar->setValue(percent);
  lbPercent->setText(QString::asprintf("%d%%", percent));
}

void TProgressBox::SetElapsed(int64_t elapsedMs) { lbElapsedValue->setText(FormatProgressTime(elapsedMs)); }

void TProgressBox::SetTimes(int64_t elapsedMs, int64_t estimatedMs) {
  SetElapsed(elapsedMs);
  lbEstimatedValue->setText(FormatProgressTime(estimatedMs));
}

QString TProgressBox::PercentText() const { return lbPercent->text(); }
QString TProgressBox::ElapsedText() const { return lbElapsedValue->text(); }
QString TProgressBox::EstimatedText() const { return lbEstimatedValue->text(); }

// QDialog::reject is not called, so neither the rejected nor the finished signal is sent; the mark
// is the only notice of a cancel. When cancelling is not allowed the box stays visible, which
// makes QDialog ignore the close request as well.
void TProgressBox::reject() {
  if (!IsCancellable) return;  // this operation cannot be stopped
  IsCancelled = true;
  hide();
}
