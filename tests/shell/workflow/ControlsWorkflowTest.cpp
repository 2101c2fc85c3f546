// The controls around a run as the user meets them: Repeat enabled exactly
// when the selected operation has a saved run, a document is active and the
// fragment tool is not chosen; the panel arranged for the operation chosen
// in its drop-down list, the collection beside it staying in its place; and
// the document window painted while a long correction runs under the
// progress box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTimer>
#include <QToolButton>

#include "collections/PalettePanel.h"
#include "shell/BottomPanel.h"
#include "shell/BusyController.h"
#include "shell/DocumentWindows.h"
#include "shell/MainToolBar.h"
#include "shell/ProgressBox.h"
#include "shell/ToolSelection.h"
#include "shell/UpdateControls.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {

class TControlsWorkflowTest : public TWorkflowTest {
 protected:
  bool RepeatEnabled() {
    QCoreApplication::processEvents();  // the enabling that the last steps asked for
    return Window->ToolBar().tbRepeat->isEnabled();
  }
};

TEST_F(TControlsWorkflowTest, RepeatFollowsTheSavedRunTheDocumentAndTheTool) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  EXPECT_FALSE(RepeatEnabled()) << "nothing has run yet";
  // "Correct image" with Auto: the references are searched for.
  Press(Window->ToolBar().tbStart);
  ASSERT_EQ(Window->Windows().Count(), 2);
  EXPECT_TRUE(RepeatEnabled());
  Click(Window->ToolBar().tbCutFragment);
  EXPECT_FALSE(RepeatEnabled()) << "with the fragment tool Start cuts";
  Click(Window->ToolBar().tbCutFragment);
  EXPECT_EQ(Window->Tools().Mode(), tmNone);
  EXPECT_TRUE(RepeatEnabled());
  // Choosing the operation again sets no tool, and no tool button stays down.
  Click(Window->ToolBar().tbCutFragment);
  ChooseOperation(0);
  EXPECT_EQ(Window->Tools().Mode(), tmNone);
  EXPECT_FALSE(Window->ToolBar().tbCutFragment->isChecked());
  EXPECT_TRUE(RepeatEnabled());
  ChooseOperation(5);
  EXPECT_FALSE(RepeatEnabled()) << "no saved run of Filter";
  ChooseOperation(0);
  EXPECT_TRUE(RepeatEnabled());

  // The saved run outlives the documents.
  TScriptedUser discarding;  // the result is not saved
  discarding.SayNo = true;
  bool closed = false;
  discarding.Run([&] { closed = Window->Windows().CloseAll(); });
  ASSERT_TRUE(closed);
  EXPECT_FALSE(RepeatEnabled()) << "no document";
  TfrmMDIChild* second = OpenFile(SecondCastPicture());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(RepeatEnabled());
  Press(Window->ToolBar().tbRepeat);
  EXPECT_EQ(Window->Windows().Count(), 2);
}

TEST_F(TControlsWorkflowTest, TheChosenOperationArrangesThePanel) {
  TBottomPanel& panel = Window->Bottom();
  // The collection stays where the user found it.
  const auto paletteLeft = [&] { return panel.Palette->mapTo(Window.get(), QPoint()).x(); };
  QApplication::processEvents();
  const int left = paletteLeft();
  for (int operation = 1; operation < TBottomPanel::kOperationCount; ++operation) {
    ChooseOperation(operation);
    QApplication::processEvents();
    EXPECT_EQ(paletteLeft(), left) << "operation " << operation;
  }
  ChooseOperation(0);
  QApplication::processEvents();
  // "Correct image": the gamma follows "From reference color" at once.
  EXPECT_TRUE(panel.grbImage->isVisible());
  EXPECT_FALSE(panel.grbLayer->isVisible());
  EXPECT_FALSE(panel.FilterPanel->isVisible());
  const int gap = panel.ParameterPanel->x() - panel.grbImage->geometry().right();
  EXPECT_GT(gap, 0);
  EXPECT_LE(gap, 10);
  ChooseOperation(5);
  QApplication::processEvents();
  const QWidget* hiddenByFilter[] = {panel.btWhite,  panel.btBlack,        panel.btGray,  panel.chbAuto,
                                     panel.grbImage, panel.ParameterPanel, panel.grbLayer};
  for (const QWidget* hidden : hiddenByFilter)
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_TRUE(panel.grbLayerRange->isVisible());
  EXPECT_TRUE(panel.grbLayerPasses->isVisible());
  EXPECT_EQ(Window->Tools().Mode(), tmColorRegion);
}

TEST_F(TControlsWorkflowTest, TheDocumentIsPaintedWhileALongCorrectionRuns) {
  // The photograph at 3000 x 2000 pixels.
  const std::string big = File("coffee-big.bmp");
  ASSERT_TRUE(CliSucceeds({"resize", "3000", "2000", Arg(CastCoffee()), Arg(big)}));
  TfrmMDIChild* photo = OpenFile(big);
  ASSERT_NE(photo, nullptr);
  auto* box = Window->findChild<TProgressBox*>("ProgressBox");
  ASSERT_NE(box, nullptr);

  // Counts the paint events that reach the picture while the box is up.
  struct TPaintCounter : QObject {
    TProgressBox* Box;
    TBusyController* Busy;
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && Busy->Busy() && Box->isVisible()) ++Paints;
      return false;
    }
  } counter;
  counter.Box = box;
  counter.Busy = &Window->Busy();
  photo->viewport()->installEventFilter(&counter);
  // Something uncovers the window now and then, as the box does when it moves.
  QTimer uncover;
  uncover.setInterval(50);
  QObject::connect(&uncover, &QTimer::timeout, [&] {
    if (box->isVisible()) photo->viewport()->update();
  });
  uncover.start();
  Press(Window->ToolBar().tbStart);
  uncover.stop();
  photo->viewport()->removeEventFilter(&counter);
  EXPECT_EQ(Window->Windows().Count(), 2);
  EXPECT_GT(counter.Paints, 0);
}

}  // namespace
