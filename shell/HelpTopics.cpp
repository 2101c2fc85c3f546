/*
 * Maps help context numbers to page names through one table, which serves both the list of
 * contexts and the page lookup.
 */
#include "shell/HelpTopics.h"

#include <algorithm>
#include <utility>

namespace {

// A new topic needs a row here; without one its number opens the contents page and is missing from
// HelpContexts.
constexpr std::pair<int, std::string_view> kTopics[] = {
    {kHelpPrint, "print.html"},
    {kHelpCorrectionParameters, "correction-parameters.html"},
    {kHelpOptions, "options.html"},
    {kHelpFirstStep, "first-step.html"},
    {kHelpDevelopments, "developments.html"},
    {kHelpDealers, "dealers.html"},
    {kHelpOrdering, "ordering.html"},
    {kHelpPlayExample, "play-example.html"},
    {kHelpSupport, "support.html"},
    {kHelpPanorama, "panorama.html"},
};

}  // namespace

const std::vector<int>& HelpContexts() {
  // Built from the table on the first call and kept, so the returned reference stays valid.
  static const std::vector<int> contexts = [] {
    std::vector<int> all;
    for (const auto& [context, page] : kTopics) all.push_back(context);
    return all;
  }();
  return contexts;
}

std::string_view HelpTopicPage(int context) {
  // The search stops at the first match. Context 7 finds "first-step.html"; 4 has no row and gives
  // "index.html".
  const auto* topic = std::find_if(std::begin(kTopics), std::end(kTopics),
                                   [context](const auto& t) { return t.first == context; });
  return topic == std::end(kTopics) ? kHelpContentsPage : topic->second;
}
