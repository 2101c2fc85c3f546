// The file type filters of the language file, written as the classic
// "Caption|*.a;*.b|Caption|*.c" pairs, turned into Qt's name filters
// ("Caption (*.a *.b)"), and the extension a typed name without one gets.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TNameFilter {
  QString Caption;
  QStringList Patterns;  // such as "*.bmp"
};

// The caption/pattern pairs in order; a caption without its pattern part
// at the end is left out, as are empty patterns.
QList<TNameFilter> ParseFilterPairs(const QString& pipeForm);

// The other spellings of the image extensions beside the language file's
// patterns: "*.jpeg" and "*.jpe" after "*.jpg", "*.tiff" after "*.tif".
QList<TNameFilter> WithImageExtensionAliases(QList<TNameFilter> filters);

// "Caption (*.a *.b)". A caption that already ends in a list of its own
// patterns ("All formats (*.bmp;*.jpg)") has that list replaced, so the
// patterns are not shown twice; otherwise the list is appended.
QString QtNameFilter(const TNameFilter& filter);
QStringList QtNameFilterList(const QList<TNameFilter>& filters);

// The extension (without the dot) that a name typed without one gets while
// this filter is chosen: the filter's first pattern when it names a single
// extension ("*.jpg" gives "jpg"), else `fallback`.
QString FilterSuffix(const TNameFilter& filter, const QString& fallback);
