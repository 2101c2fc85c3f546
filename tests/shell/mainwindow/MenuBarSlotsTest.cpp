// The menu bar's titles lie at the same places in every language, so that an
// example's click on a title opens the same menu in all of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "localization/Language.h"
#include "platform/ProgramFolder.h"
#include "shell/MainMenu.h"
#include "shell/RecentFiles.h"

namespace {

std::vector<QRect> TitlePlaces(const TLanguage& shown, const std::vector<const TLanguage*>& all) {
  QMenuBar bar;
  TRecentFiles recent;
  TMainMenu menu(bar, recent);
  menu.Localize(shown);
  std::vector<QStringList> titles;
  for (const TLanguage* language : all) titles.push_back(menu.BarTitles(*language));
  menu.AlignTitles(titles);
  bar.resize(1280, bar.sizeHint().height());
  std::vector<QRect> places;
  for (QAction* title : bar.actions()) places.push_back(bar.actionGeometry(title));
  return places;
}

TEST(MenuBarSlotsTest, EveryTitleLiesWhereItLiesInTheOtherLanguages) {
  TLanguage english, german;
  ASSERT_TRUE(english.LoadFromFile(ProgramDataFolder() + "Language/English.ini"));
  ASSERT_TRUE(german.LoadFromFile(ProgramDataFolder() + "Language/Deutsch.ini"));
  const std::vector<QRect> inEnglish = TitlePlaces(english, {&english, &german});
  const std::vector<QRect> inGerman = TitlePlaces(german, {&english, &german});
  ASSERT_EQ(inEnglish.size(), 7u);
  EXPECT_EQ(inEnglish, inGerman);
  // Alone, the German titles are wider: "Bearbeiten" reaches over "Image".
  const std::vector<QRect> germanAlone = TitlePlaces(german, {&german});
  EXPECT_GT(germanAlone[2].left(), TitlePlaces(english, {&english})[2].left());
}

}  // namespace
