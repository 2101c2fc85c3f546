// The beep with which the editors refuse a keystroke.
#pragma once

#include <functional>

// Sounds the desktop's beep, or calls the hook when one is set.
void SystemBeep();
// Replaces the beep (tests count it); an empty hook restores the desktop's.
void SetBeepHook(std::function<void()> hook);
