// The document window: one picture shown at one of 31 zoom steps, with its
// marks drawn over it, the mouse tools that make them, the pixel read-out,
// the context menu and the question whether to save before closing. It is
// the content widget of a QMdiSubWindow in the main window's QMdiArea; the
// document (picture and marks) is a model it owns and knows nothing of the
// zoom and scrolling kept here.
#pragma once

#include <QAbstractScrollArea>
#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

#include "core/Document.h"
#include "core/DrawTool.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "document/ChildContextMenu.h"
#include "document/OverlayCanvas.h"
#include "document/ToolMode.h"
#include "document/ZoomMath.h"

class QMdiArea;
class QMdiSubWindow;

class TfrmMDIChild : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Message numbers of the notifications, as examples and other programs know them.
  static constexpr int WM_ADDCOLLECTIONCOLOR = 1178;
  static constexpr int WM_SAVEDOCUMENT = 1180;
  static constexpr int WM_RELATIVECLICK = 1185;

  // Takes the picture; toolMode, config and texts belong to the main window
  // and outlive the window. Use Create to place it in a multiple-document area.
  TfrmMDIChild(std::unique_ptr<TDIBImage> image, const std::string& fileName, const TToolMode& toolMode,
               TConfigRecord& config, const TTextSource& texts, QWidget* parent = nullptr);
  ~TfrmMDIChild() override;

  // A new document window in its own sub-window of the area, its top-left
  // corner at `position`, shown at the zoom that fits the area (Zoom to fit).
  static TfrmMDIChild* Create(QMdiArea& area, QPoint position, std::unique_ptr<TDIBImage> image,
                              const std::string& fileName, const TToolMode& toolMode, TConfigRecord& config,
                              const TTextSource& texts);

  // Shows the cursor of the main window's tool mode (the arrow over a
  // mark's label); called when the mode changes.
  void ApplyCursor();
  // Example recording: context commands then go to OnCommand first, and the
  // zoom steps of the context menu are off.
  static void SetExampleRecording(bool on);
  static bool ExampleRecording();

  TDocument& Document() { return document_; }
  const TDocument& Document() const { return document_; }
  TDIBImage& Image() { return *document_.Image; }
  QMdiSubWindow* SubWindow() const;

  int32_t ImageWidth() const { return imageWidth_; }
  int32_t ImageHeight() const { return imageHeight_; }
  int32_t Zoom() const { return zoom_; }
  int32_t ZoomedWidth() const { return ZoomedLength(imageWidth_, zoom_); }
  int32_t ZoomedHeight() const { return ZoomedLength(imageHeight_, zoom_); }
  bool Dragging() const { return dragging_; }
  bool OverRegionLabel() const { return overRegionLabel_; }
  bool OverAreaLabel() const { return overAreaLabel_; }
  int32_t FrameWidth() const { return frameWidth_; }
  int32_t FrameHeight() const { return frameHeight_; }

  // Zoom and scroll.
  void SetZoom(int32_t zoom);
  void ZoomIn();
  void ZoomOut();
  void ZoomToFit();
  void AdjustWindowSize();
  void ZoomToRect(const TRect& imageRect);
  void ScrollToCenter(TPoint imagePoint);
  void ScrollRectIntoView(const TRect& imageRect);

  // Mappings between image pixels and window (viewport) pixels; screen
  // points go through viewport()->mapFromGlobal first.
  TZoomView View() const;
  TPoint MapToImage(TPoint windowPoint) const { return View().WindowToImage(windowPoint); }
  TPoint MapToView(TPoint imagePoint) const { return View().ImageToWindow(imagePoint); }
  TRect MapRectToImage(const TRect& windowRect) const { return View().WindowToImage(windowRect); }
  TRect MapRectToView(const TRect& imageRect) const { return View().ImageToWindow(imageRect); }

  // Before and after: while on, the picture from before the last change
  // (the previous undo step, or the source of a result made in a new
  // window) is painted in place of the document's, and the caption says
  // so; the zoom, the scrolling, the marks and the document stay as they are.
  void ShowBefore(bool on);
  bool ShowsBefore() const { return showBefore_; }
  // There is a picture from before to show.
  bool HasBefore() const;
  // The picture painted now.
  const TDIBImage* ShownPicture() const;
  // Undo or Redo gave the document another picture, perhaps of another
  // size, and another name or Saved flag: the window follows at its zoom.
  void PictureChanged();

  // Takes a new picture under a new name: marks go, Saved is cleared, 1:1.
  void ReplaceImage(std::unique_ptr<TDIBImage> image, const std::string& fileName);
  void DeleteActiveRegion();
  void DeleteAllRegions();
  void DeleteActiveArea();
  void DeleteAllAreas();
  // A Common position on failure (57 memory, 55 clipboard), 0 on success.
  int CopyToClipboard();
  // Caption: "*" while the picture is not saved, the file name part and the
  // zoom; nothing changes when the caption is what it shows already.
  void UpdateCaption();
  // True when the title bar is too narrow for the whole caption, which the
  // title bar then shows as its tool tip.
  bool CaptionCut() const;
  // Repaints what a mark and its label cover.
  void InvalidateMark(const TRefRegion& mark);

  TChildContextMenu& ContextMenu() { return *contextMenu_; }
  // Closes the sub-window through the close query; false when it stays open.
  bool CloseWindow();

  // The close query's yes/no/cancel question (caption, text); a message box
  // unless replaced (the tests answer it themselves).
  std::function<QMessageBox::StandardButton(const QString& caption, const QString& text)> AskQuestion;

 signals:
  // The pixel under the mouse, on every move inside the picture.
  void OnPixelInfo(int X, int Y, quint8 R, quint8 G, quint8 B);
  // Recorder hook at the start of every context command except the zoom
  // steps, while an example is recorded (message 1185).
  void OnCommand(int Message);
  // 1178: a colour picked in tmPickColor (red in the low byte).
  void AddCollectionColor(quint32 Color);
  // 1180: the user wants the picture saved before the window closes; the
  // window closes after the connected slots return if they saved it
  // (Saved set), and stays open otherwise.
  void SaveRequested(TfrmMDIChild* Window);
  // A message for the main window's error box.
  void ErrorOccurred(const QString& Text);
  // A mark was added or deleted, or the marks went with the picture.
  void MarksChanged();
  // The caption (and with it the zoom) changed.
  void CaptionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QSize minimumSizeHint() const override { return {0, 0}; }
  QSize sizeHint() const override;

 private:
  void RefreshTitleBarHover();
  void SetImageSize();
  void UpdateScrollRanges();
  QSize ClientAreaSize() const;
  QSize ClientSize() const;
  bool InsideZoomedImage(TPoint windowPoint) const;
  TPoint Confine(TPoint windowPoint);
  void UpdateLabelFlags(TPoint windowPoint);
  void StartBand(TPoint windowPoint, int32_t penWidth);
  TRect ImageRectOfBand(const TRect& band) const;
  void ReportPixel(TPoint windowPoint);
  void ActivateMark(TRefRegionList& list, int index);
  void DeleteActiveMark(TRefRegionList& list);
  void FinishZoomIn(const TRect& band, TPoint windowPoint);
  void FinishRegion(TRect imageRect);
  void FinishArea(const TRect& imageRect);
  void RunContextCommand(const std::function<void()>& command);
  void ConnectContextMenu();

  TDocument document_;
  const TToolMode& toolMode_;
  TConfigRecord& config_;
  const TTextSource& texts_;
  int32_t imageWidth_ = 0;
  int32_t imageHeight_ = 0;
  int32_t zoom_ = 1;
  int32_t frameWidth_ = 0;
  int32_t frameHeight_ = 0;
  bool dragging_ = false;
  bool overRegionLabel_ = false;
  bool overAreaLabel_ = false;
  bool overLabelCursor_ = false;
  bool showBefore_ = false;
  TOverlayCanvas canvas_;
  TRectTool rubberBand_;
  TChildContextMenu* contextMenu_;  // owned as a child widget
};
