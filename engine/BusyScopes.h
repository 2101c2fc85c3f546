// The busy state of an operation as scopes, so that it ends however the
// operation ends: by success, failure, cancel or an exception.
#pragma once

#include "engine/OperationHost.h"

// One operation from the press of its button to its end: the busy state is
// set and the application-starting cursor shown when the scope begins; the
// cursor goes back (at the latest) and the busy state is cleared when it ends.
class TOperationScope {
 public:
  explicit TOperationScope(TOperationHost& host) : host_(host) {
    host_.SetBusy(true);
    host_.ShowStartingCursor();
  }
  ~TOperationScope() {
    RestoreCursor();
    host_.SetBusy(false);
  }
  TOperationScope(const TOperationScope&) = delete;
  TOperationScope& operator=(const TOperationScope&) = delete;

  // The cursor from before, while the operation still places its result.
  void RestoreCursor() {
    if (cursor_) host_.RestoreCursor();
    cursor_ = false;
  }

 private:
  TOperationHost& host_;
  bool cursor_ = true;
};

// A stretch of work under the progress dialog: BeginBusy now (and again for
// each further stage), EndBusy once when the scope ends.
class TBusyScope {
 public:
  explicit TBusyScope(TOperationHost& host) : host_(host) {}
  TBusyScope(TOperationHost& host, TCommonText caption, bool cancellable) : host_(host) {
    Begin(caption, cancellable);
  }
  ~TBusyScope() { End(); }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

  void Begin(TCommonText caption, bool cancellable) {
    host_.BeginBusy(caption, cancellable);
    active_ = true;
  }
  void End() {
    if (active_) host_.EndBusy();
    active_ = false;
  }

 private:
  TOperationHost& host_;
  bool active_ = false;
};
