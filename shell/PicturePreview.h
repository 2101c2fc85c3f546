// The picture preview beside the file list of the image open and save
// dialogs. The selected file is read on a worker thread of its own, so that
// a large or slow file never holds up the dialog; a newer selection stops
// the read in progress, and only the latest one is shown.
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <QTimer>
#include <atomic>
#include <thread>

class TPicturePreview : public QFrame {
  Q_OBJECT

 public:
  explicit TPicturePreview(QWidget* parent = nullptr);
  ~TPicturePreview() override;

  // Shows the file (after a short pause, so that running through the list
  // reads only where the selection stops); an empty path clears the preview.
  void ShowFile(const QString& path);

  const QImage& Picture() const { return picture_; }
  QString File() const { return shownFile_; }
  // A file is being read (its report has not come back yet).
  bool Reading() const { return busy_; }

  // The box the picture is scaled to fit.
  static QSize PictureBox() { return {192, 192}; }

 signals:
  // The preview of `path` is shown (a null picture when it has none).
  void PictureShown(const QString& path);

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  void StartLoad();
  void LoadFinished(const QString& path, const QImage& picture, bool stopped);
  void StopWorker();

  QTimer delay_;
  QString wanted_;     // the file the user selected last
  QString shownFile_;  // the file whose preview is shown
  QImage picture_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool busy_ = false;  // the worker has not reported yet
};
