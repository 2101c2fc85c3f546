// What a long routine's caller offers while it runs: the end of the busy
// state and the progress step. The engine's host and the image save's host
// are both one, so that the main window answers them in one place.
#pragma once

class TProgressHost {
 public:
  virtual ~TProgressHost() = default;
  // Hides the progress dialog, enables the windows again and clears the busy
  // state.
  virtual void EndBusy() = 0;
  // One progress step (fraction above 0, at most 1): updates the dialog, lets
  // pending events run and answers false once Cancel was pressed.
  virtual bool ProgressStep(float fraction) = 0;
};
