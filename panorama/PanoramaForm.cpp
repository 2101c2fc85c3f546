// The panorama window: its controls, the tools, the zoom, the track bars,
// the list of pictures and the keys. The mouse in the view is in
// PanoramaMouse.cpp.
#include "panorama/PanoramaForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "collections/TrackSizeBar.h"
#include "localization/LanguageText.h"
#include "panorama/PanoramaCanvas.h"
#include "panorama/PanoramaCursors.h"
#include "panorama/PanoramaPainter.h"
#include "panorama/PanoramaThumbnail.h"

namespace {

constexpr int kBottomPanelHeight = 88;
constexpr int kListGap = 8;  // between the list and the button panel

QToolButton* FlatButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIconSize(QSize(24, 24));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Loads one track bar in view pixels. `start` is where the bar's zero lies in the view, and both
// borders count from there, not from the edge of the view.
void SetBar(TTrackSizeBar& bar, int32_t start, int32_t range, int32_t border1, int32_t border2,
            int32_t increment) {
  bar.SetStartPosition(start);
  bar.SetRange(range);
  bar.SetIncrement(increment);
  // Border1 first to 0, so that neither border is clamped by the other's old value.
  bar.SetBorder1(0);
  bar.SetBorder2(border2);
  bar.SetBorder1(border1);
}

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

TPanoramaForm::TPanoramaForm(const TTextSource& texts, QWidget* parent) : QDialog(parent), texts_(texts) {
  setObjectName(QStringLiteral("TPANORAMAFORM"));
  setModal(true);
  // The widgets must exist before LayOut places them and before the zoom is set on the canvas.
  CreateControls();
  LayOut();
  // The screen's width at its top-left corner, 8 pixels less high than the main window.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect available = screen->availableGeometry();
    const int height = parent ? parent->window()->frameGeometry().height() - 8 : available.height() - 8;
    move(available.topLeft());
    resize(available.width(), std::max(height, 300));
  }
  CanvasWindow->SetZoom(1);
  UpdateCaption();
}

// The application must not keep a filter that points to a destroyed window. Removing it again
// after hideEvent has done so does no harm.
TPanoramaForm::~TPanoramaForm() { qApp->removeEventFilter(this); }

