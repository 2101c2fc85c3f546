// Menu bar titles at the same places in every language: each title is as
// wide as its widest translation. Examples point at the menu bar from the
// main window's corner, so a title that moved with the language would open
// another menu when an example plays in that language.
#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QStringList>
#include <vector>

class QMenuBar;

class TMenuBarSlots : public QProxyStyle {
 public:
  // Set on `bar` (and owned by it). `translations[k]` holds the bar's titles
  // in one language, in the bar's order; the bar shows one of them.
  static void Apply(QMenuBar& bar, const std::vector<QStringList>& translations);

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;

 private:
  QHash<QString, int> widths_;  // title as shown → width of its contents
};
