#include "examples/ExamplePlayer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "collections/SystemBeep.h"
#include "document/MDIChild.h"
#include "examples/BlockingWait.h"
#include "examples/BreakExampleForm.h"
#include "examples/ExampleFiles.h"
#include "examples/NoteWindow.h"
#include "examples/SelectLanguageForm.h"
#include "localization/LanguageText.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {

bool IsButtonEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
      return true;
    default:
      return false;
  }
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// Ctrl+Break: the cancel key, or Pause with Ctrl held, as keyboards send it.
bool IsCancelKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Cancel || (key.key() == Qt::Key_Pause && key.modifiers() & Qt::ControlModifier);
}

}  // namespace

TExamplePlayer::TExamplePlayer(TShowList& show, const TExampleScreen& screen, TPlayerHost host,
                               const TTextSource& texts, const TMessageBoxes& boxes, TLocalSettings& local,
                               QWidget& mainWindow)
    : show_(show),
      screen_(screen),
      host_(std::move(host)),
      texts_(texts),
      boxes_(boxes),
      local_(local),
      mainWindow_(mainWindow),
      noteWindow_(std::make_unique<TNoteWindow>()) {
  timerClick_.setInterval(1);
  timerMove_.setInterval(1);
  connect(&timerClick_, &QTimer::timeout, this, &TExamplePlayer::TimerClickStep);
  connect(&timerMove_, &QTimer::timeout, this, &TExamplePlayer::TimerMoveStep);
}

TExamplePlayer::~TExamplePlayer() = default;

int TExamplePlayer::Speed() const { return std::clamp(int(local_.PlaySpeed), kMinSpeed, kMaxSpeed); }

void TExamplePlayer::SetSpeed(int speed) { local_.PlaySpeed = std::clamp(speed, kMinSpeed, kMaxSpeed); }

bool TExamplePlayer::PlayFile(const std::string& path, TPlayCaller caller) {
  if (!LoadExample(show_, path, texts_, boxes_)) {
    if (caller == TPlayCaller::MainWindow)
      boxes_.Error(FormatText(LanguageText(texts_, ctExampleNotLoaded), {QString::fromStdString(path)}));
    return false;
  }
  return StartPlay(caller);
}

int TExamplePlayer::PreselectedLanguage() const {
  const QString program =
      QString::fromStdString(host_.ProgramLanguage ? host_.ProgramLanguage() : std::string());
  for (size_t i = 0; i < show_.Languages.size() && !program.isEmpty(); ++i)
    if (QString::fromStdString(show_.Languages[i]).compare(program, Qt::CaseInsensitive) == 0) return int(i);
  return std::max(0, show_.GetLanguageIndex());
}

bool TExamplePlayer::StartPlay(TPlayCaller caller) {
  if (playing_) return false;
  if (show_.HasSeveralLanguages()) {
    const int chosen = SelectLanguage(show_.Languages, PreselectedLanguage(), &mainWindow_);
    if (chosen < 0) return false;
    show_.SetLanguageIndex(chosen);
  }
  const TShowHeader& header = show_.Header;
  if (!mainWindow_.isMaximized() &&
      (mainWindow_.width() < header.ScreenWidth || mainWindow_.height() < header.ScreenHeight)) {
    if (!boxes_.QuestionYesNo(LanguageText(texts_, ctAskRestoreWindowState))) return false;
    switch (header.WindowState) {
      case 1:
        mainWindow_.showMinimized();
        break;
      case 2:
        mainWindow_.showMaximized();
        break;
      default:
        mainWindow_.showNormal();
        break;
    }
  }
  if (host_.RestoreInitialState) host_.RestoreInitialState(show_.InitialState);
  const QString name = show_.FileName.empty() ? QString::fromLatin1(kUntitled)
                                              : QString::fromStdString(BareFileName(show_.FileName));
  mainWindow_.setWindowTitle((host_.BaseCaption ? host_.BaseCaption() : QString()) +
                             FormatText(LanguageText(texts_, ctPlayingCaption), {name}));
  startedFromMenu_ = caller == TPlayCaller::MainWindow;
  playIndex_ = 0;
  playing_ = true;
  timerClick_.start();
  return true;
}

void TExamplePlayer::EndTimers() {
  timerMove_.stop();
  timerClick_.stop();
  noteWindow_->hide();
  if (host_.BaseCaption) mainWindow_.setWindowTitle(host_.BaseCaption());
}

void TExamplePlayer::StopPlay(bool interrupted, bool ask) {
  playing_ = false;
  if (ask && AskContinueExample(texts_, &mainWindow_)) {
    // The timers are still on and go on at their next tick.
    playing_ = true;
    return;
  }
  EndTimers();
  const bool endMessage = !interrupted && startedFromMenu_;
  emit PlayFinished(interrupted);
  emit PlayEnded();
  if (endMessage) boxes_.InformationFromProgram(LanguageText(texts_, ctExampleEnded));
}

