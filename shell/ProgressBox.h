// The progress dialog box of long operations: caption, bar, percentage,
// elapsed and estimated total time, Cancel. TBusyController decides when it
// is shown and what it shows.
#pragma once

#include <QDialog>
#include <cstdint>

#include "core/TextSource.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "%.2d:%.2d:%.2d" (hours, minutes, seconds) of a time in milliseconds.
QString FormatProgressTime(int64_t milliseconds);

class TProgressBox : public QDialog {
  Q_OBJECT

 public:
  // Texts: "Progress Box" #0 (elapsed), #1 (estimated), Common #64 (Cancel).
  explicit TProgressBox(const TTextSource& texts, QWidget* parent = nullptr);

  // Ready for a new operation: percentage empty, both times "00:00:00",
  // cancelled mark cleared.
  void Prepare(const QString& caption, bool cancellable);
  void SetPercent(int percent);
  void SetTimes(int64_t elapsedMs, int64_t estimatedMs);
  void SetElapsed(int64_t elapsedMs);
  bool Cancelled() const { return IsCancelled; }

  QString PercentText() const;
  QString ElapsedText() const;
  QString EstimatedText() const;

 public slots:
  // Cancel, Escape and the close box: hide and mark cancelled, when the
  // operation allows it.
  void reject() override;

 private:
  QProgressBar* Bar;
  QLabel* lbPercent;
  QLabel* lbElapsedValue;
  QLabel* lbEstimatedValue;
  QPushButton* btCancel;
  bool IsCancellable = true;
  bool IsCancelled = false;
};
