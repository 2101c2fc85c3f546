// The enabling of the controls, the bottom panel's arrangement for each
// image operation, SetTool and message 1176.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "collections/ColParam.h"
#include "collections/IntEdit.h"
#include "collections/PalettePanel.h"
#include "collections/RealEdit.h"
#include "core/ConfigNotifier.h"
#include "document/Clipboard.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/StatusPanels.h"
#include "shell/ToolSelection.h"
#include "shell/UpdateControls.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

// Helpers for driving the window without a user. Update runs the enabling at once, so a test that
// changes a document directly need not wait for a scheduled update.
class TControlsTest : public TMainWindowTest {
 protected:
  void Update() { Window->Controls().UpdateControls(); }
  // Setting the index from code does not emit activated, which Qt keeps for a choice by the user,
  // so the signal is sent by hand.
  void ChooseOperation(int operation) {
    Window->Bottom().cmbImageOperation->setCurrentIndex(operation);
    emit Window->Bottom().cmbImageOperation->activated(operation);
  }
  // Asks whether the widget would be visible if the bottom panel were, so the answer does not
  // depend on the window being on the screen.
  bool Shown(QWidget* widget) { return widget->isVisibleTo(&Window->Bottom()); }
  // Every layout of the panel computed anew.
  void SettlePanel() {
    // Posted layout requests are delivered first. Then the inner layout is computed before the
    // outer one, which needs its new size; invalidate drops the cached sizes, without which
    // activate could find nothing to do.
    QApplication::processEvents();
    TBottomPanel& bottom = Window->Bottom();
    for (QLayout* layout : {bottom.OperationArea->layout(), bottom.layout()}) {
      layout->invalidate();
      layout->activate();
    }
  }
  // Puts the region straight into the document, which takes ownership of it, without going through
  // a tool or the mouse. Callers run Update before they look at the controls.
  void AddRegion(TfrmMDIChild* child, TRegionKind kind) {
    auto mark = std::make_unique<TRefRegion>();
    mark->Rect = {1, 1, 5, 5};
    mark->Kind = kind;
    child->Document().Regions.Add(std::move(mark));
  }
};

// Here the updates come from the program's own scheduling, not from the Update helper, so the
// event loop has to run between a change and the check of its effect.
TEST_F(TControlsTest, TheEnablingFollowsWhatChangesItOncePerPass) {
  TMainToolBar& bar = Window->ToolBar();
  TControlsUpdater& controls = Window->Controls();
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar.tbSaveAs->isEnabled());
  TfrmMDIChild* child = OpenPicture("/pictures/a.bmp", 80, 60);
  EXPECT_TRUE(bar.tbSaveAs->isEnabled());
  EXPECT_FALSE(bar.tbDeleteAreas->isEnabled());

  // An area dragged with the tool: Delete all areas follows it.
  bar.tbInternalArea->trigger();
  QWidget* view = child->viewport();
  // The drag is given in picture coordinates and mapped to the view, so the mouse positions fit
  // whatever zoom the window opened with.
  const TRect band = child->MapRectToView({10, 10, 30, 30});
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(band.Left, band.Top));
  // Built by hand so that it carries the held left button. As in any Qt move event, the button
  // that caused it is none and the pressed one stands in the set of buttons.
  QMouseEvent move(QEvent::MouseMove, QPointF(band.Right, band.Bottom),
                   QPointF(view->mapToGlobal(QPoint(band.Right, band.Bottom))), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(band.Right, band.Bottom));
  ASSERT_EQ(child->Document().Areas.Count(), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(bar.tbDeleteAreas->isEnabled());
  bar.tbDeleteAreas->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar.tbDeleteAreas->isEnabled());

  // Events that change nothing cost no update; many changes in one pass
  // make one.
  const int before = controls.Updates();
  // Neither a Shift key press nor a repaint request changes what the commands depend on, so 400
  // such events must leave the counter where it was.
  for (int i = 0; i < 200; ++i) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &key);
    QEvent paint(QEvent::UpdateRequest);
    QApplication::sendEvent(view, &paint);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(controls.Updates(), before);
  // Ten requests before the event loop runs are merged into one update, hence before + 1 and not
  // before + 10.
  for (int i = 0; i < 10; ++i) controls.Schedule();
  QCoreApplication::processEvents();
  EXPECT_EQ(controls.Updates(), before + 1);

  // The last window closed: no document commands.
  Config().PromptToSave = 0;
  // Closing the windows alone has to schedule the update that disables the commands.
  ASSERT_TRUE(Window->Windows().CloseAll());
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar.tbSaveAs->isEnabled());
}