void TExamplePlayer::BreakPlay() {
  playing_ = false;
  EndTimers();
  emit PlayFinished(true);
  emit TruncateAndRecord(playIndex_ - 1);
}

void TExamplePlayer::Refuse(const QString& text) {
  StopPlay(true, false);
  boxes_.Error(text);
}

bool TExamplePlayer::MayStep() const {
  return playing_ && !(host_.Busy && host_.Busy()) &&
         QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TExamplePlayer::TimerClickStep() {
  if (!MayStep()) return;
  timerClick_.stop();
  moving_ = false;
  if (playIndex_ >= show_.Count()) {
    playing_ = false;
    StopPlay(false, false);
    return;
  }
  const TShowCmd& command = *show_[playIndex_];
  switch (command.Kind()) {
    case ckMouse:
      // Plays on itself, since a button it presses may open a modal dialog
      // whose loop must go on playing.
      PlayMouse(*TShowList::AsMouse(&command));
      return;
    case ckNote:
      ShowNote(command);
      break;
    case ckDelay:
      BlockingWait(static_cast<const TShowCmdDelay&>(command).Delay);
      break;
    case ckOpenFile:
      if (!host_.OpenImageFile ||
          !host_.OpenImageFile(static_cast<const TShowCmdOpenFile&>(command).FileName)) {
        StopPlay(true, false);
        return;
      }
      break;
  }
  ++playIndex_;
  if (!moving_ && playing_) timerClick_.start();
}

void TExamplePlayer::PlayMouse(const TShowMouse& command) {
  const uint8_t target = command.Target & 0x7F;
  const uint8_t event = command.Event & 0x7F;
  if (IsDocumentTarget(target) && !screen_.FindDocument(command.DocumentNumber)) {
    Refuse(FormatText(LanguageText(texts_, peNoDocument), {QString::number(command.DocumentNumber)}));
    return;
  }
  if (target == snChildImage && event == meMouseMove)
    MakeVisible(*screen_.FindDocument(command.DocumentNumber));
  const TExampleScreen::TScreenPoint point = screen_.ScreenPoint(show_, playIndex_);
  if (point.Failure == TExampleScreen::TFailure::NoDocument) {
    Refuse(FormatText(LanguageText(texts_, peNoDocument), {QString::number(command.DocumentNumber)}));
    return;
  }
  if (point.Failure == TExampleScreen::TFailure::NoPanorama) {
    Refuse(LanguageText(texts_, peNoPanorama));
    return;
  }
  ++playIndex_;
  if (event == meMouseMove) {
    moving_ = true;
    StartMove(point.Screen);
    return;
  }
  if (event == meMoveWindow) {
    moving_ = true;
    StartWindowMove(point.Screen);
    return;
  }
  // A press into a document window makes it the active one, as a click of
  // the user's does; without a window manager the click alone does not.
  if (IsDocumentTarget(target) &&
      (IsPress(event) || IsClick(event) || event == meLButtonDblClk || event == meRButtonDblClk))
    if (QMdiSubWindow* sub = screen_.FindDocument(command.DocumentNumber)->SubWindow(); sub && screen_.Area())
      screen_.Area()->setActiveSubWindow(sub);
  // Buttons: the next step is due before they are given, since one of them
  // may open a modal dialog whose loop then plays on.
  QWindow* window = WindowAt(point.Screen);
  mouse_.MoveTo(window, point.Screen);
  if (playing_) timerClick_.start();
  PressButtons(event);
}

void TExamplePlayer::PressButtons(uint8_t event) {
  const bool right = event >= meRButtonDown && event <= meRButtonDblClk;
  const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
  int down = 0, up = 0;
  switch (right ? event - meRButtonDown : event) {
    case meLButtonDown:
      down = 1;
      break;
    case meLButtonUp:
      up = 1;
      break;
    case meLButtonClick:
      down = up = 1;
      break;
    case meLButtonDblClk:
      down = up = 2;
      break;
    default:  // no button of the table: nothing to press
      return;
  }
  // Each transition goes to the window under the cursor as it is then: a
  // press may have opened or closed a pop-up.
  const QPoint at = mouse_.Position();
  const bool popupOpen = QApplication::activePopupWidget() != nullptr;
  for (int i = 0; i < std::max(down, up); ++i) {
    if (i < down) mouse_.Press(WindowAt(at), button);
    if (i < up) mouse_.Release(WindowAt(at), button);
  }
  // A pop-up closed by the click gives the focus back to the main window, as
  // a window manager does; without one no window would be active, and the
  // player waits while the program is not. The focus leaves a little later.
  if (popupOpen)
    QTimer::singleShot(200, this, [this] {
      if (playing_ && !QApplication::activePopupWidget() && !QApplication::activeWindow())
        mainWindow_.activateWindow();
    });
}

void TExamplePlayer::MakeVisible(TfrmMDIChild& window) {
  const TShowMouse* next = TShowList::AsMouse(show_.Items(playIndex_ + 1));
  if (!next) return;
  if (IsClick(next->Event & 0x7F)) {
    window.ScrollRectIntoView({next->X, next->Y, next->X + 1, next->Y + 1});
    return;
  }
  const TShowMouse* release = TShowList::AsMouse(show_.Items(playIndex_ + 3));
  if (!IsPress(next->Event & 0x7F) || !release || !IsRelease(release->Event & 0x7F)) return;
  // From the press pixel to the release pixel, both included.
  TRect rect = TRect{next->X, next->Y, release->X, release->Y}.Normalized();
  rect.Right += 1;
  rect.Bottom += 1;
  window.ScrollRectIntoView(rect);
}

void TExamplePlayer::StartMove(QPoint target) {
  timerClick_.stop();
  moveTarget_ = target;
  movingWindow_ = false;
  const int speed = Speed();
  timerMove_.setInterval(speed == 1 ? 3 : speed == 2 ? 2 : 1);
  timerMove_.start();
}

void TExamplePlayer::StartWindowMove(QPoint target) {
  TfrmMDIChild* active = screen_.ActiveDocument();
  QMdiArea* area = screen_.Area();
  if (!active || !active->SubWindow() || !area) {
    timerClick_.start();  // nothing to drag: the command is skipped
    return;
  }
  timerClick_.stop();
  moveTarget_ = target;
  // The window under the cursor comes to the top.
  const QPoint cursor = mouse_.Position();
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
    if (sub->isVisible() && QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()).contains(cursor)) {
      // The last in stacking order that holds the point is the top one.
      area->setActiveSubWindow(sub);
    }
  }
  active = screen_.ActiveDocument();
  if (!active || !active->SubWindow()) {
    timerClick_.start();
    return;
  }
  grabOffset_ = (cursor - screen_.AreaCorner()) - active->SubWindow()->pos();
  movingWindow_ = true;
  timerMove_.start();
}

