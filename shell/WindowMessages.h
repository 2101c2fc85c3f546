// The window messages of the main window, with their Windows numbers, as
// events posted inside the process: 1176 (set the tool mode, also from other
// programs over D-Bus) and 1187 (start-up checks, posted by the main window
// itself at the end of its creation).
#pragma once

#include <QEvent>
#include <cstdint>

inline constexpr int WM_SETTOOLMODE = 1176;
inline constexpr int WM_STARTUPCHECKS = 1187;

class TWindowMessageEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 1176);

  TWindowMessageEvent(int message, int32_t wParam, int32_t lParam)
      : QEvent(kType), Message(message), WParam(wParam), LParam(lParam) {}

  const int Message;
  const int32_t WParam;
  const int32_t LParam;
};