// Writing to the record does not reach the controls by itself; the notice does. The values differ
// from one another, so a control showing the wrong field would be noticed.
TEST_F(TControlsTest, TheWindowsShowTheRecordAfterItsNotice) {
  TBottomPanel& bottom = Window->Bottom();
  Config().Gamma = 2.5f;
  Config().CreateNewWindow = 0;
  Config().FilterPasses = 4;
  Config().ImageOperation = 5;
  // One notice after all fields are written, so the listeners see the complete new record.
  ConfigNotifier().Changed();
  EXPECT_EQ(bottom.edtGamma->Edit()->text(), "2.50");
  EXPECT_FALSE(Window->ToolBar().cmbCreateNewImage->isChecked());
  EXPECT_EQ(bottom.edtFilterPasses->Value(), 4);
  EXPECT_EQ(bottom.cmbImageOperation->currentIndex(), 5);
  EXPECT_TRUE(Shown(bottom.FilterPanel)) << "a changed operation arranges the panel";
  // The Photo button of the parameters window: the gamma goes back to 1.00.
  Window->Parameters().PhotoButton()->click();
  EXPECT_EQ(bottom.edtGamma->Edit()->text(), "1.00");
  // The button works in the other direction too: the record follows, not just the edit box.
  EXPECT_FLOAT_EQ(Config().Gamma, 1.0f);
}

// Walks through no picture, one picture, two pictures and a running recording, and checks after
// each step which commands are open.
TEST_F(TControlsTest, DocumentCommandsFollowTheActiveWindow) {
  TMainToolBar& bar = Window->ToolBar();
  TMainMenu& menu = Window->Menu();
  Update();
  for (QAction* command : {bar.tbSaveAs, bar.tbStart, bar.tbZoomIn, bar.tbCutFragment, bar.tbNextWindow,
                           bar.tbRepeat, menu.mnCopyImage, menu.mmnImage->menuAction()})
    EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
  EXPECT_TRUE(menu.mnShowPlayer->isEnabled());
  EXPECT_TRUE(menu.mnShowMaker->isEnabled());
  EXPECT_FALSE(Window->Bottom().btWhite->isEnabled());

  TfrmMDIChild* child = OpenPicture();
  Update();
  for (QAction* command : {bar.tbSaveAs, bar.tbStart, bar.tbZoomIn, bar.tbCutFragment, menu.mnCopyImage,
                           menu.mmnImage->menuAction(), menu.mmnWindows->menuAction()})
    EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
  // One picture is not enough for these three: they need a second window, an area and a colour
  // region, which the next step supplies.
  EXPECT_FALSE(bar.tbNextWindow->isEnabled());
  EXPECT_FALSE(bar.tbDeleteAreas->isEnabled());
  EXPECT_FALSE(Window->Bottom().btFromImage->isEnabled());
  // Playing or making an example needs a program without pictures.
  EXPECT_FALSE(menu.mnShowPlayer->isEnabled());
  EXPECT_FALSE(menu.mnShowMaker->isEnabled());
  EXPECT_TRUE(menu.mnTranslateExample->isEnabled());

  // The region and the area belong to the first picture, so that window is activated again after
  // the second one has opened. With the second in front, its own empty lists would decide.
  AddRegion(child, rkColor);
  auto area = std::make_unique<TRefRegion>();
  area->Kind = rkInternal;
  child->Document().Areas.Add(std::move(area));
  OpenPicture("/pictures/second.bmp");
  Window->Windows().Activate(child);
  Update();
  EXPECT_TRUE(bar.tbNextWindow->isEnabled());
  EXPECT_TRUE(bar.tbDeleteAreas->isEnabled());
  EXPECT_TRUE(Window->Bottom().btFromImage->isEnabled());

  // Recording an example keeps Save As away.
  Window->Controls().ExampleRecording = [] { return true; };
  // The callback is consulted during the update, so a changed answer takes effect with the next
  // one.
  Update();
  EXPECT_FALSE(bar.tbSaveAs->isEnabled());
  EXPECT_FALSE(menu.mnSaveAs->isEnabled());
}

// One reference leaves Auto available, black and white together switch it off.
TEST_F(TControlsTest, AutoOnlyForAnUncorrectedPictureWithoutBothReferences) {
  TfrmMDIChild* child = OpenPicture();
  Update();
  EXPECT_TRUE(Window->Bottom().chbAuto->isEnabled());
  AddRegion(child, rkBlack);
  Update();
  EXPECT_TRUE(Window->Bottom().chbAuto->isEnabled());
  AddRegion(child, rkWhite);
  Update();
  EXPECT_FALSE(Window->Bottom().chbAuto->isEnabled());
  // The references are removed first, so that the Corrected flag is the one remaining reason for
  // Auto to be off.
  child->Document().Regions.Clear();
  child->Image().Corrected = true;
  Update();
  EXPECT_FALSE(Window->Bottom().chbAuto->isEnabled());
}

