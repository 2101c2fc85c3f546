/*
 * Keeps callbacks in a table by id and runs them on Changed. A TListening handle owns one entry
 * and erases it when ended, overwritten or destroyed, so the notifier must outlive its active
 * handles.
 */
#include "core/ConfigNotifier.h"

#include <utility>
#include <vector>

TConfigNotifier::TListening::TListening(TListening&& other) noexcept
    : notifier_(std::exchange(other.notifier_, nullptr)), id_(other.id_) {}

TConfigNotifier::TListening& TConfigNotifier::TListening::operator=(TListening&& other) noexcept {
  if (this != &other) {
    // Must come before the id is overwritten, or the old listener would stay registered with no
    // handle left to end it.
    End();
    notifier_ = std::exchange(other.notifier_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

TConfigNotifier::TListening::~TListening() { End(); }

void TConfigNotifier::TListening::End() {
  if (notifier_) notifier_->listeners_.erase(id_);
  notifier_ = nullptr;
}

TConfigNotifier::TListening TConfigNotifier::Listen(std::function<void()> listener) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return TListening(this, id);
}

void TConfigNotifier::Changed() const {
  // A listener may end its own listening, or another's, while it is told.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  // A listener added during this round is not in ids and first hears the next change.
  for (const int id : ids)
    if (const auto it = listeners_.find(id); it != listeners_.end()) it->second();
}

TConfigNotifier& ConfigNotifier() {
  static TConfigNotifier notifier;
  return notifier;
}
