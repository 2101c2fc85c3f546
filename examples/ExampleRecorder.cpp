/*
 * Turns the user's live mouse input into script commands while recording is on. Filter hands
 * window mouse events to MouseEvent, which finds the widget under the point and passes it to
 * Press, Release or MenuRelease. These go through Classify, which picks a target and converts the
 * screen point into that target's coordinates before the command is appended. Later events edit
 * earlier commands, so the last command of the script is part of the state carried from press to
 * release, along with pressWidget_, pressInMenu_ and captionDragPending_.
 */
#include "examples/ExampleRecorder.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include "document/MDIChild.h"

namespace {

// The hit-test codes of a document window's frame that the recording tells apart.
constexpr int kHitOther = 0;
constexpr int kHitCaption = 2;
constexpr int kHitMinimize = 8;
constexpr int kHitMaximize = 9;
constexpr int kHitClose = 20;

bool IsFrameButton(int hit) { return hit == kHitMinimize || hit == kHitMaximize || hit == kHitClose; }

// Where a point of a sub-window lies on its title bar, as the style draws it.
int TitleBarHit(QMdiSubWindow& frame, QPoint local) {
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = frame.windowFlags();
  option.titleBarState = int(frame.windowState());
  option.text = frame.windowTitle();
  if (frame.isActiveWindow()) option.titleBarState |= QStyle::State_Active;
  QStyle* style = frame.style();
  const int border = frame.windowFlags() & Qt::FramelessWindowHint ? 0 : 4;
  const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  // With a border of 4, a window 300 wide and a title bar height of 24, the bar covers x 4 to 295
  // and y 4 to 23. Points outside it give kHitOther, for which a single left press records
  // nothing.
  option.rect = QRect(border, border, frame.width() - 2 * border, height - border);
  if (!option.rect.contains(local)) return kHitOther;
  switch (style->hitTestComplexControl(QStyle::CC_TitleBar, &option, local, &frame)) {
    case QStyle::SC_TitleBarMinButton:
      return kHitMinimize;
    case QStyle::SC_TitleBarMaxButton:
    case QStyle::SC_TitleBarNormalButton:
      return kHitMaximize;
    case QStyle::SC_TitleBarCloseButton:
      return kHitClose;
    case QStyle::SC_TitleBarSysMenu:
    case QStyle::SC_TitleBarContextHelpButton:
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton:
      return kHitOther;
    // The title text and the bare parts of the bar count as caption, where a left press starts a
    // window drag.
    default:
      return kHitCaption;
  }
}

// A window that stays above the main window: a tool window or one that
// stays on top.
bool StaysOnTop(const QWidget& form) {
  return form.windowType() == Qt::Tool || (form.windowFlags() & Qt::WindowStaysOnTopHint);
}

// Searches submenus at any depth, so a nested menu counts as part of the bar, while a context menu
// that hangs under none of its actions does not.
bool InMenus(const QList<QAction*>& actions, const QWidget* menu) {
  for (const QAction* action : actions)
    if (const QMenu* sub = action->menu(); sub && (sub == menu || InMenus(sub->actions(), menu))) return true;
  return false;
}

// The visible menu under a screen point, the open pop-up first.
QMenu* MenuAt(QPoint global) {
  QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (popup && popup->frameGeometry().contains(global)) return popup;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(top);
        menu && menu->isVisible() && menu->frameGeometry().contains(global))
      return menu;
  return nullptr;
}

bool InMenu(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) return true;
  return false;
}

// The open list of a combo box is a pop-up too but no QMenu, so its clicks are recorded like those
// on other controls.
bool MenuLoop() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }

// The file dialogs run their own input, which an example does not replay.
bool IsFileDialog(const QWidget* form) { return form && form->inherits("QFileDialog"); }

// Every button but the right one maps to the left, so MouseEvent lets only these two through to
// Press and Release.
uint8_t PressOf(Qt::MouseButton button) { return button == Qt::RightButton ? meRButtonDown : meLButtonDown; }

}  // namespace

TExampleRecorder::TExampleRecorder(TShowList& script, const TExampleScreen& screen, TRecorderHost host)
    : script_(script), screen_(screen), host_(std::move(host)) {
  // Reads host_ and not `host`, which has already been moved from.
  if (host_.MenuBar) connect(host_.MenuBar, &QMenuBar::hovered, this, &TExampleRecorder::MenuHighlighted);
}

