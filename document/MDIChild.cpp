/*
 * Runs a document window from its creation to the close question. Painting goes from ShownPicture
 * through ScaleVisiblePart to the viewport, with the marks and then the rubber band on top. The
 * cached image size follows the document's picture and feeds the zoomed size, so code that swaps
 * the picture calls SetImageSize before it updates zoom or scroll ranges. Menu commands pass
 * through RunContextCommand, which tells a recorder first; zoom choices bypass it. Errors, save
 * requests and changes leave as signals.
 */
#include "document/MDIChild.h"

#include "localization/LanguageText.h"
#include "localization/TextFormat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "document/Clipboard.h"
#include "document/ImageScaler.h"
#include "document/MarkLabels.h"
#include "document/MarkOverlays.h"
#include "document/ToolCursors.h"
#include "document/UndoNames.h"
#include "platform/Version.h"

namespace {

const QSize kDesignSize(400, 300);

// Shared by every document window.
struct TSharedState {
  bool Recording = false;
};

TSharedState& Shared() {
  static TSharedState state;
  return state;
}

QMessageBox::StandardButton AskWithMessageBox(QWidget* parent, const QString& caption, const QString& text) {
  return QMessageBox::question(parent, caption, text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

}  // namespace

// The window starts at zoom 1 with the picture marked unsaved, so the caption leads with a star
// and closing asks first when the setting is on. The frame sizes stay 0 until Create measures
// them.
TfrmMDIChild::TfrmMDIChild(std::unique_ptr<TDIBImage> image, const std::string& fileName,
                           const TToolMode& toolMode, TConfigRecord& config, const TTextSource& texts,
                           QWidget* parent)
    : QAbstractScrollArea(parent),
      toolMode_(toolMode),
      config_(config),
      texts_(texts),
      canvas_([this](const QRegion& region) { viewport()->update(region); }) {
  setObjectName(QStringLiteral("frmMDIChild"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setMouseTracking(true);
  // Every pixel is painted: the picture, black around it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  document_.Image = std::move(image);
  document_.FileName = fileName;
  document_.Saved = false;
  SetImageSize();
  contextMenu_ = new TChildContextMenu(texts_, this);
  ConnectContextMenu();
  AskQuestion = [this](const QString& caption, const QString& text) {
    return AskWithMessageBox(this, caption, text);
  };
  ApplyCursor();
  UpdateCaption();
}

TfrmMDIChild::~TfrmMDIChild() = default;

TfrmMDIChild* TfrmMDIChild::Create(QMdiArea& area, QPoint position, std::unique_ptr<TDIBImage> image,
                                   const std::string& fileName, const TToolMode& toolMode,
                                   TConfigRecord& config, const TTextSource& texts) {
  auto* child = new TfrmMDIChild(std::move(image), fileName, toolMode, config, texts);
  QMdiSubWindow* sub = area.addSubWindow(child);  // the area owns both from here
  // Tips over the title bar are sent to the sub-window, not to its content, so the child has to
  // listen there.
  sub->installEventFilter(child);
  sub->resize(kDesignSize);
  sub->move(position);
  sub->show();
  // The frame: title bar and borders around the content widget, which has
  // no frame of its own, so its size is the client size without bars.
  child->frameWidth_ = sub->width() - child->width();
  child->frameHeight_ = sub->height() - child->height();
  child->ZoomToFit();
  return child;
}

void TfrmMDIChild::SetExampleRecording(bool on) { Shared().Recording = on; }

bool TfrmMDIChild::ExampleRecording() { return Shared().Recording; }

QMdiSubWindow* TfrmMDIChild::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TfrmMDIChild::ApplyCursor() {
  viewport()->setCursor(overLabelCursor_ ? QCursor(Qt::ArrowCursor) : ToolCursor(toolMode_));
}

// Takes the document's size even while the before picture is shown, so zoom and scrolling do not
// jump.
void TfrmMDIChild::SetImageSize() {
  imageWidth_ = document_.ImageWidth();
  imageHeight_ = document_.ImageHeight();
}

QSize TfrmMDIChild::sizeHint() const { return kDesignSize; }

// Builds, for example, "*a.bmp (1:4)" for an unsaved picture at zoom -4: positive zooms magnify,
// negative ones reduce.
void TfrmMDIChild::UpdateCaption() {
  const std::string name = std::filesystem::path(document_.FileName).filename().string();
  const QString zoom =
      zoom_ > 0 ? QStringLiteral(" (%1:1)").arg(zoom_) : QStringLiteral(" (1:%1)").arg(-zoom_);
  QString before;
  if (showBefore_) {
    const TBeforeView view = document_.History.Before();
    const QString source = QString::fromStdString(std::filesystem::path(view.SourceName).filename().string());
    const QString what = view.IsSource ? LanguageText(texts_, utCaptionSource, source)
                         : view.Kind ? LanguageText(texts_, utCaptionBefore, UndoKindName(texts_, *view.Kind))
                                     : QString();
    if (!what.isEmpty()) before = QStringLiteral(" \u2013 ") + what.trimmed();
  }
  // The star leads, so that a title bar that cuts the caption keeps it.
  const QString caption =
      (document_.Saved ? QString() : QStringLiteral("*")) + QString::fromStdString(name) + zoom + before;
  // Returning here keeps CaptionChanged quiet, so callers may update the caption as often as they
  // like.
  if (caption == windowTitle()) return;
  setWindowTitle(caption);
  emit CaptionChanged();
}

bool TfrmMDIChild::HasBefore() const {
  const TBeforeView view = document_.History.Before();
  return view.IsSource || view.Kind.has_value();
}

// Falls back to the document's picture when the history has none to offer; null only when the
// document has no picture either.
const TDIBImage* TfrmMDIChild::ShownPicture() const {
  if (showBefore_) {
    if (const TDIBImage* before = document_.History.Before().Picture) return before;
  }
  return document_.Image.get();
}

void TfrmMDIChild::ShowBefore(bool on) {
  if (on && !HasBefore()) on = false;
  if (on == showBefore_) return;
  showBefore_ = on;
  UpdateCaption();
  viewport()->update();
}

// A drag in progress is ended first, as its rectangle belongs to the old picture. The before flag
// is settled ahead of the caption, which reads it, and the size ahead of the scroll ranges.
void TfrmMDIChild::PictureChanged() {
  if (rubberBand_.IsDragging()) rubberBand_.MouseUp();
  dragging_ = false;
  if (showBefore_ && !HasBefore()) showBefore_ = false;
  SetImageSize();
  UpdateScrollRanges();
  UpdateCaption();
  viewport()->update();
}

bool TfrmMDIChild::CaptionCut() const {
  const QMdiSubWindow* sub = SubWindow();
  if (!sub) return false;
  QStyleOptionTitleBar options;
  options.initFrom(sub);
  options.titleBarFlags = sub->windowFlags();
  options.titleBarState = sub->windowState();
  options.text = windowTitle();
  options.rect =
      QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, sub));
  const QRect label =
      sub->style()->subControlRect(QStyle::CC_TitleBar, &options, QStyle::SC_TitleBarLabel, sub);
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  return metrics.horizontalAdvance(windowTitle()) > label.width();
}

bool TfrmMDIChild::eventFilter(QObject* watched, QEvent* event) {
  // A caption that the title bar cuts is shown whole as the title bar's tip.
  if (event->type() == QEvent::ToolTip && watched == SubWindow()) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int titleBar = SubWindow()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, SubWindow());
    if (help->pos().y() < titleBar && CaptionCut()) {
      QToolTip::showText(help->globalPos(), windowTitle(), SubWindow());
      return true;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void TfrmMDIChild::resizeEvent(QResizeEvent*) { UpdateScrollRanges(); }

// Without a band the pixels already drawn are moved and only the uncovered strip is repainted.
void TfrmMDIChild::scrollContentsBy(int dx, int dy) {
  // The rubber band stays where the mouse is, so it cannot move with the picture.
  if (canvas_.IsEmpty())
    viewport()->scroll(dx, dy);
  else
    viewport()->update();
}

// Works in two coordinate systems: viewport pixels for the picture, the black and the rubber band,
// zoomed picture pixels for the marks. With the view scrolled by H = 100, viewport column 0 shows
// zoomed column 100.
void TfrmMDIChild::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const TZoomView view = View();
  const QRect clip = event->rect();
  // Before and after may show a picture of another size at the same place.
  const TDIBImage* shown = ShownPicture();
  const QRect picture = shown ? QRect(-view.H, -view.V, ZoomedLength(shown->Width(), zoom_),
                                      ZoomedLength(shown->Height(), zoom_)) &
                                    clip
                              : QRect();
  // Starts as the whole clip and loses the picture's part only once that is drawn, so a scaled
  // image that could not be made leaves black rather than stale pixels.
  QRegion background(clip);
  if (!picture.isEmpty()) {
    const QImage part = ScaleVisiblePart(*shown, zoom_, picture.translated(view.H, view.V));
    if (!part.isNull()) {
      painter.drawImage(picture.topLeft(), part);
      background -= picture;
    }
  }
  for (const QRect& r : background) painter.fillRect(r, Qt::black);
  painter.translate(-view.H, -view.V);
  painter.setFont(font());
  PaintMarks(painter, document_, zoom_, QSize(ZoomedWidth(), ZoomedHeight()),
             clip.translated(view.H, view.V));
  // The band is kept in viewport coordinates, so the scroll offset must be gone before it is
  // painted.
  painter.resetTransform();
  canvas_.Paint(painter);
}

void TfrmMDIChild::InvalidateMark(const TRefRegion& mark) {
  viewport()->update(MarkRepaintRect(mark, View(), fontMetrics()));
}

void TfrmMDIChild::ActivateMark(TRefRegionList& list, int index) {
  TRefRegion* mark = list.Items(index);
  if (!mark) return;
  if (TRefRegion* previous = list.SetActive(mark)) InvalidateMark(*previous);
  InvalidateMark(*mark);
}

// Deletes the active mark and passes the active state to the one before it, or to the new first
// one. With four marks and index 2 active, mark 1 becomes active and marks 1 and 2 are repainted,
// the latter being the old number 3.
void TfrmMDIChild::DeleteActiveMark(TRefRegionList& list) {
  TRefRegion* active = list.GetActive();
  if (!active) return;
  const int index = list.IndexOf(active);
  // Has to come before Delete, while the mark can still tell what it covers.
  InvalidateMark(*active);
  list.Delete(index);
  emit MarksChanged();
  if (list.IsEmpty()) return;
  const int next = std::max(0, index - 1);
  list.SetActive(list[next]);
  // Colour numbers after the deleted region change.
  for (int i = next; i < list.Count(); ++i) InvalidateMark(*list[i]);
}

void TfrmMDIChild::DeleteActiveRegion() { DeleteActiveMark(document_.Regions); }

// DeleteActiveMark returns without deleting when no mark is active, so one is activated first;
// otherwise the loop would never end. MarksChanged is emitted once for each region, while
// DeleteAllAreas emits it once for the whole list.
void TfrmMDIChild::DeleteAllRegions() {
  TRefRegionList& regions = document_.Regions;
  while (!regions.IsEmpty()) {
    if (!regions.GetActive()) regions.SetActive(regions[0]);
    DeleteActiveMark(regions);
  }
}

void TfrmMDIChild::DeleteActiveArea() {
  TRefRegionList& areas = document_.Areas;
  if (!areas.GetActive()) return;
  DeleteActiveMark(areas);
  // Without internal areas the hatching outside them goes everywhere.
  if (!areas.FindKind(rkInternal)) viewport()->update();
}

void TfrmMDIChild::DeleteAllAreas() {
  if (document_.Areas.IsEmpty()) return;
  document_.Areas.Clear();
  viewport()->update();
  emit MarksChanged();
}

void TfrmMDIChild::ReplaceImage(std::unique_ptr<TDIBImage> image, const std::string& fileName) {
  if (rubberBand_.IsDragging()) rubberBand_.MouseUp();
  dragging_ = false;
  document_.ReplaceImage(std::move(image), fileName);
  emit MarksChanged();
  // The zoomed size is computed from these fields, so they are refreshed before the zoom is set.
  SetImageSize();
  SetZoom(1);
  AdjustWindowSize();
}

int TfrmMDIChild::CopyToClipboard() {
  if (!document_.Image) return ceNoMemory;
  // The :: picks the free function, which this member's name hides; its ceNone is the 0 for
  // success.
  return ::CopyToClipboard(*document_.Image);
}

// The recorder hears of the command before it runs, so it still sees the state the command starts
// from.
void TfrmMDIChild::RunContextCommand(const std::function<void()>& command) {
  if (ExampleRecording()) emit OnCommand(WM_RELATIVECLICK);
  command();
}

void TfrmMDIChild::ConnectContextMenu() {
  const auto bind = [this](QAction* action, std::function<void()> command) {
    // The command is captured by value, because bind's parameter is gone by the time the action
    // fires.
    connect(action, &QAction::triggered, this, [this, command] { RunContextCommand(command); });
  };
  bind(contextMenu_->mnDeleteActiveRegion, [this] { DeleteActiveRegion(); });
  bind(contextMenu_->mnDeleteAllRegions, [this] { DeleteAllRegions(); });
  bind(contextMenu_->mnDeleteActiveArea, [this] { DeleteActiveArea(); });
  bind(contextMenu_->mnDeleteAllAreas, [this] { DeleteAllAreas(); });
  bind(contextMenu_->mnCopyImage, [this] {
    if (const int error = CopyToClipboard()) emit ErrorOccurred(LanguageText(texts_, TCommonText(error)));
  });
  // Does nothing itself, but is bound so that a recorder hears of a cancelled menu too.
  bind(contextMenu_->mnCancel, [] {});
  connect(contextMenu_, &TChildContextMenu::ZoomChosen, this, [this](int zoom) { SetZoom(zoom); });
}

// The commands' state is set afresh at each opening. popup returns at once, and the chosen command
// arrives later through its triggered signal.
void TfrmMDIChild::contextMenuEvent(QContextMenuEvent* event) {
  const TRefRegionList& regions = document_.Regions;
  const TRefRegionList& areas = document_.Areas;
  contextMenu_->Prepare(regions.GetActive() != nullptr, !regions.IsEmpty(), areas.GetActive() != nullptr,
                        !areas.IsEmpty(), ExampleRecording());
  contextMenu_->popup(event->globalPos());
}

// Closing the sub-window closes its content widget too, so the question in closeEvent decides the
// result.
bool TfrmMDIChild::CloseWindow() {
  if (QMdiSubWindow* sub = SubWindow()) return sub->close();
  return close();
}

void TfrmMDIChild::RefreshTitleBarHover() {
  // The question box took the mouse from the title bar, which then forgets
  // that the mouse is over its close box and, until the mouse moves,
  // ignores the next click there.
  QMdiSubWindow* sub = SubWindow();
  if (!sub) return;
  const QPoint global = QCursor::pos();
  const QPoint local = sub->mapFromGlobal(global);
  if (!sub->rect().contains(local)) return;
  QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Sent rather than posted, so the hover is restored before the caller goes on, and the event may
  // live on the stack.
  QCoreApplication::sendEvent(sub, &move);
}

// Asks only when the setting is on and the picture is unsaved. No closes without saving, Yes
// closes only if the save worked, and other answers keep the window open.
void TfrmMDIChild::closeEvent(QCloseEvent* event) {
  if (config_.PromptToSave && !document_.Saved) {
    const QString text =
        QString::fromStdString(FormatText(SectionText(texts_, cwAskSaveImage), {document_.FileName}));
    const QMessageBox::StandardButton answer = AskQuestion(QString::fromLatin1(kProductName), text);
    RefreshTitleBarHover();
    if (answer == QMessageBox::Yes) {
      // Slots have to be connected directly: Saved is read as soon as the emit returns, so a
      // queued save would come too late and the window would stay open.
      emit SaveRequested(this);
      // The user asked for the picture to be kept: a save dialog cancelled
      // or a save that failed must not throw it away.
      if (!document_.Saved) {
        event->ignore();
        return;
      }
    } else if (answer != QMessageBox::No) {
      event->ignore();  // Cancel, or the box closed without an answer
      return;
    }
  }
  event->accept();
}
