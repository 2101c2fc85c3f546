// The example recorder: while recording is on, it watches the mouse input
// that the program takes from the window system, tells which part of the
// user interface the cursor is on (a tool-bar or bottom-panel control, a
// document window's frame, buttons or picture, the panorama window, a
// stay-on-top window, or the main window as a whole) and appends mouse,
// delay and open-file commands to the main window's script, relative to
// that part, so that the player finds the same place on another screen.
//
// How the window system's messages of the recording's first home are met
// here:
//   button presses, releases, moves   the input of every top-level window, as
//                                     the application's event filter sees it
//   the non-client area               a document window's title bar and its
//                                     minimize, maximize and close buttons
//                                     (the style's title-bar parts), its
//                                     scroll bars, and the menu bar
//   menu command (1182)               a left release on an entry of the main
//                                     menu, before the entry acts
//   menu selection (1184)             an entry of the main menu highlighted
//                                     while a menu is open
//   relative click (1185)             RecordRelativeClick, from the commands
//                                     of the pop-up menus
// Menus are input of their own, as a menu loop is: only the release of the
// press that opened a pop-up, and the entries of the main menu, record.
// A mouse event is recorded where it happened, not where the cursor has gone
// by the time the program takes it; the messages without a point of their
// own take the cursor's. Clicks inside file dialogs are not recorded; opening an image is recorded
// as an open-file command instead. Keyboard input is not recorded.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>
#include <string>

#include "examples/ExampleScreen.h"
#include "examples/ShowCom.h"

class QMenuBar;
class QMouseEvent;
class QWindow;
class TfrmMDIChild;

// What the recorder asks of the main window.
struct TRecorderHost {
  // An image operation runs: nothing is recorded.
  std::function<bool()> Busy;
  // The master window's frame on the screen, empty while it is hidden:
  // nothing under it is recorded.
  std::function<QRect()> MasterRect;
  // The panorama window while it is open, else nullptr, and its location
  // of a screen point in a command (point, flags, target data).
  std::function<QWidget*()> PanoramaWindow;
  std::function<void(QPoint screen, TShowMouse& command)> PanoramaLocation;
  // The bottom panel: above its top a point is relative to the main
  // window's top, below to its bottom.
  const QWidget* BottomPanel = nullptr;
  // The main menu, whose commands and highlighted entries are recorded.
  QMenuBar* MenuBar = nullptr;
};

class TExampleRecorder : public QObject {
  Q_OBJECT

 public:
  static constexpr int32_t kDelayMs = 1000;

  TExampleRecorder(TShowList& script, const TExampleScreen& screen, TRecorderHost host);
  ~TExampleRecorder() override;

  // The program-wide flag that recording is on (read by the document
  // windows, saving and image opening).
  static bool Recording();
  // Recording or paused by the example editor: saving an image stays off.
  bool RecordingOrPaused() const { return Recording() || paused_; }
  bool Paused() const { return paused_; }
  bool CaptionDragPending() const { return captionDragPending_; }

  void Start() { SetRecording(true); }
  void Pause(bool pause);
  void Stop();

  // The application filter's recording half; it never swallows an event.
  bool Filter(QObject* watched, QEvent* event);
  // Message 1185: a command chosen from a menu that opens where the user
  // clicked records a click at the same place, relative to the click before.
  void RecordRelativeClick();
  // Before the open-file dialog: the click that chose Open goes (its move
  // stays). A script without such a click stays as it is.
  void TrimBeforeOpen();
  // After the dialog: the file chosen, whether or not it could be opened.
  void RecordOpenFile(const std::string& path);

  // After every command the recorder appended or changed.
  std::function<void()> OnRecorded;

 private:
  // Where an input event is addressed, as the window system addressed its
  // messages.
  struct TAddress {
    QWidget* Widget = nullptr;         // the widget under the press, or holding it
    QWidget* Form = nullptr;           // its top-level window
    TfrmMDIChild* Document = nullptr;  // the document window it lies in
    bool Client = false;               // in the picture's area of that document window
    bool NonClient = false;            // a document window's frame, or the menu bar
    int HitTest = 0;                   // in a document window's frame: 2, 8, 9, 20 or 0
    bool MainWindow = false;           // the menu bar: the main window's own frame
    bool LeftPress = false;            // the message is a left press
  };
  enum class TKind { Press, DoubleClick, Release, Move };

  static void SetRecording(bool on);
  // Recording is on, the program is not busy and the point is not on the master window.
  bool Acts(QPoint point) const;
  TAddress AddressOf(QWidget* widget, QPoint point) const;
  // The widget of `window` under the point (the window itself outside its children).
  static QWidget* WidgetAt(QWindow& window, QPoint global);
  // The mouse command of this message at the point, or nothing when there
  // is no point to record (a relative click without an earlier command).
  std::optional<TShowMouse> Classify(uint8_t target, const TAddress& address, uint8_t event,
                                     QPoint point) const;
  void Append(const TShowMouse& command);
  bool Add(uint8_t target, const TAddress& address, uint8_t event, QPoint point);
  void AddDelay();
  void Changed();

  void MouseEvent(QWindow& window, QMouseEvent& event);
  void Press(const TAddress& address, Qt::MouseButton button, bool doubleClick, QPoint point);
  void Release(const TAddress& address, Qt::MouseButton button, QPoint point);
  void MenuRelease(QPoint point);
  void MenuHighlighted();
  bool InMainMenu(const QWidget* menu) const;
  TShowMouse* LastMouse() const;

  TShowList& script_;
  const TExampleScreen& screen_;
  TRecorderHost host_;
  bool paused_ = false;
  bool captionDragPending_ = false;
  // The widget that took the last press (a release and the moves until then
  // are addressed to it) and whether it was part of a menu.
  QPointer<QWidget> pressWidget_;
  bool pressInMenu_ = false;
};
