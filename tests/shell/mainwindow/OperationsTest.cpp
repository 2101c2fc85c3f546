// Start, Repeat and the Image menu's operations through the engine.
#include <QAction>
#include <QLineEdit>

#include "collections/RealEdit.h"
#include "shell/BottomPanel.h"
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
  TfrmMDIChild* OpenMarkedPicture() {
    auto picture = MakePicture(60, 40, [](int32_t x, int32_t) {
      const uint8_t v = uint8_t(40 + x * 3);
      return RGBTRIPLE{v, uint8_t(v + 5), uint8_t(v - 10)};
    });
    TfrmMDIChild* child = Window->Windows().Open(std::move(picture), "/pictures/ramp.bmp");
    const std::pair<TRegionKind, TRect> marks[] = {{rkWhite, {54, 10, 58, 14}}, {rkBlack, {1, 10, 5, 14}}};
    for (const auto& [kind, rect] : marks) {
      auto mark = std::make_unique<TRefRegion>();
      mark->Kind = kind;
      mark->Rect = rect;
      child->Document().Regions.Add(std::move(mark));
    }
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
  Window->Controls().UpdateControls();
  EXPECT_TRUE(Window->ToolBar().tbRepeat->isEnabled());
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
