// Image > Panorama in the main window: the open pictures, the active one
// first, go into the panorama window; Start opens the composition in a new
// untitled window; Cancel, nothing to compose and no memory as the user
// sees them.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "panorama/BuildPanorama.h"
#include "panorama/PanoramaForm.h"
#include "platform/GlobalMemory.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/PanoramaCommand.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

class PanoramaCommandTest : public TMainWindowTest {
 protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    StartWindow();
    for (int i = 0; i < 3; ++i) {
      auto picture = MakePhotoLikePicture(60 + 10 * i, 40, uint32_t(i + 1));
      Window->Windows().Open(std::move(picture), "/pictures/part" + std::to_string(i) + ".png");
    }
  }
  // The menu command with the window answered by `answer`.
  void Panorama(const std::function<int(TPanoramaForm&)>& answer) {
    Window->Panorama().RunDialog = answer;
    Window->Menu().mnPanorama->trigger();
  }
  size_t WindowCount() const { return Window->Windows().Windows().size(); }
};

TEST_F(PanoramaCommandTest, StartOpensTheCompositionInANewUntitledWindow) {
  TfrmMDIChild* second = Window->Windows().Windows()[1];
  Window->Windows().Activate(second);
  std::unique_ptr<TDIBImage> expected;
  QStringList names;
  EXPECT_EQ(Window->PanoramaWindow(), nullptr);
  Panorama([&](TPanoramaForm& form) {
    EXPECT_EQ(Window->PanoramaWindow(), &form);
    for (int row = 0; row < form.ListView->count(); ++row) names << form.ListView->item(row)->text();
    form.Data().Images[1].X = 70;
    // Frames inside the pictures, away from their white and black spots,
    // so that the result's limits are its own.
    for (TImagePanoramaData& image : form.Data().Images) image.Frame = {15, 8, 45, 30};
    EXPECT_EQ(BuildPanorama(form.Data(), expected), pbOk);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(Window->PanoramaWindow(), nullptr);
  // The active picture first, with its name without the folder.
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names[0], "part1.png");
  EXPECT_EQ(WindowCount(), 4u);
  TfrmMDIChild* result = Window->Windows().Active();
  ASSERT_NE(result, second);
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePixels(result->Image(), *expected));
  expected->ComputeLimits();
  EXPECT_NE(expected->WhiteLimit, (RGBTRIPLE{255, 255, 255}));
  EXPECT_EQ(result->Image().WhiteLimit, expected->WhiteLimit);
  EXPECT_EQ(result->Image().BlackLimit, expected->BlackLimit);
  EXPECT_EQ(result->Document().FileName, "Common#0");
  EXPECT_FALSE(result->Document().Saved);
}

TEST_F(PanoramaCommandTest, CancelAndNothingToComposeMakeNothingAndSayNothing) {
  const QStringList cancelled =
      BoxesShownBy([&] { Panorama([](TPanoramaForm&) { return int(QDialog::Rejected); }); });
  EXPECT_TRUE(cancelled.isEmpty());
  EXPECT_EQ(WindowCount(), 3u);
  const QStringList empty = BoxesShownBy([&] {
    Panorama([](TPanoramaForm& form) {
      for (int row = 0; row < form.ListView->count(); ++row)
        form.ListView->item(row)->setCheckState(Qt::Unchecked);
      return int(QDialog::Accepted);
    });
  });
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(WindowCount(), 3u);
}

TEST_F(PanoramaCommandTest, NoMemoryForTheResultShowsCommon57) {
  const QStringList boxes = BoxesShownBy([&] {
    Panorama([](TPanoramaForm&) {
      platform::SetGlobalAllocLimitForTesting(1000);
      return int(QDialog::Accepted);
    });
    platform::SetGlobalAllocLimitForTesting(0);
  });
  EXPECT_EQ(boxes, QStringList{"Common#57"});
  EXPECT_EQ(WindowCount(), 3u);
}

}  // namespace
