/*
 * Ties the numbers by which an example names controls to the live widgets, and makes a combo box's
 * list open above the box. FillControlTargets works through two tables, because tool bar commands
 * are held as actions and must first be turned into their buttons, while the other entries are
 * widgets already. DropListAboveItself leaves an event filter on the popup, which moves it
 * whenever it is shown.
 */
#include "shell/ExampleTargets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QToolButton>
#include <utility>

#include "examples/ControlTargets.h"
#include "shell/BottomPanel.h"
#include "shell/MainToolBar.h"

namespace {

class TDropAbove : public QObject {
 public:
  // The filter holds the list by reference and must not outlive it; the popup, as its parent,
  // deletes it.
  TDropAbove(QComboBox& list, QObject* parent) : QObject(parent), list_(list) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* popup = static_cast<QWidget*>(watched);
      // The box's top left corner is taken in screen coordinates, as the popup is a window of its
      // own. With the box at y 500 and a popup 120 high, the popup moves to y 380 and its lower
      // edge meets the box.
      const QPoint corner = list_.mapToGlobal(QPoint(0, 0));
      popup->move(corner.x(), corner.y() - popup->height());
    }
    // False lets the popup handle its Show event as usual; true would swallow it.
    return false;
  }

 private:
  QComboBox& list_;
};

}  // namespace

void DropListAboveItself(QComboBox& list) {
  // The view sits inside the popup's container, and it is the container that moves on the screen.
  // Asking for the view makes Qt create both, so the filter is in place before the list first
  // opens.
  QWidget* popup = list.view()->parentWidget();
  popup->installEventFilter(new TDropAbove(list, popup));
}

void FillControlTargets(TControlTargets& targets, const TMainToolBar& toolBar, const TBottomPanel& bottom,
                        QWidget* gammasPanel) {
  const std::pair<uint8_t, QAction*> buttons[] = {
      {snOpen, toolBar.tbOpen},
      {snSaveAs, toolBar.tbSaveAs},
      {snPrint, toolBar.tbPrint},
      {snPrintAll, toolBar.tbPrintAll},
      {snZoomIn, toolBar.tbZoomIn},
      {snZoom1to1, toolBar.tbZoom1to1},
      {snZoomOut, toolBar.tbZoomOut},
      {snAdjustWindowSize, toolBar.tbAdjustWindowSize},
      {snZoomToFitWindow, toolBar.tbZoomToFitWindow},
      {snEyedropper, toolBar.tbEyedropper},
      {snCutFragment, toolBar.tbCutFragment},
      {snInternalArea, toolBar.tbInternalArea},
      {snExternalArea, toolBar.tbExternalArea},
      {snDeleteAreas, toolBar.tbDeleteAreas},
      {snStart, toolBar.tbStart},
      {snRepeat, toolBar.tbRepeat},
      {snNextWindow, toolBar.tbNextWindow},
      {snTile, toolBar.tbTile},
      {snCloseAll, toolBar.tbCloseAll},
      {snInformation, toolBar.tbInformation},
  };
  for (const auto& [target, action] : buttons) targets.Set(target, toolBar.ButtonOf(action));
  const std::pair<uint8_t, QWidget*> controls[] = {
      {snCreateNewImage, toolBar.cmbCreateNewImage},
      {snFromImage, bottom.btFromImage},
      {snImageOperation, bottom.cmbImageOperation},
      {snSelectRegions, bottom.btSelectRegions},
      {snWhite, bottom.btWhite},
      {snGray, bottom.btGray},
      {snBlack, bottom.btBlack},
      {snAuto, bottom.chbAuto},
      {snPageImage, bottom.grbImage},
      {snPageLayer, bottom.grbLayer},
      {snGrboxGamma, bottom.grbGamma},
      {snGrboxLayerRange, bottom.grbLayerRange},
      {snGrboxLayerPasses, bottom.grbLayerPasses},
      {snParameters, bottom.btParameters},
      {snGammasPanel, gammasPanel},
  };
  for (const auto& [target, control] : controls) targets.Set(target, control);
}
