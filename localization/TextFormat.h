// Language texts with arguments: the "%s" and "%d" of a text are filled with
// the arguments in their order, "%%" gives "%". Nothing else in a text is
// interpreted, so a language file (outside input) can never act as a format
// of its own; a conversion beyond the arguments given stays as it stands.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

std::string FormatText(std::string_view text, std::span<const std::string_view> arguments);

inline std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments) {
  return FormatText(text, std::span<const std::string_view>(arguments.begin(), arguments.size()));
}
