/*
 * Sounds a beep, or calls a replacement held in one static hook created at first use.
 */
#include "collections/SystemBeep.h"

#include <QApplication>

namespace {
std::function<void()>& BeepHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SystemBeep() {
  if (BeepHook())
    BeepHook()();
  else
    QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) { BeepHook() = std::move(hook); }
