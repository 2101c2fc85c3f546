/*
 * Measures every title of a menu bar in all given languages and keeps the widest widths, keyed by
 * the title as shown, for the proxy style's sizeFromContents to look up when the bar is laid out.
 */
#include "shell/MenuBarSlots.h"

#include <QAction>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <algorithm>

void TMenuBarSlots::Apply(QMenuBar& bar, const std::vector<QStringList>& translations) {
  auto* style = dynamic_cast<TMenuBarSlots*>(bar.style());
  if (!style) {
    style = new TMenuBarSlots;
    style->setParent(&bar);
  }
  // On a repeated call the bar already has this style, so the old titles go first.
  style->widths_.clear();
  const QFontMetrics metrics = bar.fontMetrics();
  const QList<QAction*> titles = bar.actions();
  for (qsizetype i = 0; i < titles.size(); ++i) {
    int widest = metrics.size(Qt::TextShowMnemonic, titles[i]->text()).width();
    for (const QStringList& language : translations)
      if (i < language.size())
        widest = std::max(widest, metrics.size(Qt::TextShowMnemonic, language[i]).width());
    style->widths_.insert(titles[i]->text(), widest);
  }
  bar.setStyle(style);
  bar.updateGeometry();
}

QSize TMenuBarSlots::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
  QSize contents = size;
  // An unknown title gives 0 and keeps its own width; 40 wide with 65 stored becomes 65.
  if (type == CT_MenuBarItem)
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
      contents.setWidth(std::max(size.width(), widths_.value(item->text, 0)));
  return QProxyStyle::sizeFromContents(type, option, contents, widget);
}
