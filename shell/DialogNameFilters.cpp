/*
 * Turns a filter text into Qt name filters and a default suffix. ParseFilterPairs splits it into
 * TNameFilter records, WithImageExtensionAliases can widen their pattern lists, and QtNameFilter
 * and FilterSuffix read the records. Aliases have to be added before the names are built, because
 * a finished name is plain text.
 */
#include "shell/DialogNameFilters.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

QStringList SplitPatterns(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
  return text.split(separators, Qt::SkipEmptyParts);
}

}  // namespace

QList<TNameFilter> ParseFilterPairs(const QString& pipeForm) {
  const QStringList parts = pipeForm.split(QLatin1Char('|'));
  QList<TNameFilter> filters;
  // Stops before a caption without a partner: "A|*.a|B" has three parts, so i = 0 is taken and i =
  // 2 fails, as 3 < 3 is false.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    TNameFilter filter{parts[i].trimmed(), SplitPatterns(parts[i + 1])};
    if (!filter.Patterns.isEmpty()) filters.append(std::move(filter));
  }
  return filters;
}

QList<TNameFilter> WithImageExtensionAliases(QList<TNameFilter> filters) {
  const std::pair<QString, QStringList> aliases[] = {
      {QStringLiteral("*.jpg"), {QStringLiteral("*.jpeg"), QStringLiteral("*.jpe")}},
      {QStringLiteral("*.tif"), {QStringLiteral("*.tiff")}},
  };
  for (TNameFilter& filter : filters) {
    for (const auto& [pattern, others] : aliases) {
      const auto found = std::find_if(filter.Patterns.begin(), filter.Patterns.end(), [&](const QString& p) {
        return p.compare(pattern, Qt::CaseInsensitive) == 0;
      });
      if (found == filter.Patterns.end()) continue;
      // An index, because inserting invalidates the iterator `found`. With "*.jpg" at 0, "*.jpeg"
      // goes to 1 and "*.jpe" to 2; a spelling already listed is skipped without moving `at`.
      qsizetype at = found - filter.Patterns.begin();
      for (const QString& other : others)
        if (!filter.Patterns.contains(other, Qt::CaseInsensitive)) filter.Patterns.insert(++at, other);
    }
  }
  return filters;
}

QString QtNameFilter(const TNameFilter& filter) {
  const QString patterns = filter.Patterns.join(QLatin1Char(' '));
  QString caption = filter.Caption;
  const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
  if (caption.endsWith(QLatin1Char(')')) && open >= 0) {
    const QStringList listed = SplitPatterns(caption.mid(open + 1, caption.size() - open - 2));
    // A bracket with other words, as in "Bitmaps (Windows)", stays in the caption. The empty test
    // is needed because all_of is true for "()".
    const bool own = !listed.isEmpty() && std::all_of(listed.begin(), listed.end(), [&](const QString& p) {
      return filter.Patterns.contains(p, Qt::CaseInsensitive);
    });
    if (own) return caption.left(open) + QLatin1Char('(') + patterns + QLatin1Char(')');
  }
  if (!caption.isEmpty()) caption += QLatin1Char(' ');
  return caption + QLatin1Char('(') + patterns + QLatin1Char(')');
}

QStringList QtNameFilterList(const QList<TNameFilter>& filters) {
  QStringList names;
  for (const TNameFilter& filter : filters) names.append(QtNameFilter(filter));
  return names;
}

QString FilterSuffix(const TNameFilter& filter, const QString& fallback) {
  static const QRegularExpression single(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
  if (filter.Patterns.isEmpty()) return fallback;
  // Only the first pattern decides; "*.*" and "*.tar.gz" do not match and give the fallback.
  const QRegularExpressionMatch match = single.match(filter.Patterns.first());
  return match.hasMatch() ? match.captured(1) : fallback;
}