TExampleRecorder::~TExampleRecorder() = default;

bool TExampleRecorder::Recording() { return TfrmMDIChild::ExampleRecording(); }

void TExampleRecorder::SetRecording(bool on) { TfrmMDIChild::SetExampleRecording(on); }

// Recording is off both in a pause and after Stop; paused_ tells the two apart.
void TExampleRecorder::Pause(bool pause) {
  SetRecording(!pause);
  paused_ = pause;
}

void TExampleRecorder::Stop() {
  SetRecording(false);
  paused_ = false;
  // A drag left pending would turn the first release of the next recording into the end of a
  // window move.
  captionDragPending_ = false;
}

bool TExampleRecorder::Acts(QPoint point) const {
  if (!Recording() || (host_.Busy && host_.Busy())) return false;
  // Without the callback the rectangle is empty and contains no point, so nothing is excluded.
  const QRect master = host_.MasterRect ? host_.MasterRect() : QRect();
  return !master.contains(point);
}

// --- Where the cursor is -----------------------------------------------------

TExampleRecorder::TAddress TExampleRecorder::AddressOf(QWidget* widget, QPoint point) const {
  TAddress address;
  address.Widget = widget;
  if (!widget) return address;
  address.Form = widget->window();
  // A pop-up list belongs to the window it drops down from.
  if (address.Form->windowType() == Qt::Popup && address.Form->parentWidget())
    address.Form = address.Form->parentWidget()->window();
  // Goes from the widget outward, and the first match decides. A document is met before the
  // sub-window around it, so reaching the frame first means that the widget lies outside the
  // document, on the frame itself.
  for (QWidget* part = widget; part; part = part->parentWidget()) {
    if (auto* menuBar = qobject_cast<QMenuBar*>(part); menuBar && menuBar == host_.MenuBar) {
      address.NonClient = address.MainWindow = true;
      return address;
    }
    if (auto* document = qobject_cast<TfrmMDIChild*>(part)) {
      address.Document = document;
      // Parts of the document outside its viewport, such as scroll bars, count as non-client.
      address.Client = widget == document->viewport() || document->viewport()->isAncestorOf(widget);
      address.NonClient = !address.Client;
      return address;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(part)) {
      address.Document = qobject_cast<TfrmMDIChild*>(frame->widget());
      if (!address.Document) return address;
      address.NonClient = true;
      if (part == widget) address.HitTest = TitleBarHit(*frame, frame->mapFromGlobal(point));
      return address;
    }
  }
  return address;
}

// A point over no child gives the top-level widget itself; a window that belongs to no top-level
// widget gives null.
QWidget* TExampleRecorder::WidgetAt(QWindow& window, QPoint global) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != &window) continue;
    QWidget* child = top->childAt(top->mapFromGlobal(global));
    return child ? child : top;
  }
  return nullptr;
}

