/*
 * Set fills one table that Control and TargetAt both read. An entry whose widget has been
 * destroyed reads back as null, so TargetAt skips it just like a hidden control.
 */
#include "examples/ControlTargets.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

bool DroppedDown(const QWidget* control) {
  const auto* list = qobject_cast<const QComboBox*>(control);
  return list && list->view() && list->view()->isVisible();
}

}  // namespace

void TControlTargets::Set(uint8_t target, QWidget* control) {
  if (IsControlTarget(target)) controls_[target] = control;
}

QWidget* TControlTargets::Control(uint8_t target) const {
  return IsControlTarget(target) ? controls_[target].data() : nullptr;
}

std::optional<TControlTargets::THit> TControlTargets::TargetAt(QPoint screen) const {
  for (int target = kFirstControlTarget; target <= kLastControlTarget; ++target) {
    const QWidget* control = Control(uint8_t(target));
    if (!control || !control->isVisible()) continue;
    const QPoint client = control->mapFromGlobal(screen);
    // An open list can lie outside the combo box's own rectangle, so `client` may too; targets
    // with lower codes are still tested first.
    if (control->rect().contains(client) || (target == snImageOperation && DroppedDown(control)))
      return THit{uint8_t(target), client};
  }
  return std::nullopt;
}
