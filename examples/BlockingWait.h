// The player's wait: what is on the screen is painted first (the events
// that are not input run until the window system shows it), then the
// program waits without handling any event, so that input during the wait
// is acted on after it.
#pragma once

#include <functional>

void BlockingWait(int milliseconds);
// Replaces the waiting itself (tests count the time instead of spending
// it); an empty hook restores the real wait.
void SetBlockingWaitHook(std::function<void(int milliseconds)> hook);
