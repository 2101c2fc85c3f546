#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "shell/RecentFiles.h"
#include "shell/RecentFilesMenu.h"

namespace {

std::string Nth(int n) { return "/photos/picture" + std::to_string(n) + ".jpg"; }

TEST(RecentFiles, AFileOpenedTwiceKeepsOneEntryAtItsPlace) {
  TRecentFiles files;
  EXPECT_TRUE(files.Add("/photos/Beach.jpg"));
  EXPECT_TRUE(files.Add("/photos/forest.tif"));
  // Letter case does not make another file of it, nor move it up.
  EXPECT_FALSE(files.Add("/PHOTOS/beach.JPG"));
  EXPECT_FALSE(files.Add("/photos/forest.tif"));
  EXPECT_EQ(files.Files(), (std::vector<std::string>{"/photos/forest.tif", "/photos/Beach.jpg"}));
  EXPECT_FALSE(files.Add(""));
}

TEST(RecentFiles, TheEighthFilePushesTheOldestOut) {
  TRecentFiles files;
  for (int n = 1; n <= 8; ++n) files.Add(Nth(n));
  ASSERT_EQ(files.Count(), 7u);
  EXPECT_EQ(files.Files().front(), Nth(8));
  EXPECT_EQ(files.Files().back(), Nth(2));
  // The one pushed out comes back as a new file.
  EXPECT_TRUE(files.Add(Nth(1)));
  EXPECT_EQ(files.Files().back(), Nth(3));
}

TEST(RecentFiles, StoredListIsTakenAsItStands) {
  const TRecentFiles files({Nth(1), "", Nth(2), Nth(3), Nth(4), Nth(5), Nth(6), Nth(7), Nth(8)});
  EXPECT_EQ(files.Files(),
            (std::vector<std::string>{Nth(1), Nth(2), Nth(3), Nth(4), Nth(5), Nth(6), Nth(7)}));
}

TEST(RecentFilesMenu, EntriesFollowTheList) {
  QMenu menu;
  menu.addAction("Open");
  menu.addAction("Exit");
  TRecentFiles files;
  TRecentFilesMenu recent(menu, files);
  ASSERT_EQ(menu.actions().size(), 2 + 1 + 7);
  EXPECT_EQ(menu.actions()[2], recent.Separator());
  EXPECT_FALSE(recent.Separator()->isVisible());
  for (size_t i = 0; i < TRecentFiles::kMaxFiles; ++i) EXPECT_FALSE(recent.Entry(i)->isVisible());

  files.Add("/photos/R&D/chart.bmp");
  files.Add("/photos/beach.jpg");
  recent.Update();
  EXPECT_TRUE(recent.Separator()->isVisible());
  EXPECT_EQ(recent.Entry(0)->text(), "&1 /photos/beach.jpg");
  // The ampersand of the path is shown, not taken as the entry's key.
  EXPECT_EQ(recent.Entry(1)->text(), "&2 /photos/R&&D/chart.bmp");
  EXPECT_FALSE(recent.Entry(2)->isVisible());

  QSignalSpy chosen(&recent, &TRecentFilesMenu::FileChosen);
  recent.Entry(1)->trigger();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "/photos/R&D/chart.bmp");
  // Choosing an entry does not reorder the list.
  EXPECT_EQ(files.Files().front(), "/photos/beach.jpg");
}

}  // namespace
