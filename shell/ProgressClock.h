// The time source of the busy state: milliseconds from an arbitrary start.
// Injected so that the progress rules can be checked without waiting.
#pragma once

#include <QElapsedTimer>
#include <cstdint>

class TProgressClock {
 public:
  virtual ~TProgressClock() = default;
  virtual int64_t NowMs() const = 0;
};

// A monotonic clock, so that an operation running over midnight or across a
// change of the system time still measures its elapsed time correctly.
class TSteadyProgressClock final : public TProgressClock {
 public:
  TSteadyProgressClock() { Timer.start(); }
  int64_t NowMs() const override { return Timer.elapsed(); }

 private:
  QElapsedTimer Timer;
};
