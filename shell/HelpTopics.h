// The help topics of the program, addressed by context number as the
// windows ask for them, and the HTML pages under the data folder's "Help/".
#pragma once

#include <string_view>
#include <vector>

inline constexpr int kHelpPrint = 1;                 // print layout dialog
inline constexpr int kHelpCorrectionParameters = 2;  // correction parameters window
inline constexpr int kHelpOptions = 3;               // Options dialog
inline constexpr int kHelpFirstStep = 7;             // Help > Your first step
inline constexpr int kHelpDevelopments = 8;          // Help > Our developments
inline constexpr int kHelpDealers = 9;               // Help > Our dealers
inline constexpr int kHelpOrdering = 10;             // Help > Ordering Information
inline constexpr int kHelpPlayExample = 12;          // example player dialog
inline constexpr int kHelpSupport = 13;              // Help > Technical Support
inline constexpr int kHelpPanorama = 14;             // panorama window

inline constexpr std::string_view kHelpContentsPage = "index.html";

// Every context number some window of the program opens.
const std::vector<int>& HelpContexts();
// The page of a context number (a file name in "Help/"); the contents page
// for a number without a topic of its own.
std::string_view HelpTopicPage(int context);
