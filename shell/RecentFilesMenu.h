// The recent files as the last entries of the File menu: a separator, shown
// only when the list has files, and one entry per file captioned "&n path".
// Choosing an entry reports its path; the list keeps its order.
#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "shell/RecentFiles.h"

class QAction;
class QMenu;

class TRecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  // Appends the separator and the seven entries to `fileMenu` (so it is made
  // after the menu's other entries) and shows the list's files.
  TRecentFilesMenu(QMenu& fileMenu, const TRecentFiles& files, QObject* parent = nullptr);

  // UpdateRecentMenu: the entries show the list as it is now.
  void Update();

  QAction* Separator() const { return separator_; }
  QAction* Entry(size_t index) const { return entries_[index]; }

  // "&1 path" ... "&7 path"; an ampersand in the path is shown as itself.
  static QString EntryCaption(size_t index, const QString& path);

 signals:
  // The entry of this path was chosen: the main window opens it.
  void FileChosen(const QString& path);

 private:
  const TRecentFiles& files_;
  QAction* separator_;
  std::array<QAction*, TRecentFiles::kMaxFiles> entries_{};
};
