/*
 * Loads a small picture of the selected file off the widget's thread and paints it. ShowFile
 * restarts a timer, StartLoad starts the worker, and the worker queues LoadFinished back, which
 * either shows the picture or sees to it that the file wanted now is read. One worker runs at a
 * time; it shares the atomic stop_, while busy_ and wanted_ belong to the widget's thread.
 */
#include "shell/PicturePreview.h"

#include <QPainter>

#include "shell/PreviewImage.h"

namespace {
constexpr int kSelectionPauseMs = 120;
constexpr int kMargin = 4;
}  // namespace

TPicturePreview::TPicturePreview(QWidget* parent) : QFrame(parent) {
  setObjectName("PicturePreview");
  setFrameShape(QFrame::StyledPanel);
  setMinimumSize(sizeHint());
  delay_.setSingleShot(true);
  delay_.setInterval(kSelectionPauseMs);
  connect(&delay_, &QTimer::timeout, this, &TPicturePreview::StartLoad);
}

TPicturePreview::~TPicturePreview() { StopWorker(); }

QSize TPicturePreview::sizeHint() const { return PictureBox() + QSize(2 * kMargin, 2 * kMargin); }

void TPicturePreview::ShowFile(const QString& path) {
  wanted_ = path;
  if (busy_) stop_ = true;  // the read in progress is of no use any more
  delay_.start();
}

void TPicturePreview::StartLoad() {
  if (busy_) return;  // LoadFinished starts the wanted file
  if (worker_.joinable()) worker_.join();
  if (wanted_.isEmpty()) {
    // With busy_ false and an empty wanted_, this call goes straight to showing a null picture.
    LoadFinished(QString(), QImage(), false);
    return;
  }
  busy_ = true;
  // Reset before the thread starts, or the new read would see the old stop.
  stop_ = false;
  worker_ = std::thread([this, path = wanted_] {
    QImage picture = LoadPreview(path, PictureBox(), stop_);
    const bool stopped = stop_.load();
    // Delivered on the widget's thread; dropped if the widget is gone.
    QMetaObject::invokeMethod(
        this, [this, path, picture = std::move(picture), stopped] { LoadFinished(path, picture, stopped); },
        Qt::QueuedConnection);
  });
}

void TPicturePreview::LoadFinished(const QString& path, const QImage& picture, bool stopped) {
  if (busy_) {
    busy_ = false;
    if (worker_.joinable()) worker_.join();
  }
  if (stopped || path != wanted_) {
    // The selection moved on while this file was read (perhaps back to it).
    if (!delay_.isActive()) StartLoad();
    return;
  }
  shownFile_ = path;
  picture_ = picture;
  update();
  emit PictureShown(path);
}

void TPicturePreview::StopWorker() {
  delay_.stop();
  stop_ = true;
  // The worker uses this object's members, so it must end before they are destroyed.
  if (worker_.joinable()) worker_.join();
  busy_ = false;
}

void TPicturePreview::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (picture_.isNull()) return;
  QPainter painter(this);
  const QRect box = contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QSize size = picture_.size();
  // Scales down only: in a box of 192 by 192, 384 by 192 becomes 192 by 96.
  if (size.width() > box.width() || size.height() > box.height()) size.scale(box.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(box.center());
  painter.drawImage(target, picture_);
}