void TPanoramaForm::CreateControls() {
  tbZoomIn = FlatButton(this, "tbZoomIn");
  tbZoom1to1 = FlatButton(this, "tbZoom1to1");
  tbZoomOut = FlatButton(this, "tbZoomOut");
  btHand = FlatButton(this, "btHand");
  btHandPoint = FlatButton(this, "btHandPoint");
  btFrameAll = FlatButton(this, "btFrameAll");
  btHelp = FlatButton(this, "btHelp");
  tbZoomIn->setToolTip(LanguageText(texts_, pnZoomIn));
  tbZoomOut->setToolTip(LanguageText(texts_, pnZoomOut));
  tbZoom1to1->setToolTip(LanguageText(texts_, pnZoom1to1));
  btHand->setToolTip(LanguageText(texts_, pnHand));
  btHandPoint->setToolTip(LanguageText(texts_, pnHandPoint));
  btFrameAll->setToolTip(LanguageText(texts_, pnFrameAll));
  btHelp->setToolTip(LanguageText(texts_, ctHelp));
  tbZoom1to1->setText(QStringLiteral("1:1"));
  btHelp->setText(QStringLiteral("?"));
  QFont bold = btHelp->font();
  bold.setBold(true);
  btHelp->setFont(bold);

  // The tool's number doubles as the button's id: a click hands it straight to SetTool, and
  // SetTool finds the button to check by the same number. The 1:1 button stays outside the group
  // because it acts once and leaves the tool as it is.
  tools_ = new QButtonGroup(this);
  tools_->setExclusive(true);
  const std::pair<QToolButton*, TPanoramaTool> grouped[] = {{tbZoomIn, ptZoomIn},
                                                            {tbZoomOut, ptZoomOut},
                                                            {btHand, ptHand},
                                                            {btHandPoint, ptFrameOne},
                                                            {btFrameAll, ptFrameAll}};
  for (const auto& [button, tool] : grouped) {
    button->setCheckable(true);
    button->setIcon(PanoramaToolIcon(tool));
    tools_->addButton(button, tool);
  }
  connect(tools_, &QButtonGroup::idClicked, this, [this](int tool) { SetTool(TPanoramaTool(tool)); });
  connect(tbZoom1to1, &QToolButton::clicked, this, [this] { SetZoom(1); });
  connect(btHelp, &QToolButton::clicked, this, &TPanoramaForm::HelpRequested);

  HorzTrackSizeBar = new TTrackSizeBar(this, tsbHorizontal);
  HorzTrackSizeBar->setObjectName(QStringLiteral("HorzTrackSizeBar"));
  VertTrackSizeBar = new TTrackSizeBar(this, tsbVertical);
  VertTrackSizeBar->setObjectName(QStringLiteral("VertTrackSizeBar"));
  connect(HorzTrackSizeBar, &TTrackSizeBar::OnChangingBorder1, this, [this] { TrackBarChanged(true, true); });
  connect(HorzTrackSizeBar, &TTrackSizeBar::OnChangingBorder2, this,
          [this] { TrackBarChanged(true, false); });
  connect(VertTrackSizeBar, &TTrackSizeBar::OnChangingBorder1, this,
          [this] { TrackBarChanged(false, true); });
  connect(VertTrackSizeBar, &TTrackSizeBar::OnChangingBorder2, this,
          [this] { TrackBarChanged(false, false); });

  // The canvas keeps a reference to data_, so a change of the model needs a repaint but no handing
  // over.
  CanvasWindow = new TPanoramaCanvas(data_, this);
  connect(CanvasWindow, &TPanoramaCanvas::Pressed, this, &TPanoramaForm::ViewPressed);
  connect(CanvasWindow, &TPanoramaCanvas::Moved, this, &TPanoramaForm::ViewMoved);
  connect(CanvasWindow, &TPanoramaCanvas::Released, this, &TPanoramaForm::ViewReleased);
  connect(CanvasWindow, &TPanoramaCanvas::ViewChanged, this, &TPanoramaForm::SetUpTrackBars);

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  ListView = new QListWidget(BottomPanel);
  ListView->setObjectName(QStringLiteral("ListView"));
  ListView->setViewMode(QListView::ListMode);
  ListView->setFlow(QListView::TopToBottom);
  // Wrapping starts a new column when the low panel is full, so the list grows to the right.
  ListView->setWrapping(true);
  ListView->setIconSize(QSize(kPanoramaThumbnailSize, kPanoramaThumbnailSize));
  ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(ListView, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { ListItemFocused(item); });
  connect(ListView, &QListWidget::itemChanged, this, &TPanoramaForm::ListItemChanged);

  ButtonPanel = new QWidget(BottomPanel);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  btOK = new QPushButton(LanguageText(texts_, ctStart), ButtonPanel);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  btCancel = new QPushButton(LanguageText(texts_, ctCancel), ButtonPanel);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  // accept is overridden here and finishes a pending common frame first; reject leaves it
  // unapplied.
  connect(btOK, &QPushButton::clicked, this, &TPanoramaForm::accept);
  connect(btCancel, &QPushButton::clicked, this, &TPanoramaForm::reject);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
}

