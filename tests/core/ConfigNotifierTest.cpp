/*
 * Registers listeners that record what they hear, then ends or moves their listenings between and
 * during notices. A listening is an object whose lifetime keeps its callback registered.
 */
#include "core/ConfigNotifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ConfigNotifier, EveryListenerHearsEachNoticeWhileItListens) {
  TConfigNotifier notifier;
  std::vector<std::string> heard;
  TConfigNotifier::TListening panel = notifier.Listen([&] { heard.push_back("panel"); });
  std::optional<TConfigNotifier::TListening> toolBar = notifier.Listen([&] { heard.push_back("tool bar"); });
  notifier.Changed();
  EXPECT_EQ(heard, (std::vector<std::string>{"panel", "tool bar"}));
  // A listener gone hears nothing more; a moved listening goes on.
  toolBar.reset();
  TConfigNotifier::TListening moved = std::move(panel);
  heard.clear();
  notifier.Changed();
  EXPECT_EQ(heard, std::vector<std::string>{"panel"});
}

TEST(ConfigNotifier, AListenerMayEndAnotherListeningWhileTold) {
  TConfigNotifier notifier;
  int later = 0;
  // Declared before the first listener so that its callback can capture it, though it is filled
  // only afterwards.
  std::optional<TConfigNotifier::TListening> second;
  TConfigNotifier::TListening first = notifier.Listen([&] { second.reset(); });
  second = notifier.Listen([&] { ++later; });
  notifier.Changed();
  // The first callback ends the second listening before its turn, so even the notice already under
  // way must skip it.
  EXPECT_EQ(later, 0);
  notifier.Changed();
  EXPECT_EQ(later, 0);
}

}  // namespace