// Repeat depends on the selected operation and the current tool together. The saved filter is an
// empty list: having been saved is what counts, not its contents. Operation 5 is the one that
// shows the filter panel.
TEST_F(TControlsTest, RepeatNeedsASavedCopyOfTheSelectedOperation) {
  QAction* repeat = Window->ToolBar().tbRepeat;
  OpenPicture();
  Window->SavedParameters().SetFilter(TBoxList{});
  ChooseOperation(5);
  Update();
  EXPECT_TRUE(repeat->isEnabled());
  Window->Tools().SetTool(tmCutFragment);
  Update();
  EXPECT_FALSE(repeat->isEnabled()) << "the fragment tool makes Start cut";
  ChooseOperation(0);
  Update();
  EXPECT_FALSE(repeat->isEnabled()) << "no saved copy of Correct image";
}

TEST_F(TControlsTest, PasteFollowsTheClipboardAndCollectionEditingTheEntries) {
  const auto picture = MakeFlatPicture(4, 3, {1, 2, 3});
  ASSERT_EQ(CopyToClipboard(*picture), ceNone);
  // Lets any clipboard notice that is still waiting arrive before the controls are updated.
  QApplication::processEvents();
  Update();
  EXPECT_TRUE(Window->Menu().mnPasteImage->isEnabled());
  EXPECT_TRUE(Window->Bottom().mnPasteImage->isEnabled());

  TPalettePanel& palette = *Window->Bottom().Palette;
  Update();
  // The test does not assume what the starting collection holds, so it compares with IsEmpty first
  // and then clears the list for a definite case.
  EXPECT_EQ(Window->Bottom().mnEditCollection->isEnabled(), !palette.IsEmpty());
  palette.List().Clear();
  Update();
  EXPECT_FALSE(Window->Bottom().mnEditCollection->isEnabled());
  EXPECT_FALSE(Window->Bottom().mnDeleteCollection->isEnabled());
}

// One row of expectations: the operation's index and which groups of the bottom panel it shows.
// References stands for the reference buttons and the Auto box together, FromReference for
// grbImage.
struct TArrangement {
  int Operation;
  bool References, FromReference, Parameters, Layer, Filter;
};

TEST_F(TControlsTest, EachOperationArrangesThePanel) {
  const TArrangement table[] = {
      {0, true, true, true, false, false},   {1, true, true, true, true, false},
      {2, false, false, false, true, false}, {3, false, false, false, true, false},
      {4, false, false, false, true, false}, {5, false, false, false, false, true},
  };
  TBottomPanel& bottom = Window->Bottom();
  // Operation 0 shows the reference buttons, so their left edge can be measured here. The later
  // rows that hide them are compared with this position.
  ChooseOperation(0);
  SettlePanel();
  // Mapped to the bottom panel, because x() alone counts from the widget's own parent and the
  // groups need not share one.
  const int referenceLeft = bottom.ReferencePanel->mapTo(&bottom, QPoint()).x();
  for (const TArrangement& row : table) {
    SCOPED_TRACE(row.Operation);
    ChooseOperation(row.Operation);
    SettlePanel();
    EXPECT_EQ(Config().ImageOperation, row.Operation);
    EXPECT_EQ(Shown(bottom.ReferencePanel), row.References);
    EXPECT_EQ(Shown(bottom.chbAuto), row.References);
    EXPECT_EQ(Shown(bottom.grbImage), row.FromReference);
    EXPECT_EQ(Shown(bottom.ParameterPanel), row.Parameters);
    EXPECT_EQ(Shown(bottom.grbLayer), row.Layer);
    EXPECT_EQ(Shown(bottom.FilterPanel), row.Filter);
    // The operations from 1 on work with colour regions, so choosing one also presses the region
    // button and selects its tool; operation 0 leaves no tool.
    EXPECT_EQ(bottom.btSelectRegions->isChecked(), row.Operation >= 1);
    EXPECT_EQ(Window->Tools().Mode(), row.Operation >= 1 ? tmColorRegion : tmNone);
    EXPECT_EQ(bottom.cmbImageOperation->toolTip(), bottom.cmbImageOperation->itemText(row.Operation));
    // The first group shown stands where the reference buttons begin.
    QWidget* first = row.References ? bottom.ReferencePanel
                     : row.Layer    ? bottom.grbLayer
                                    : bottom.FilterPanel;
    EXPECT_EQ(first->mapTo(&bottom, QPoint()).x(), referenceLeft);
    // Operation 1 is the row with both the image group and the layer group, so the order from left
    // to right is checked here: image, layer, parameters. QRect::right() is the last column
    // inside, so a greater x means no overlap.
    if (row.Operation == 1) {
      EXPECT_GT(bottom.grbLayer->x(), bottom.grbImage->geometry().right());
      EXPECT_GT(bottom.ParameterPanel->x(), bottom.grbLayer->geometry().right());
    }
  }
}

