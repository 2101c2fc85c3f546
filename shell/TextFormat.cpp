/*
 * Passes a text and its arguments as UTF-8 to the localization formatter and turns the result back
 * into a QString.
 */
#include "shell/TextFormat.h"

#include <string>
#include <vector>

#include "localization/TextFormat.h"

QString FormatText(const QString& text, std::initializer_list<QString> arguments) {
  std::vector<std::string> utf8;
  utf8.reserve(arguments.size());
  for (const QString& argument : arguments) utf8.push_back(argument.toStdString());
  // The views point into utf8, so it must stay unchanged until the call returns.
  const std::vector<std::string_view> views(utf8.begin(), utf8.end());
  return QString::fromStdString(::FormatText(text.toStdString(), std::span<const std::string_view>(views)));
}
