// Letter case as the profile functions and the language lookups ignore it.
// Texts are UTF-8; ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// capitals count as their small letters. Bytes that are not valid UTF-8 are
// compared as they are.
#pragma once

#include <string>
#include <string_view>

// `text` with every capital of the ranges above replaced by its small letter.
std::string FoldCase(std::string_view text);
// True when both texts are equal once their letter case is folded.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
