/*
 * Shows the sheet scaled down and lets the user drag pictures on it. Three nested widgets divide
 * the work: the preview centres the paper, and the paper holds the printable area, which paints
 * the pictures and takes the mouse. Painting and hit testing share one stored geometry, so it must
 * be computed anew when the widget's size or the printer metrics change. A drag moves just an
 * overlay frame; the layout learns the new place on release, and a signal then reports the change.
 */
#include "printing/PrintPreview.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "document/GdiShapes.h"
#include "printing/StretchedPicture.h"

namespace {

// The sheet: white, hatched grey; the printable area covers the middle.
class TPaperBox : public QWidget {
 public:
  explicit TPaperBox(QWidget* parent) : QWidget(parent) { setObjectName("pbx_PaperPage"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), QBrush(QColor(128, 128, 128), Qt::BDiagPattern));
  }
};

void DrawDottedFrame(QPainter& painter, const TRect& r, const QColor& colour) {
  if (r.IsEmpty()) return;
  painter.setPen(QPen(colour, 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // Qt draws the right and bottom lines one pixel beyond the given size, so one less keeps the
  // frame inside the rectangle.
  painter.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
}

}  // namespace

// The printable area: the pictures, titles and filled areas, and the drag.
class TPrintedArea : public QWidget {
 public:
  // The canvas asks for repaints through this callback, and paintEvent then draws the overlay.
  explicit TPrintedArea(TPrintPreview& preview, QWidget* parent)
      : QWidget(parent), preview_(preview), canvas_([this](const QRegion& region) { update(region); }) {
    setObjectName("pan_PrintedPage");
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The mouse stays inside the printable area while it drags.
  QPoint Confined(const QPoint& at) const {
    // In an area 400 wide, x = -20 becomes 0 and x = 450 becomes 399.
    return {std::clamp(at.x(), 0, width() - 1), std::clamp(at.y(), 0, height() - 1)};
  }
  void PaintImage(QPainter& painter, const TPrintedImage& image, bool active);

  TPrintPreview& preview_;
  TOverlayCanvas canvas_;
  TConstRectTool tool_;
};

void TPrintedArea::PaintImage(QPainter& painter, const TPrintedImage& image, bool active) {
  const TPreviewGeometry& g = preview_.geometry_;
  const TRect r = g.ToPreview(image.Left, image.Top, image.Width, image.Height);
  if (!r.IsEmpty() && image.Image) {
    const QImage& picture = preview_.Picture(image, r.Width(), r.Height());
    if (!picture.isNull()) painter.drawImage(r.Left, r.Top, picture);
  }
  if (active) {
    // White, inverting what lies below, so that it shows on the paper too.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    DrawDottedFrame(painter, r, Qt::white);
    // Back to normal painting, or the title's white box would invert what lies below it too.
    painter.restore();
  }
  if (image.Title.empty()) return;
  const QString title = QString::fromStdString(image.Title);
  const QFontMetrics metrics(preview_.font_);
  const int textWidth = metrics.horizontalAdvance(title);
  // Centred under the picture, and wider than it if need be: a title of 120 under a picture of 80
  // starts 20 to its left.
  const QRect box(r.Left + (r.Width() - textWidth) / 2, r.Bottom, textWidth, metrics.height());
  painter.fillRect(box, Qt::white);
  painter.setFont(preview_.font_);
  painter.setPen(preview_.colour_);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
}

void TPrintedArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (const TPrintLayout* layout = preview_.layout_) {
    const TPrintedImageList& images = layout->Images();
    // From the last to the first, so that entry 0 ends on top, in agreement with the order HitTest
    // searches.
    for (int i = images.Count() - 1; i >= 0; --i) PaintImage(painter, *images[i], i == 0);
  }
  if (const TPageFilling* filling = preview_.filling_) {
    const TPreviewGeometry& g = preview_.geometry_;
    for (int i = 0; i < filling->Count(); ++i) {
      const TFilledArea& area = *(*filling)[i];
      if (area.Page == preview_.page_)
        DrawDottedFrame(painter, g.AreaToPreview(area.Left, area.Top, area.Right, area.Bottom), Qt::black);
    }
  }
  // The overlay goes last, above pictures and filled areas.
  canvas_.Paint(painter);
}

void TPrintedArea::mousePressEvent(QMouseEvent* event) {
  TPrintLayout* layout = preview_.layout_;
  // A second press during a drag is ignored, so the running drag keeps its frame.
  if (event->button() != Qt::LeftButton || !layout || tool_.IsDragging()) return;
  const QPoint at = event->position().toPoint();
  const int hit = layout->HitTest(preview_.geometry_, at.x(), at.y());
  if (hit < 0) return;
  if (hit > 0) {
    // Selecting moves the picture to entry 0, so the active image read below is the one under the
    // mouse in both cases.
    layout->SelectImage(hit);
    update();
    emit preview_.LayoutChanged();
  }
  const TPrintedImage& active = *layout->Active();
  tool_.Frame = preview_.geometry_.ToPreview(active.Left, active.Top, active.Width, active.Height);
  tool_.PenWidth = 2;
  tool_.MouseDown(&canvas_, at.x(), at.y());
}

void TPrintedArea::mouseMoveEvent(QMouseEvent* event) {
  if (!tool_.IsDragging()) return;
  const QPoint at = Confined(event->position().toPoint());
  tool_.MouseMove(at.x(), at.y());
}

void TPrintedArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tool_.IsDragging()) return;
  const QPoint at = Confined(event->position().toPoint());
  // The release point may differ from the last move, so the frame is brought there before the drag
  // ends.
  tool_.MouseMove(at.x(), at.y());
  tool_.MouseUp();
  TPrintLayout* layout = preview_.layout_;
  // A plain click leaves the layout alone; DraggedTo would switch the picture's centring off and
  // convert its place from preview pixels back to printer pixels.
  if (!layout || tool_.Offset == TPoint{}) return;
  layout->DraggedTo(preview_.geometry_, tool_.Frame.Left, tool_.Frame.Top);
  update();
  emit preview_.LayoutChanged();
}