void TPanoramaForm::LayOut() {
  auto* toolBar = new QHBoxLayout;
  toolBar->setContentsMargins(2, 2, 2, 2);
  toolBar->setSpacing(1);
  for (QToolButton* button : {tbZoomIn, tbZoom1to1, tbZoomOut}) toolBar->addWidget(button);
  toolBar->addSpacing(12);
  for (QToolButton* button : {btHand, btHandPoint, btFrameAll}) toolBar->addWidget(button);
  toolBar->addStretch(1);
  toolBar->addWidget(btHelp);

  // The horizontal bar's values start where the view does: its scale begins
  // one bar thickness from its left end, the width of the vertical bar.
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  middle->addWidget(VertTrackSizeBar);
  // The stretch gives the view all the width that the vertical bar leaves.
  middle->addWidget(CanvasWindow, 1);

  auto* buttons = new QVBoxLayout(ButtonPanel);
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  buttons->addStretch(1);
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(0, 2, 0, 0);
  bottom->setSpacing(kListGap);
  bottom->addWidget(ListView, 1);
  bottom->addWidget(ButtonPanel);
  BottomPanel->setFixedHeight(kBottomPanelHeight);

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addLayout(toolBar);
  window->addWidget(HorzTrackSizeBar);
  window->addLayout(middle, 1);
  window->addWidget(BottomPanel);
  window->addWidget(StatusBar);
}

void TPanoramaForm::SetImages(const std::vector<TPanoramaSource>& sources) {
  data_.SetImages(sources);
  // Clearing and filling the list emits currentItemChanged and itemChanged. The flag makes both
  // handlers return, so that they do not restack or exclude pictures while the rows are
  // incomplete.
  settingUp_ = true;
  ListView->clear();
  // Rows are added in the order of the sources, so a row's number equals the Index that
  // data_.SetImages gave the picture. The whole link between list and stack rests on this.
  for (const TPanoramaSource& source : sources) {
    auto* item = new QListWidgetItem(QString::fromStdString(source.Name), ListView);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    if (source.Picture) item->setIcon(QIcon(PanoramaThumbnail(*source.Picture)));
  }
  settingUp_ = false;
  CanvasWindow->UpdateScrollRange();
  CanvasWindow->viewport()->update();
}

QListWidgetItem* TPanoramaForm::ItemOf(const TImagePanoramaData& image) const {
  // The list keeps its order when the stack is rearranged, so Index remains the row. Sorting or
  // moving rows would break this lookup.
  return ListView->item(image.Index);
}

// ---- zoom and scrolling ----

int32_t TPanoramaForm::Zoom() const { return CanvasWindow->Zoom(); }

TZoomView TPanoramaForm::View() const { return CanvasWindow->View(); }

void TPanoramaForm::SetZoom(int32_t zoom) {
  // The canvas normalises the zoom, so the caption and the bars have to be brought up to date
  // after it, from the value it kept.
  CanvasWindow->SetZoom(zoom);
  UpdateCaption();
  SetUpTrackBars();
}

void TPanoramaForm::ZoomIn() { SetZoom(ZoomInStep(Zoom())); }

void TPanoramaForm::ZoomOut() { SetZoom(ZoomOutStep(Zoom())); }

void TPanoramaForm::UpdateCaption() {
  const int32_t z = Zoom();
  setWindowTitle(LanguageText(texts_, pnCaption) +
                 (z > 1 ? QString::asprintf(" (%d:1)", z) : QString::asprintf(" (1:%d)", z == 1 ? 1 : -z)));
}

void TPanoramaForm::CenterOn(TPoint point) {
  const TZoomView view = View();
  const QSize client = CanvasWindow->ClientSize();
  const int32_t step = CanvasWindow->LineStep();
  // Half the view is taken off the point's zoomed position; near the plane's origin the result
  // stops at 0 and the point stays left of or above the middle.
  int32_t h = std::max(0, view.ToZoomed(point.X) - client.width() / 2);
  int32_t v = std::max(0, view.ToZoomed(point.Y) - client.height() / 2);
  // Rounding down to the scroll step makes an enlarged view begin at a whole picture pixel. At
  // zoom 4 the step is 12: point 300 in a view 800 wide gives 1200 - 400 = 800, rounded to 792,
  // which is pixel 198.
  h -= h % step;
  v -= v % step;
  CanvasWindow->ScrollTo(h, v);
  SetUpTrackBars();
}

