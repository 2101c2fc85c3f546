/*
 * Creates a fixed set of menu entries once, then shows, hides and captions them to match a list
 * owned elsewhere. That list is held by reference, so it must outlive this object, and Update must
 * be called after each change to it.
 */
#include "shell/RecentFilesMenu.h"

#include <QAction>
#include <QMenu>

TRecentFilesMenu::TRecentFilesMenu(QMenu& fileMenu, const TRecentFiles& files, QObject* parent)
    : QObject(parent), files_(files), separator_(fileMenu.addSeparator()) {
  separator_->setObjectName("mnRecentSeparator");
  for (size_t i = 0; i < entries_.size(); ++i) {
    QAction* entry = fileMenu.addAction(QString());
    entry->setObjectName(QStringLiteral("mnRecentFile%1").arg(i + 1));
    connect(entry, &QAction::triggered, this, [this, i] {
      // The list, not the caption, holds the path: captions escape "&".
      if (i < files_.Count()) emit FileChosen(QString::fromStdString(files_.Files()[i]));
    });
    entries_[i] = entry;
  }
  Update();
}

QString TRecentFilesMenu::EntryCaption(size_t index, const QString& path) {
  QString shown = path;
  // Doubled before the caption's own "&" is added: "/a&b" at index 0 becomes "&1 /a&&b", with only
  // the digit as shortcut.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

void TRecentFilesMenu::Update() {
  separator_->setVisible(!files_.Empty());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const bool used = i < files_.Count();
    entries_[i]->setVisible(used);
    entries_[i]->setText(used ? EntryCaption(i, QString::fromStdString(files_.Files()[i])) : QString());
  }
}
