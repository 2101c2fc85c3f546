// The panorama window: the modal editor in which the user arranges the open
// pictures for a panorama (the model is TPanoramaData): moving pictures on
// the plane, choosing the part of each that is used, cutting all to one
// common frame, choosing which take part and which lies on top, zooming and
// scrolling. The panorama command makes it, hands it the pictures once
// (SetImages), shows it and composes the result after Start.
//
// Layout, top to bottom: the tool bar, the horizontal track bar, the
// vertical track bar beside the view (CanvasWindow), the bottom panel with
// the list of pictures and the Start and Cancel buttons, the status bar.
#pragma once

#include <QDialog>
#include <vector>

#include "core/DrawTool.h"
#include "core/TextSource.h"
#include "document/ZoomMath.h"
#include "panorama/PanoramaData.h"
#include "panorama/PanoramaTool.h"

class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QToolButton;
class TPanoramaCanvas;
class TTrackSizeBar;

class TPanoramaForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPanoramaForm(const TTextSource& texts, QWidget* parent = nullptr);
  ~TPanoramaForm() override;

  // Once, before the window is shown: a list item with a thumbnail and a
  // placement per picture (see TPanoramaData::SetImages).
  void SetImages(const std::vector<TPanoramaSource>& sources);

  TPanoramaData& Data() { return data_; }
  const TPanoramaData& Data() const { return data_; }

  TPanoramaTool Tool() const { return tool_; }
  void SetTool(TPanoramaTool tool);

  // The zoom: Z >= 1 shows Z view pixels per picture pixel, Z <= -2 one view
  // pixel per -Z picture pixels; -1 and 0 become 1, the rest stays within
  // -16..16. The caption shows it.
  int32_t Zoom() const;
  void SetZoom(int32_t zoom);
  void ZoomIn();
  void ZoomOut();
  // The view's mapping between view pixels and panorama coordinates.
  TZoomView View() const;
  // Scrolls so that the panorama point lies in the middle of the view.
  void CenterOn(TPoint point);
  // Zooms so that the panorama rectangle fills the view, centred on it.
  void ZoomToRect(const TRect& rect);
  // Scrolls the point into the view when it is not in it already.
  void MakeVisible(TPoint point);

  // Sets the track bars for the current picture, or for the common frame
  // in the frame-all tool.
  void SetUpTrackBars();

  // Controls, by the names the example files use.
  QToolButton* tbZoomIn;
  QToolButton* tbZoom1to1;
  QToolButton* tbZoomOut;
  QToolButton* btHand;
  QToolButton* btHandPoint;
  QToolButton* btFrameAll;
  QToolButton* btHelp;
  TTrackSizeBar* HorzTrackSizeBar;
  TTrackSizeBar* VertTrackSizeBar;
  TPanoramaCanvas* CanvasWindow;
  QWidget* BottomPanel;
  QListWidget* ListView;
  QWidget* ButtonPanel;
  QPushButton* btOK;
  QPushButton* btCancel;
  QStatusBar* StatusBar;

 public slots:
  // Start: in the frame-all tool the common frame is applied first.
  void accept() override;

 signals:
  // The help button: the panorama's help topic.
  void HelpRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The window sees the keys before its controls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayOut();
  void UpdateCaption();
  void InitialZoom();
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

  // The mouse in the view (view coordinates).
  void ViewPressed(QPoint point);
  void ViewMoved(QPoint point);
  void ViewReleased(QPoint point);
  QPoint ConfineDrag(QPoint point);
  void ThumbsToNearerEdges(const TRect& frame, TPoint point);

  // The track bars and the list.
  void SetUpTrackBarsForCurrent();
  void SetUpTrackBarsForCommonFrame();
  void TrackBarChanged(bool horizontal, bool first);
  void ListItemFocused(QListWidgetItem* item);
  void ListItemChanged(QListWidgetItem* item);
  QListWidgetItem* ItemOf(const TImagePanoramaData& image) const;

  // Repaints and ranges after a picture moved, changed its frame or its place in the stack.
  void MoveCurrentBy(int64_t dx, int64_t dy);
  void InvalidatePicture(const TImagePanoramaData& image);

  const TTextSource& texts_;
  TPanoramaData data_;
  TPanoramaTool tool_ = ptNone;
  QButtonGroup* tools_;
  bool shownOnce_ = false;
  bool settingUp_ = false;
  // The mouse: the left button is held; the press hit a picture; that hit
  // brought the picture to the top.
  bool pressed_ = false;
  bool hit_ = false;
  bool changedTop_ = false;
  TPoint dragStart_;
  TRectTool zoomBand_;
  TConstRectTool dragOutline_;
};