std::optional<TShowMouse> TExampleRecorder::Classify(uint8_t target, const TAddress& address, uint8_t event,
                                                     QPoint point) const {
  QWidget* main = screen_.MainWindow();
  // Mouse input is addressed to a window; the other messages to none, and
  // the active window is the one they are about.
  QWidget* form = address.Widget ? address.Form : QApplication::activeWindow();
  TfrmMDIChild* document = address.Document ? address.Document : screen_.ActiveDocument();
  TShowMouse command;
  command.Event = event;
  command.ScaleX = command.ScaleY = 1;
  command.DocumentNumber = document ? document->Document().DocumentNumber : -1;

  if (target == snNone && form && form != main && StaysOnTop(*form)) target = snDialog;
  const QWidget* panorama = host_.PanoramaWindow ? host_.PanoramaWindow() : nullptr;
  // Tested whatever the target is so far, so it also replaces snDialog when the panorama window
  // stays on top, and a target the caller asked for.
  if (panorama && form == panorama) target = snPanorama;
  // A left press on a frame button is measured from the top right corner, so buttons at that end
  // keep their offset when the window has another width. LeftPress is set only in Press, so
  // releases and right clicks on the frame are measured from the top left.
  if (target == snNone && address.Document) {
    if (address.Client)
      target = snChildImage;
    else
      target = address.LeftPress && IsFrameButton(address.HitTest) ? snChildTopRight : snChildTopLeft;
  }
  QPoint relative;
  if (target == snNone) {
    if (const std::optional<TControlTargets::THit> hit = screen_.Controls().TargetAt(point)) {
      target = hit->Target;
      relative = hit->Client;
    }
  }
  if (target == snNone && main) {
    // The top of the bottom panel divides the main window. With the client area starting at screen
    // y 30 and the panel at 700 inside it, y 729 gives snTopLeft and y 730 gives snBottomLeft.
    // Without a panel the lower edge of the window divides.
    const int panelTop =
        host_.BottomPanel ? host_.BottomPanel->mapTo(main, QPoint(0, 0)).y() : main->height();
    target = point.y() < main->mapToGlobal(QPoint(0, panelTop)).y() ? snTopLeft : snBottomLeft;
  }
  command.Target = target;

  const QRect frame = main ? main->frameGeometry() : QRect();
  switch (target) {
    case snTopLeft:
      relative = point - frame.topLeft();
      break;
    case snBottomLeft:
      // Measured up from the bottom edge, so y is negative inside the window: with the frame's top
      // at 0 and a height of 900, screen y 880 is stored as -20.
      relative = QPoint(point.x() - frame.left(), point.y() - frame.top() - frame.height());
      break;
    // `form` is not null here: callers pass only snNone, snTopLeft or snRelative, and snDialog is
    // set above only after `form` has been tested.
    case snDialog:
      relative = point - form->frameGeometry().topLeft();
      break;
    case snChildImage: {
      const QPoint view = document->viewport()->mapFromGlobal(point);
      const TPoint image = document->MapToImage({view.x(), view.y()});
      relative = QPoint(image.X, image.Y);
      command.ScaleX = command.ScaleY = 0;
      break;
    }
    case snChildTopLeft:
      relative = point - TExampleScreen::FrameOnScreen(*document).topLeft();
      break;
    case snChildTopRight: {
      const QRect window = TExampleScreen::FrameOnScreen(*document);
      // x counts from the right edge: for a window at 100 with a width of 400, screen x 480 is
      // stored as -20.
      relative = QPoint(point.x() - (window.left() + window.width()), point.y() - window.top());
      break;
    }
    case snRelative: {
      // The base is the latest mouse command that is not itself relative, so delays, notes and
      // earlier relative commands are passed over. With the base at screen point (200, 150) and
      // the cursor at (230, 140), the stored offset is (30, -10).
      int base = script_.Count() - 1;
      while (base >= 0 && (!TShowList::AsMouse(script_[base]) ||
                           (TShowList::AsMouse(script_[base])->Target & 0x7F) == snRelative))
        --base;
      // Nothing to be relative to: the click is not recorded.
      if (base < 0) return std::nullopt;
      relative = point - screen_.ScreenPoint(script_, base).Screen;
      break;
    }
    case snPanorama:
      // The callback fills in the command itself, so this returns before X and Y would be
      // overwritten below.
      if (host_.PanoramaLocation) host_.PanoramaLocation(point, command);
      return command;
    default:  // a control: its client point
      break;
  }
  command.X = relative.x();
  command.Y = relative.y();
  return command;
}

// --- What is recorded ----------------------------------------------------------

void TExampleRecorder::Changed() {
  if (OnRecorded) OnRecorded();
}

void TExampleRecorder::Append(const TShowMouse& command) {
  script_.AddMouse(command);
  Changed();
}

bool TExampleRecorder::Add(uint8_t target, const TAddress& address, uint8_t event, QPoint point) {
  const std::optional<TShowMouse> command = Classify(target, address, event, point);
  if (command) Append(*command);
  return command.has_value();
}

void TExampleRecorder::AddDelay() {
  script_.AddDelay(kDelayMs);
  Changed();
}

TShowMouse* TExampleRecorder::LastMouse() const {
  // Only the very last command counts: once a delay or note follows a mouse command the result is
  // null, and later events can no longer merge with it. The pointer leads into the stored command,
  // so Release can change it in place.
  auto* last = script_.IsEmpty() ? nullptr : dynamic_cast<TShowCmdMouse*>(script_[script_.Count() - 1]);
  return last ? &last->Record : nullptr;
}

