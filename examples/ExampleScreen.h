// Where on the screen a mouse command of an example acts: its stored point
// turned back from target-relative coordinates, rescaled by the layout
// references of the recording, and kept on the screen. The player moves
// the cursor there; the recorder measures relative clicks from there.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "examples/ControlTargets.h"
#include "examples/ShowCom.h"

class QMdiArea;
class TfrmMDIChild;

// What the mapping looks at in the main window; the main window owns it all.
struct TExampleScreenParts {
  QWidget* MainWindow = nullptr;
  QWidget* InformationButton = nullptr;  // its left within the tool bar is the horizontal reference
  QWidget* BottomPanel = nullptr;        // its height is the vertical reference
  QMdiArea* Area = nullptr;              // holds the document windows
  const TControlTargets* Controls = nullptr;
  // The open document windows in window order, and the active one.
  std::function<std::vector<TfrmMDIChild*>()> Windows;
  std::function<TfrmMDIChild*()> ActiveWindow;
  // The active window other than the main window (the parameters window or
  // a modal dialog), or nullptr.
  std::function<QWidget*()> ActiveDialog;
  // The panorama window's screen point of a command from its (rescaled)
  // relative point and target data; nullopt while no panorama window can
  // place one.
  std::function<std::optional<QPoint>(const TShowMouse& command, QPoint relative)> PanoramaPoint;
};

class TExampleScreen {
 public:
  explicit TExampleScreen(TExampleScreenParts parts) : parts_(std::move(parts)) {}

  // Why a command has no screen point.
  enum class TFailure { None, NoDocument, NoPanorama };
  struct TScreenPoint {
    QPoint Screen;
    TFailure Failure = TFailure::None;
  };
  // The screen point of the mouse command at `index` of `show`.
  TScreenPoint ScreenPoint(const TShowList& show, int index) const;

  // The first open document window with that number, in window order.
  TfrmMDIChild* FindDocument(int32_t number) const;
  TfrmMDIChild* ActiveDocument() const { return parts_.ActiveWindow ? parts_.ActiveWindow() : nullptr; }
  // The active window other than the main window, or nullptr.
  QWidget* ActiveDialog() const { return parts_.ActiveDialog ? parts_.ActiveDialog() : nullptr; }
  // The current layout references, as the header of a recording stores them.
  int32_t HorizontalReference() const;
  int32_t VerticalReference() const;
  // The screen the main window is on.
  QRect ScreenRect() const;
  // The document area's top-left corner on the screen.
  QPoint AreaCorner() const;
  QMdiArea* Area() const { return parts_.Area; }
  QWidget* MainWindow() const { return parts_.MainWindow; }
  const TControlTargets& Controls() const { return *parts_.Controls; }
  // The sub-window frame of a document window in screen coordinates.
  static QRect FrameOnScreen(const TfrmMDIChild& window);

 private:
  TScreenPoint Unclamped(const TShowList& show, int index) const;
  QPoint Clamped(QPoint point) const;

  TExampleScreenParts parts_;
};
