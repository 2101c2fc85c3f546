#include "shell/ApplicationHook.h"

#include <QCoreApplication>
#include <QEvent>

#include "shell/UpdateControls.h"

namespace {

bool IsMouseMove(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

}  // namespace

TApplicationHook::TApplicationHook(TControlsUpdater& controls, QObject* parent)
    : QObject(parent), controls_(controls) {}

TApplicationHook::~TApplicationHook() { Uninstall(); }

void TApplicationHook::Install() {
  if (installed_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  installed_ = true;
}

void TApplicationHook::Uninstall() {
  if (!installed_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  installed_ = false;
}

void TApplicationHook::DocumentCommand(int message) {
  if (OnDocumentCommand) OnDocumentCommand(message);
}

bool TApplicationHook::eventFilter(QObject* watched, QEvent* event) {
  for (const THook& hook : hooks_)
    if (hook(watched, event)) return true;
  if (created_ && !IsMouseMove(event->type())) controls_.UpdateControls();
  return QObject::eventFilter(watched, event);
}