bool TExampleRecorder::Filter(QObject* watched, QEvent* event) {
  // Qt shows an application filter the same mouse event for the window and again for the widgets
  // in it; taking the window's alone records it once. The result is false in every case, so the
  // program still gets its input.
  if (!Recording() || !watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      MouseEvent(*static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
      break;
    default:
      break;
  }
  return false;
}

void TExampleRecorder::MouseEvent(QWindow& window, QMouseEvent& event) {
  const QEvent::Type type = event.type();
  const Qt::MouseButton button = event.button();
  // Where the event happened, however far the cursor has gone since.
  const QPoint point = event.globalPosition().toPoint();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    QWidget* widget = WidgetAt(window, point);
    const TAddress address = AddressOf(widget, point);
    pressWidget_ = widget;
    // A press in a menu, or one that opens the menu, is part of the menu's own input.
    pressInMenu_ = MenuLoop() || InMenu(widget) || !Acts(point) || IsFileDialog(address.Form);
    // The press fields are set before this return because the release needs them. A press on the
    // menu bar with no menu open goes on to Press and is recorded, since it opens the menu; once a
    // menu is open, only the release on an entry counts.
    if (MenuLoop() || !Acts(point) || IsFileDialog(address.Form)) return;
    if (button == Qt::LeftButton || button == Qt::RightButton)
      Press(address, button, type == QEvent::MouseButtonDblClick, point);
    return;
  }
  if (!Acts(point)) return;
  if (type == QEvent::MouseButtonRelease) {
    if (pressInMenu_) {
      if (button == Qt::LeftButton) MenuRelease(point);
      return;
    }
    // During a drag Qt keeps sending the mouse to the widget that took the press, so the release
    // is addressed to that one even when the point lies over another.
    QWidget* widget = pressWidget_ ? pressWidget_.data() : WidgetAt(window, point);
    if (button == Qt::LeftButton || button == Qt::RightButton)
      Release(AddressOf(widget, point), button, point);
    return;
  }
  // A move with the left button up after a recorded press: the release was
  // not seen (a window of its own took it).
  const TShowMouse* last = LastMouse();
  if (last && last->Event == meLButtonDown && !(event.buttons() & Qt::LeftButton) && !MenuLoop()) {
    const TAddress address = AddressOf(WidgetAt(window, point), point);
    Add(snNone, address, meMouseMove, point);
    Add(snNone, address, meLButtonUp, point);
    AddDelay();
  }
}

void TExampleRecorder::Press(const TAddress& at, Qt::MouseButton button, bool doubleClick, QPoint point) {
  TAddress address = at;
  address.LeftPress = button == Qt::LeftButton && !doubleClick;
  if (doubleClick) {
    // The window system gave the second press of a double click as a press
    // first: the double click takes its place.
    if (captionDragPending_) {
      // A caption press has recorded only its move, so one command is removed here, not two.
      // Clearing the flag keeps the coming release from being taken as a window drop.
      captionDragPending_ = false;
      if (const TShowMouse* last = LastMouse(); last && last->Event == meMouseMove)
        script_.Delete(script_.Count() - 1);
    } else if (const TShowMouse* last = LastMouse(); last && last->Event == PressOf(button)) {
      // Removes the press and the move before it: in a script of 12 commands these are 10 and 11.
      script_.DeleteFrom(script_.Count() - 2);
    }
    Add(snNone, address, meMouseMove, point);
    Add(snNone, address, button == Qt::LeftButton ? meLButtonDblClk : meRButtonDblClk, point);
    return;
  }
  if (button == Qt::RightButton) {
    Add(snNone, address, meMouseMove, point);
    Add(snNone, address, meRButtonDown, point);
    return;
  }
  if (!address.NonClient) {
    Add(snNone, address, meMouseMove, point);
    Add(snNone, address, meLButtonDown, point);
  } else if (address.MainWindow) {
    Add(snNone, address, meMouseMove, point);
    Add(snNone, address, meLButtonDown, point);
    // With the delay last, LastMouse returns null, so a later move does not add a release for this
    // press.
    AddDelay();
  } else if (address.HitTest == kHitCaption) {
    // The press itself is not recorded. The move brings the cursor onto the caption, from where
    // the player drags the window when it meets the meMoveWindow that Release adds.
    Add(snNone, address, meMouseMove, point);
    captionDragPending_ = true;
  } else if (IsFrameButton(address.HitTest)) {
    Add(snNone, address, meMouseMove, point);
    // Recorded as a whole click at the press; the release then finds the delay last and adds
    // nothing.
    Add(snNone, address, meLButtonClick, point);
    AddDelay();
  }
}