void TExamplePlayer::TimerMoveStep() {
  if (!MayStep()) return;
  timerMove_.stop();
  const int speed = Speed();
  const int step = speed > 1 ? speed : 2;
  const QPoint cursor = mouse_.Position();
  const QPoint d = cursor - moveTarget_;
  if (d.isNull()) {
    timerClick_.start();
    return;
  }
  const double distance = std::hypot(double(d.x()), double(d.y()));
  const double f = std::min(1.0, step / distance);
  // Truncated toward zero; with f = 1 the cursor lands on the target.
  const QPoint next(cursor.x() - int(f * d.x()), cursor.y() - int(f * d.y()));
  mouse_.MoveTo(WindowAt(next), next);
  if (movingWindow_) {
    TfrmMDIChild* active = screen_.ActiveDocument();
    if (active && active->SubWindow()) active->SubWindow()->move(next - grabOffset_ - screen_.AreaCorner());
  }
  timerMove_.start();
}

void TExamplePlayer::ShowNote(const TShowCmd& command) {
  int32_t time = 0;
  std::string text;
  show_.GetNote(&command, time, text);
  noteWindow_->ShowNote(QString::fromStdString(text), mouse_.Position());
  BlockingWait(time);
  noteWindow_->hide();
}

QWindow* TExamplePlayer::WindowAt(QPoint global) const {
  // A pop-up takes every click while it is open, as with the window system's grab.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
  if (QWindow* grab = mouse_.GrabWindow()) return grab;
  // Stay-on-top and tool windows lie over the main window.
  QWindow* under = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowHandle() || window == noteWindow_.get() ||
        !window->frameGeometry().contains(global))
      continue;
    // Qt::Tool shares its bits with every window type: compare the type.
    if (window->isModal() || window->windowType() == Qt::Tool ||
        window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return window->windowHandle();
    if (!under) under = window->windowHandle();
  }
  if (QWindow* top = QGuiApplication::topLevelAt(global)) return top;
  return under ? under : mainWindow_.windowHandle();
}

bool TExamplePlayer::Filter(QObject* watched, QEvent* event) {
  (void)watched;
  if (!playing_) return false;
  const QEvent::Type type = event->type();
  if (IsButtonEvent(type)) {
    if (mouse_.Owns(static_cast<QMouseEvent*>(event)->pointingDevice())) return false;
    SystemBeep();
    return true;
  }
  if (type == QEvent::ShortcutOverride) {
    // No shortcut of a menu or a button acts while an example plays.
    event->accept();
    return true;
  }
  if (type == QEvent::KeyRelease) return true;
  if (type != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    StopPlay(true, true);
  } else if (IsCancelKey(*key)) {
    BreakPlay();
  } else if (key->key() == Qt::Key_PageUp) {
    if (Speed() < kMaxSpeed)
      SetSpeed(Speed() + 1);
    else
      SystemBeep();
  } else if (key->key() == Qt::Key_PageDown) {
    if (Speed() > kMinSpeed)
      SetSpeed(Speed() - 1);
    else
      SystemBeep();
  } else if (!IsModifierKey(key->key())) {
    SystemBeep();
  }
  return true;
}