void TPanoramaForm::ZoomToRect(const TRect& rect) {
  const TRect r = rect.Normalized();
  const QSize client = CanvasWindow->ClientSize();
  int32_t zoom = Zoom();
  // Compares in picture pixels: the view's size is converted at zoom z, and the rectangle must fit
  // in both directions.
  const auto fits = [&](int32_t z) {
    const TZoomView view{z, 0, 0};
    return r.Width() <= view.ToImage(client.width()) && r.Height() <= view.ToImage(client.height());
  };
  if (fits(zoom)) {
    zoom = ZoomForRect(zoom, r, client.width(), client.height());
  } else {
    // Larger than the view (the mouse left it while dragging): out until the
    // rectangle fits, 1:16 at the most.
    while (!fits(zoom) && zoom > kMinZoom) zoom = ZoomOutStep(zoom);
  }
  // The zoom has to come first: CenterOn converts the point with the current zoom, and the scroll
  // bars clamp to the ranges that SetZoom has just set.
  SetZoom(zoom);
  CenterOn({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
}

void TPanoramaForm::MakeVisible(TPoint point) {
  const TZoomView view = View();
  const TPoint s = view.ImageToWindow(point);
  const QSize client = CanvasWindow->ClientSize();
  // A point within 40 pixels of the right or bottom edge already counts as out of view, while at
  // the left and top the edge itself is the limit.
  const int32_t right = client.width() - 40, bottom = client.height() - 40;
  if (s.X >= 0 && s.Y >= 0 && s.X < right && s.Y < bottom) return;
  int32_t h = view.H, v = view.V;
  // Going back, the point itself becomes the first visible row or column; a zoomed position of 10
  // or less goes to 0, so that no sliver of the plane remains hidden.
  if (s.Y < 0) v = view.ToZoomed(point.Y) > 10 ? view.ToZoomed(point.Y) : 0;
  if (s.X < 0) h = view.ToZoomed(point.X) > 10 ? view.ToZoomed(point.X) : 0;
  // Going on, the scroll is just enough to bring the point 2 pixels inside the limit. In a view
  // 800 wide the limit is 760: a point seen at 900 scrolls by 142 and then lies at 758.
  if (s.Y >= bottom) v += s.Y - bottom + 2;
  if (s.X >= right) h += s.X - right + 2;
  CanvasWindow->ScrollTo(h, v);
  SetUpTrackBars();
}

void TPanoramaForm::InitialZoom() {
  const TRect e = data_.ImageExtent();
  const QSize client = CanvasWindow->ClientSize();
  if (e.IsEmpty() || client.isEmpty()) return SetZoom(1);
  // The direction that needs the stronger reduction decides, so that the other one fits as well.
  const double s = std::max(double(e.Width()) / client.width(), double(e.Height()) / client.height());
  const double whole = std::floor(s);
  // Room to spare: one step more when the arrangement is a tenth wider than whole steps.
  const int64_t n = int64_t(whole) + (s - whole > 0.1 ? 2 : 1);
  // An arrangement 2.05 times the view gives n = 3 and so 1:3, one of 2.2 times gives n = 4 and
  // 1:4. The cap keeps n within the smallest zoom, and n = 1 becomes -1, which the canvas turns
  // into 1.
  SetZoom(int32_t(-std::min<int64_t>(n, -kMinZoom)));
}

// ---- tools ----

void TPanoramaForm::SetTool(TPanoramaTool tool) {
  // Leaving the frame-all tool is what makes its frame count: the pictures' own frames are cut
  // before the clip goes, and the view is then drawn with the result. Choosing frame-all again
  // while it is active keeps the common frame as it stands.
  if (tool_ == ptFrameAll && tool != ptFrameAll) {
    data_.ApplyCommonFrame();
    CanvasWindow->SetClip(std::nullopt);
    CanvasWindow->viewport()->update();
  }
  // Has to be set before SetUpTrackBars below, which chooses between the common frame and the
  // current picture by it.
  tool_ = tool;
  // setChecked does not emit idClicked, so this does not call SetTool again. A tool without a
  // button, such as ptNone, leaves the checked one alone.
  if (QAbstractButton* button = tools_->button(tool)) button->setChecked(true);
  CanvasWindow->viewport()->setCursor(PanoramaCursor(tool));
  if (tool == ptFrameAll) {
    // The common frame starts as the extent of the used frames, so entering the tool cuts nothing
    // until a border is moved.
    if (data_.CommonFrame.IsEmpty()) data_.CommonFrame = data_.FrameExtent();
    CanvasWindow->SetClip(data_.CommonFrame);
    CanvasWindow->viewport()->update();
  }
  SetUpTrackBars();
  if (tool == ptNone)
    StatusBar->clearMessage();
  else
    StatusBar->showMessage(LanguageText(texts_, tool == ptFrameAll ? pnStatusAllImages : pnStatusOneImage));
}

void TPanoramaForm::accept() {
  // Closing the window does not pass through SetTool, so a common frame still being edited is
  // applied here; otherwise the result would ignore it.
  if (tool_ == ptFrameAll) data_.ApplyCommonFrame();
  QDialog::accept();
}

// ---- track bars ----

void TPanoramaForm::SetUpTrackBars() {
  // The flag serves two ends: it stops a nested call, and it makes TrackBarChanged and the list
  // handlers ignore what the bars and the list signal while they are loaded. Without it a value
  // rounded for the view could be written back into a frame.
  if (settingUp_) return;
  settingUp_ = true;
  if (tool_ == ptFrameAll)
    SetUpTrackBarsForCommonFrame();
  else
    SetUpTrackBarsForCurrent();
  settingUp_ = false;
}

void TPanoramaForm::SetUpTrackBarsForCurrent() {
  const bool any = !data_.Images.empty();
  // The bars edit the top picture's frame, so they are off when that picture takes no part. With
  // no pictures at all Current() must not be called, hence the return below.
  const bool enabled = any && data_.Current().Included;
  HorzTrackSizeBar->setEnabled(enabled);
  VertTrackSizeBar->setEnabled(enabled);
  if (!any) return;
  const TImagePanoramaData& c = data_.Current();
  const TZoomView view = View();
  const TPoint o = view.ImageToWindow(TPoint{c.X, c.Y});
  // One step is one picture pixel when enlarged, 4 view pixels at zoom 4, and one view pixel
  // otherwise.
  const int32_t increment = std::max(Zoom(), 1);
  // The bar spans the whole picture from its left edge in the view, which is negative once
  // scrolled past. The frame is already relative to the picture and only needs scaling.
  SetBar(*HorzTrackSizeBar, o.X, view.ToZoomed(c.Width()), view.ToZoomed(c.Frame.Left),
         view.ToZoomed(c.Frame.Right), increment);
  SetBar(*VertTrackSizeBar, o.Y, view.ToZoomed(c.Height()), view.ToZoomed(c.Frame.Top),
         view.ToZoomed(c.Frame.Bottom), increment);
  // The list follows the stack, so its current row shows the top picture whichever way that got
  // there. settingUp_ is set here, so ListItemFocused does not answer.
  if (QListWidgetItem* item = ItemOf(c); item && ListView->currentItem() != item) {
    ListView->setCurrentItem(item);
    item->setSelected(true);
  }
}

void TPanoramaForm::SetUpTrackBarsForCommonFrame() {
  HorzTrackSizeBar->setEnabled(true);
  VertTrackSizeBar->setEnabled(true);
  const TZoomView view = View();
  const TRect e = view.ImageToWindow(data_.ImageExtent());
  const TRect f = view.ImageToWindow(data_.CommonFrame);
  const int32_t increment = std::max(Zoom(), 1);
  // Both rectangles are in view pixels, while the bar counts from the extent's left edge: an
  // extent starting at 10 and a frame starting at 60 give border 50.
  SetBar(*HorzTrackSizeBar, e.Left, e.Width(), f.Left - e.Left, f.Right - e.Left, increment);
  SetBar(*VertTrackSizeBar, e.Top, e.Height(), f.Top - e.Top, f.Bottom - e.Top, increment);
}

void TPanoramaForm::TrackBarChanged(bool horizontal, bool first) {
  // Only changes made by the user may reach the model; those from SetBar arrive with settingUp_
  // set.
  if (settingUp_ || data_.Images.empty()) return;
  const TTrackSizeBar& bar = horizontal ? *HorzTrackSizeBar : *VertTrackSizeBar;
  const int32_t border = first ? bar.Border1() : bar.Border2();
  const TZoomView view = View();
  if (tool_ == ptFrameAll) {
    TRect& c = data_.CommonFrame;
    const TRect old = c;
    // Undoes the sums of SetUpTrackBarsForCommonFrame: start plus border is a view position, and
    // the scroll position makes it a zoomed plane position. At zoom 2, scrolled by 100, start -100
    // and border 60 give 60, which is 30 on the plane.
    const int32_t at = view.ToImage(bar.StartPosition() + border + (horizontal ? view.H : view.V));
    (horizontal ? (first ? c.Left : c.Right) : (first ? c.Top : c.Bottom)) = at;
    CanvasWindow->SetClip(c);
    // What enters or leaves the common frame.
    const QRegion changed = QRegion(ViewRect(view, old)).xored(QRegion(ViewRect(view, c)));
    for (const QRect& r : changed) CanvasWindow->viewport()->update(r.adjusted(-1, -1, 1, 1));
  } else {
    TImagePanoramaData& image = data_.Current();
    int32_t& edge = horizontal ? (first ? image.Frame.Left : image.Frame.Right)
                               : (first ? image.Frame.Top : image.Frame.Bottom);
    const int32_t old = edge;
    // The border counts from the picture's own edge, so neither scroll nor place enters: border 60
    // at zoom 2 is column or row 30 of the picture.
    edge = view.ToImage(border);
    // The strip between the old and the new edge, a pixel wider on both sides.
    const int32_t from = std::min(old, edge) - 1, to = std::max(old, edge) + 1;
    // The strip runs across the whole picture, because an edge changes all of its rows or columns.
    // For a picture at X = 20 whose edge goes from 100 to 80, it covers 99..121 on the plane.
    const TRect strip = horizontal ? TRect{image.X + from, image.Y, image.X + to, image.Y + image.Height()}
                                   : TRect{image.X, image.Y + from, image.X + image.Width(), image.Y + to};
    CanvasWindow->InvalidatePanorama(strip, 1);
  }
}

void TPanoramaForm::ThumbsToNearerEdges(const TRect& frame, TPoint point) {
  // Doubling the distance avoids a rounded half: in a frame 100 wide, 30 gives 60 < 100 and the
  // first border, while 50 gives 100 and the second. The exact middle thus belongs to the right or
  // bottom border.
  HorzTrackSizeBar->SetThumbSide(2 * int64_t(point.X - frame.Left) < frame.Width() ? thsBorder1 : thsBorder2);
  VertTrackSizeBar->SetThumbSide(2 * int64_t(point.Y - frame.Top) < frame.Height() ? thsBorder1 : thsBorder2);
}

// ---- the list ----

void TPanoramaForm::ListItemFocused(QListWidgetItem* item) {
  if (settingUp_ || !item || data_.Images.empty()) return;
  // The row is the picture's Index, not its place in the stack, so it has to be looked up.
  const int position = data_.PositionOf(ListView->row(item));
  if (position <= 0) return;  // the current picture, or none
  // An excluded picture is not raised. SetUpTrackBars then moves the list's focus back to the row
  // of the top picture.
  if (data_.Images[size_t(position)].Included) {
    data_.MoveToTop(size_t(position));
    // Raising a picture alters nothing outside its own placed frame, so that area is enough.
    InvalidatePicture(data_.Current());
  }
  SetUpTrackBars();
}

void TPanoramaForm::ListItemChanged(QListWidgetItem* item) {
  if (settingUp_ || !item) return;
  const int position = data_.PositionOf(ListView->row(item));
  if (position < 0) return;
  const bool checked = item->checkState() == Qt::Checked;
  TImagePanoramaData& image = data_.Images[size_t(position)];
  // itemChanged also reports changes other than the check mark; only a real change of state may
  // restack the pictures.
  if (checked == image.Included) return;
  // Must come before SetIncluded, which rotates Images and leaves `image` referring to whatever
  // picture now has this position. The place does not change, so one repaint covers appearing as
  // well as vanishing.
  InvalidatePicture(image);
  data_.SetIncluded(size_t(position), checked);
  // Only included pictures count towards the extent, so the ranges may shrink or grow here.
  CanvasWindow->UpdateScrollRange();
  SetUpTrackBars();
}

// ---- moving pictures ----

void TPanoramaForm::InvalidatePicture(const TImagePanoramaData& image) {
  CanvasWindow->InvalidatePanorama(image.PlacedFrame(), 1);
}

void TPanoramaForm::MoveCurrentBy(int64_t dx, int64_t dy) {
  if (data_.Images.empty()) return;
  // The old place must be marked before the move and the new one after it, or a trace of the
  // picture would stay behind.
  InvalidatePicture(data_.Current());
  data_.MoveBy(0, dx, dy);
  InvalidatePicture(data_.Current());
  CanvasWindow->UpdateScrollRange();
  SetUpTrackBars();
}

// ---- showing and keys ----

void TPanoramaForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Watching the whole application lets the window take the arrows before the list or a bar gets
  // them. The filter is on only while the window is shown.
  qApp->installEventFilter(this);
  // Showing the window again keeps the tool, zoom and places as they were left.
  if (shownOnce_) return;
  shownOnce_ = true;
  // The view's size counts for the first zoom: lay the window out now.
  if (layout()) layout()->activate();
  // Comes before InitialZoom, so the zoom is worked out last, from the laid-out view.
  SetTool(ptHand);
  InitialZoom();
}

void TPanoramaForm::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

bool TPanoramaForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The filter sees events of all objects, so anything that is no widget or belongs to another
    // window is passed on untouched.
    if (widget && widget->window() == this && IsArrow(key->key()))
      return HandleKey(key->key(), key->modifiers());
  }
  return QDialog::eventFilter(watched, event);
}

bool TPanoramaForm::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const bool down = key == Qt::Key_Left || key == Qt::Key_Up;
  if (modifiers.testFlag(Qt::ControlModifier)) {
    TTrackSizeBar& bar = horizontal ? *HorzTrackSizeBar : *VertTrackSizeBar;
    // With Ctrl an arrow moves a border of the frame instead of the picture: left and up step
    // down, right and down step up. A disabled bar ignores it.
    if (bar.isEnabled()) down ? bar.StepDown() : bar.StepUp();
  } else if (tool_ != ptFrameAll && !data_.Images.empty() && data_.Current().Included) {
    // One view pixel: a picture pixel when enlarged, -Z of them when reduced.
    const int64_t step = Zoom() > 0 ? 1 : -Zoom();
    const int64_t d = down ? -step : step;
    MoveCurrentBy(horizontal ? d : 0, horizontal ? 0 : d);
  }
  return true;  // the arrows never reach the controls
}
