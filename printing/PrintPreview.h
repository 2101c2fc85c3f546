// The preview of the sheet in the print layout dialog: the paper box with
// its margins hatched, the white printable area on it, the pictures from the
// last to the first with their titles, a dotted frame around the active one,
// and the filled areas of the selected sheet as dotted black rectangles.
// A picture can be dragged to another place with the left button.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <vector>

#include "core/DrawTool.h"
#include "document/OverlayCanvas.h"
#include "printing/PageFilling.h"
#include "printing/PreviewGeometry.h"
#include "printing/PrintLayout.h"

class TPrintedArea;

class TPrintPreview : public QWidget {
  Q_OBJECT

 public:
  // The panel's size is the room the paper box is laid out in.
  explicit TPrintPreview(QWidget* parent = nullptr);

  // Neither is owned; both must outlive the preview (or be replaced).
  void SetSources(TPrintLayout* layout, const TPageFilling* filling);
  // Lays the paper box out again for the layout's printer metrics.
  void Relayout();
  // Paints the printable area again (the images or their titles changed).
  void Redraw();
  void SetPage(int page);
  int Page() const { return page_; }
  void SetTitleFont(const QFont& font, const QColor& colour);
  const TPreviewGeometry& Geometry() const { return geometry_; }
  // pbx_PaperPage and the printable area inside it (pan_PrintedPage).
  QWidget* PaperBox() const { return paperBox_; }
  QWidget* PrintedPage() const;

 signals:
  // A press chose another image or a drag moved the active one.
  void LayoutChanged();

 private:
  friend class TPrintedArea;
  // The picture of `image` at its preview size, made again only when the
  // size changed.
  const QImage& Picture(const TPrintedImage& image, int width, int height);

  TPrintLayout* layout_ = nullptr;
  const TPageFilling* filling_ = nullptr;
  TPreviewGeometry geometry_;
  int page_ = 0;
  QFont font_;
  QColor colour_ = Qt::black;
  QWidget* paperBox_;
  TPrintedArea* printed_;
  struct TCached {
    const TDIBImage* Image;
    QImage Picture;
  };
  std::vector<TCached> cache_;
};