// Loading a collection with more or fewer colours keeps the strip's width.
TEST_F(TControlsTest, ThePaletteStripKeepsItsWidthWhateverTheCollection) {
  TPalettePanel& palette = *Window->Bottom().Palette;
  Window->resize(2400, 700);  // room for more swatches than a plenty
  SettlePanel();
  const int width = palette.width();
  // More colours than the others, very few, none and a middling number, all against the width
  // measured with the starting collection.
  for (const int count : {40, 2, 0, 17}) {
    palette.List().Clear();
    for (int i = 0; i < count; ++i)
      palette.List().Add(std::make_unique<TPaletteColor>(NewCollectionEntry(uint8_t(i), 0, 0, "")));
    // The list was changed directly, so the strip is told to start its view afresh before it is
    // measured.
    palette.ResetView();
    SettlePanel();
    EXPECT_EQ(palette.width(), width) << count << " colours";
  }
}

// The tool bar and the reference buttons share one current tool but are separate groups, so
// pressing in one has to release the other. They differ on a second click: a tool-bar tool goes
// up, a reference button stays down.
TEST_F(TControlsTest, SetToolReleasesTheOtherGroupOfTools) {
  OpenPicture();
  TMainToolBar& bar = Window->ToolBar();
  TBottomPanel& bottom = Window->Bottom();
  bar.tbZoomIn->trigger();
  EXPECT_TRUE(bar.tbZoomIn->isChecked());
  EXPECT_EQ(Window->Tools().Mode(), tmZoomIn);
  // The hint of the zoom tool, shown by section and number. The eyedropper below has none and
  // clears the panel.
  EXPECT_EQ(Window->Status().PanelText(1), "Common#2");
  bottom.btWhite->click();
  EXPECT_TRUE(bottom.btWhite->isChecked());
  EXPECT_FALSE(bar.tbZoomIn->isChecked());
  EXPECT_EQ(Window->Tools().Mode(), tmWhite);
  // A second click keeps a reference button down.
  bottom.btWhite->click();
  EXPECT_TRUE(bottom.btWhite->isChecked());
  bar.tbEyedropper->trigger();
  EXPECT_FALSE(bottom.btWhite->isChecked());
  EXPECT_EQ(Window->Status().PanelText(1), "");
  // Releasing a tool-bar tool leaves no tool.
  bar.tbEyedropper->trigger();
  EXPECT_FALSE(bar.tbEyedropper->isChecked());
  EXPECT_EQ(Window->Tools().Mode(), tmNone);
}

// The message is posted, so nothing happens until the event loop runs. Asking for the current mode
// must not act like a second click on the tool, which would release it.
TEST_F(TControlsTest, MessageSetToolModeChangesOnlyADifferentMode) {
  OpenPicture();
  TMainToolBar& bar = Window->ToolBar();
  bar.tbZoomOut->trigger();
  Window->PostSetToolMode(tmZoomOut);
  QApplication::processEvents();
  EXPECT_TRUE(bar.tbZoomOut->isChecked()) << "the same mode changes nothing";
  // Only the low byte counts: 0x307 asks for tmPickColor.
  Window->PostSetToolMode(0x300 | tmPickColor);
  QApplication::processEvents();
  EXPECT_EQ(Window->Tools().Mode(), tmPickColor);
  // The tool picked by the message has no button on the tool bar, and the zoom tool that was down
  // before must be released.
  for (QAction* tool : bar.ToolActions()) EXPECT_FALSE(tool->isChecked());
  EXPECT_EQ(Window->Status().PanelText(1), "Common#5");
  // A value no tool has is taken as it is and means no tool.
  Window->PostSetToolMode(200);
  QApplication::processEvents();
  // 200 fits into the low byte, so it passes unchanged. The mode is compared as a number because
  // no named tool has this value.
  EXPECT_EQ(int(Window->Tools().Mode()), 200);
  EXPECT_EQ(Window->Status().PanelText(1), "");
}

}  // namespace
