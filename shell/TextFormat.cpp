#include "shell/TextFormat.h"

QString FormatText(const QString& text, std::initializer_list<QString> arguments) {
  QString result;
  result.reserve(text.size());
  auto next = arguments.begin();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('%') || i + 1 >= text.size()) {
      result += c;
      continue;
    }
    const QChar kind = text[i + 1];
    if (kind == QLatin1Char('%')) {
      result += c;
      ++i;
    } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
      // A text that asks for more arguments than it is given gets empty ones.
      if (next != arguments.end()) result += *next++;
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}
