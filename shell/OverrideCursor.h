// A cursor shown over every window of the program while an object of this
// class lives: the application-starting cursor of file reading and writing,
// the hourglass of longer steps.
#pragma once

#include <QGuiApplication>

inline constexpr Qt::CursorShape kStartingCursor = Qt::BusyCursor;  // arrow with hourglass
inline constexpr Qt::CursorShape kHourglassCursor = Qt::WaitCursor;

class TOverrideCursor {
 public:
  explicit TOverrideCursor(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
  ~TOverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
  TOverrideCursor(const TOverrideCursor&) = delete;
  TOverrideCursor& operator=(const TOverrideCursor&) = delete;

  // Another cursor for the rest of this object's life.
  void SetShape(Qt::CursorShape shape) { QGuiApplication::changeOverrideCursor(shape); }
};
