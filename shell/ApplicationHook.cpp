/*
 * Filters the events of the whole application: each one is offered to the hooks in the order they
 * were added, and the first that answers true stops it before its receiver.
 */
#include "shell/ApplicationHook.h"

#include <QCoreApplication>
#include <QEvent>

TApplicationHook::TApplicationHook(QObject* parent) : QObject(parent) {}

TApplicationHook::~TApplicationHook() { Uninstall(); }

void TApplicationHook::Install() {
  if (installed_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  installed_ = true;
}

void TApplicationHook::Uninstall() {
  if (!installed_) return;
  // The application object may already be gone when the destructor calls this.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  installed_ = false;
}

void TApplicationHook::DocumentCommand(int message) {
  if (OnDocumentCommand) OnDocumentCommand(message);
}

bool TApplicationHook::eventFilter(QObject* watched, QEvent* event) {
  for (const THook& hook : hooks_)
    if (hook(watched, event)) return true;
  return QObject::eventFilter(watched, event);
}