void TExampleRecorder::Release(const TAddress& address, Qt::MouseButton button, QPoint point) {
  if (captionDragPending_) {
    // The end of a window drag: where the window was dropped.
    captionDragPending_ = false;
    // The drop point is asked for relative to the main window, because the document window itself
    // has moved.
    Add(snTopLeft, address, meMoveWindow, point);
    return;
  }
  const bool left = button == Qt::LeftButton;
  TShowMouse* last = LastMouse();
  const std::optional<TShowMouse> here = Classify(snNone, address, left ? meLButtonUp : meRButtonUp, point);
  // A release without its press in the script records nothing.
  if (!last || !here) return;
  // Compared in the target's own coordinates. Pressed and released at (40, 25), the press becomes
  // a click; released at (90, 60), the press stays and a move, a release and a pause follow it.
  const bool samePoint = last->X == here->X && last->Y == here->Y;
  if (last->Event == PressOf(button) && samePoint) {
    last->Event = left ? meLButtonClick : meRButtonClick;
    Changed();
    if (left) AddDelay();
  } else if (last->Event == PressOf(button)) {
    Add(snNone, address, meMouseMove, point);
    Append(*here);
    AddDelay();
  } else if (last->Event == (left ? meLButtonDblClk : meRButtonDblClk) && samePoint) {
    // The double click stays one; the pause follows it as after a click.
    if (left) AddDelay();
  }
}

void TExampleRecorder::MenuRelease(QPoint point) {
  QMenu* menu = MenuAt(point);
  if (!menu || !InMainMenu(menu)) return;
  const QAction* action = menu->actionAt(menu->mapFromGlobal(point));
  // Releasing on a disabled entry, a separator or the title of a submenu chooses no command, so no
  // click is recorded.
  if (!action || !action->isEnabled() || action->isSeparator() || action->menu()) return;
  // The main menu's command, before it acts.
  Add(snNone, {}, meMouseMove, point);
  Add(snNone, {}, meLButtonClick, point);
  AddDelay();
}

bool TExampleRecorder::InMainMenu(const QWidget* menu) const {
  return host_.MenuBar && InMenus(host_.MenuBar->actions(), menu);
}

void TExampleRecorder::MenuHighlighted() {
  // Only an entry highlighted while a menu is open (or opening) is part of the menu's choice.
  const QPoint point = QCursor::pos();
  if (!Acts(point) || !(MenuLoop() || (QApplication::mouseButtons() & Qt::LeftButton))) return;
  Add(snNone, {}, meMouseMove, point);
}

void TExampleRecorder::RecordRelativeClick() {
  // A command has no point of its own: where the cursor is.
  const QPoint point = QCursor::pos();
  if (!Acts(point)) return;
  const std::optional<TShowMouse> command = Classify(snRelative, {}, meMouseMove, point);
  if (!command) return;
  Append(*command);
  AddDelay();
  // The click reuses the offset of the move, which still holds because a relative command never
  // serves as the base of another.
  TShowMouse click = *command;
  click.Event = meLButtonClick;
  Append(click);
  AddDelay();
}

void TExampleRecorder::TrimBeforeOpen() {
  if (!Recording()) return;
  // Cuts the script from the last left press or click to its end. With a move, click and delay at
  // 5, 6 and 7, the move stays. Called after RecordOpenFile, it would remove that command as well.
  for (int i = script_.Count() - 1; i >= 0; --i) {
    const TShowMouse* command = TShowList::AsMouse(script_[i]);
    if (command && (command->Event == meLButtonDown || command->Event == meLButtonClick)) {
      script_.DeleteFrom(i);
      Changed();
      return;
    }
  }
}

void TExampleRecorder::RecordOpenFile(const std::string& path) {
  if (!Recording()) return;
  script_.AddOpenFile(path);
  Changed();
}