// The printable area is a child of the paper, so its coordinates count from the paper's corner and
// it moves along with it. Qt deletes both with their parents.
TPrintPreview::TPrintPreview(QWidget* parent)
    : QWidget(parent), paperBox_(new TPaperBox(this)), printed_(new TPrintedArea(*this, paperBox_)) {
  setObjectName("PagePanel");
}

QWidget* TPrintPreview::PrintedPage() const { return printed_; }

void TPrintPreview::SetSources(TPrintLayout* layout, const TPageFilling* filling) {
  layout_ = layout;
  filling_ = filling;
  // No other step here takes entries out, so pictures of the former list would stay in memory.
  cache_.clear();
  Relayout();
}

void TPrintPreview::Relayout() {
  geometry_ = layout_ ? LayOutPreview(layout_->Metrics(), width(), height()) : TPreviewGeometry{};
  // Paper of 300 in a preview 500 wide starts at 100, leaving equal space on both sides.
  paperBox_->setGeometry((width() - geometry_.PaperWidth) / 2, (height() - geometry_.PaperHeight) / 2,
                         geometry_.PaperWidth, geometry_.PaperHeight);
  printed_->setGeometry(ToQRect(geometry_.Printable));
  paperBox_->update();
  printed_->update();
}

void TPrintPreview::Redraw() { printed_->update(); }

// The page selects which filled areas are framed; the layout's pictures show on every page.
void TPrintPreview::SetPage(int page) {
  page_ = page;
  printed_->update();
}

void TPrintPreview::SetTitleFont(const QFont& font, const QColor& colour) {
  font_ = font;
  colour_ = colour;
  printed_->update();
}

// Keeps one scaled copy per picture, so that repainting at an unchanged size scales nothing;
// another size replaces the copy. Pixels changed at the same size go unnoticed until SetSources
// empties the cache. The image must have a picture, which PaintImage checks first.
const QImage& TPrintPreview::Picture(const TPrintedImage& image, int width, int height) {
  auto found = std::find_if(cache_.begin(), cache_.end(),
                            [&](const TCached& cached) { return cached.Image == image.Image; });
  // The new entry starts with a null picture of size 0 by 0, so the size test below fills it.
  if (found == cache_.end()) found = cache_.insert(cache_.end(), TCached{image.Image, {}});
  if (found->Picture.width() != width || found->Picture.height() != height)
    found->Picture = StretchedPicture(*image.Image, width, height);
  return found->Picture;
}
