// The part of a host that the main window's busy controller answers, the
// same for the engine's operations and for the image save: the end of the
// busy state and the progress step.
#pragma once

#include "shell/BusyController.h"

template <class THost>
class TBusyHost : public THost {
 public:
  void EndBusy() override { busy_.EndBusy(); }
  bool ProgressStep(float fraction) override { return busy_.Step(fraction); }

 protected:
  explicit TBusyHost(TBusyController& busy) : busy_(busy) {}

  TBusyController& busy_;
};
