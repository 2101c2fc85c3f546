// Start, Repeat and the Image menu's operations through the engine.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <cstring>

#include "collections/RealEdit.h"
#include "engine/RowPool.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/UpdateControls.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

class TOperationsTest : public TMainWindowTest {
 protected:
  // A gray ramp with a bright and a dark patch, marked as reference white and black.
  TfrmMDIChild* OpenMarkedPicture(int32_t width = 60, int32_t height = 40) {
    auto picture = MakePicture(width, height, [width](int32_t x, int32_t) {
      const uint8_t v = uint8_t(40 + x * 180 / width);
      return RGBTRIPLE{v, uint8_t(v + 5), uint8_t(v - 10)};
    });
    TfrmMDIChild* child = Window->Windows().Open(std::move(picture), "/pictures/ramp.bmp");
    const std::pair<TRegionKind, TRect> marks[] = {{rkWhite, {width - 6, 10, width - 2, 14}},
                                                   {rkBlack, {1, 10, 5, 14}}};
    for (const auto& [kind, rect] : marks) {
      auto mark = std::make_unique<TRefRegion>();
      mark->Kind = kind;
      mark->Rect = rect;
      child->Document().Regions.Add(std::move(mark));
    }
    QCoreApplication::processEvents();  // the controls follow the new window
    return child;
  }
};

TEST_F(TOperationsTest, StartCorrectsIntoANewWindowAndTheGammaReturnsToOne) {
  TfrmMDIChild* child = OpenMarkedPicture();
  Window->Bottom().edtGamma->SetValue(2.0L);
  EXPECT_FLOAT_EQ(Config().Gamma, 2.0f);
  BoxesShownBy([&] { Window->ToolBar().tbStart->trigger(); }, QMessageBox::Yes);
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* result = Window->Windows().Windows().back();
  EXPECT_NE(result, child);
  EXPECT_TRUE(result->Image().Corrected);
  EXPECT_FALSE(child->Image().Corrected) << "a new window leaves the document as it was";
  EXPECT_EQ(Window->Bottom().edtGamma->Edit()->text(), "1.00");
  EXPECT_FLOAT_EQ(Config().Gamma, 1.0f);
  QCoreApplication::processEvents();  // the enabling that the last steps asked for
  EXPECT_TRUE(Window->ToolBar().tbRepeat->isEnabled());
}

TEST_F(TOperationsTest, ThreadsThatCannotStartEndStartWithAnErrorAndTheProgramGoesOn) {
  // The marked ramp, large enough to be split among the engine's threads.
  TfrmMDIChild* child = OpenMarkedPicture(1200, 1000);
  Config().CreateNewWindow = 0;
  std::unique_ptr<TDIBImage> before = std::make_unique<TDIBImage>();
  ASSERT_TRUE(before->CreateLike(child->Image()));
  std::memcpy(before->Bits, child->Image().Bits, child->Image().ImageSize());
  SetEngineThreads(4);  // the workers start with the next job
  FailWorkerStartsForTesting(true);
  QStringList boxes = BoxesShownBy([&] { Window->ToolBar().tbStart->trigger(); }, QMessageBox::Yes);
  FailWorkerStartsForTesting(false);
  EXPECT_TRUE(boxes.contains("Common#83")) << boxes.join(", ").toStdString();
  EXPECT_FALSE(Window->Busy().Busy());
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_TRUE(SamePixels(child->Image(), *before));
  EXPECT_FALSE(child->Image().Corrected);
  // With threads to be had again, the same Start corrects the picture.
  boxes = BoxesShownBy([&] { Window->ToolBar().tbStart->trigger(); }, QMessageBox::Yes);
  SetEngineThreads(0);
  EXPECT_FALSE(boxes.contains("Common#83"));
  EXPECT_FALSE(SamePixels(child->Image(), *before));
  EXPECT_TRUE(child->Image().Corrected);
  EXPECT_FALSE(Window->Busy().Busy());
}

TEST_F(TOperationsTest, RotationOpensTheTurnedPicture) {
  OpenPicture("/pictures/wide.bmp", 30, 10);
  Window->Menu().mnRotate90->trigger();
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* turned = Window->Windows().Windows().back();
  EXPECT_EQ(turned->ImageWidth(), 10);
  EXPECT_EQ(turned->ImageHeight(), 30);
}

}  // namespace
