/*
 * Drives the gamma list panel with real mouse events inside a small copy of its surroundings.
 * TGammaWindow builds the window, the gamma edit and the panel; the tests then click items and
 * buttons and read the result from the panel's list or from the edit's text. The panel holds its
 * values as texts, and a chosen one passes through the edit, which applies its own limits.
 */
#include "collections/GammaPanel.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "collections/RealEdit.h"

namespace {

using TTexts = std::vector<std::string>;

// The part of the main window the panel works with: the gamma group with
// the gamma edit on the bottom panel.
struct TGammaWindow {
  // The panel is created before the window is shown, so it has to hide itself to start hidden. The
  // bottom panel and the group box belong to their Qt parents and go with the window.
  TGammaWindow() {
    window.resize(500, 400);
    bottomPanel = new QWidget(&window);
    bottomPanel->setGeometry(0, 300, 500, 100);
    grbGamma = new QGroupBox("Gamma", bottomPanel);
    grbGamma->setGeometry(120, 10, 120, 60);
    edtGamma = new TRealEdit(grbGamma);
    edtGamma->SetMin(0.01L);
    edtGamma->SetMax(9.99L);
    edtGamma->setGeometry(10, 25, 80, edtGamma->height());
    panel = new TGammaPanel(&window, texts, *edtGamma);
    window.show();
  }
  QListWidget* List() const { return panel->List(); }
  void ClickItem(int row) {
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates. The panel must be shown first.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(List()->item(row)).center());
  }

  // Declared before window, so it is destroyed after the window and its child widgets.
  TFakeTexts texts;
  QWidget window;
  QWidget* bottomPanel;
  QGroupBox* grbGamma;
  TRealEdit* edtGamma;
  TGammaPanel* panel;
};

TEST(GammaPanel, StartsHiddenWithTheDesignedValues) {
  TGammaWindow w;
  EXPECT_TRUE(w.panel->isHidden());
  EXPECT_EQ(w.panel->Items(), (TTexts{"1.40", "1.70", "2.20"}));
  EXPECT_EQ(w.List()->currentRow(), 0);
  EXPECT_EQ(w.panel->findChild<QLabel*>("lbGammas")->text(), "Bottom Toolbar #28");
  EXPECT_EQ(w.List()->toolTip(), "Bottom Toolbar #27");
  EXPECT_EQ(w.panel->AddButton()->text(), "Bottom Toolbar #29");
  EXPECT_EQ(w.panel->DeleteButton()->toolTip(), "Bottom Toolbar #32");
}

TEST(GammaPanel, TogglePlacesThePanelOnTheBottomPanelOverTheGammaGroup) {
  TGammaWindow w;
  w.panel->Toggle(*w.grbGamma, *w.bottomPanel);
  ASSERT_FALSE(w.panel->isHidden());
  // The panel's lower edge meets the top of the bottom panel at y = 300, and its left edge meets
  // the group's contents, which start at or after x = 120.
  const QPoint expected(120 + w.grbGamma->contentsRect().left(), 300 - w.panel->height());
  EXPECT_EQ(w.panel->pos(), expected);
  w.panel->Toggle(*w.grbGamma, *w.bottomPanel);
  EXPECT_TRUE(w.panel->isHidden());
  w.panel->Toggle(*w.grbGamma, *w.bottomPanel);
  EXPECT_FALSE(w.panel->isHidden());
  EXPECT_EQ(w.panel->pos(), expected);
}

TEST(GammaPanel, ClickGivesTheValueAndDoubleClickAlsoCloses) {
  TGammaWindow w;
  w.panel->show();
  QSignalSpy chosen(w.panel, &TGammaPanel::OnGammaChosen);
  w.ClickItem(1);
  EXPECT_EQ(w.edtGamma->Edit()->text(), "1.70");
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_FALSE(w.panel->isHidden());
  // The window system sends a press before the double click.
  w.ClickItem(2);
  QTest::mouseDClick(w.List()->viewport(), Qt::LeftButton, {},
                     w.List()->visualItemRect(w.List()->item(2)).center());
  EXPECT_EQ(w.edtGamma->Edit()->text(), "2.20");
  EXPECT_TRUE(w.panel->isHidden());
}

TEST(GammaPanel, ValuesOutsideTheRangeAreClampedByTheEditAndTextsIgnored) {
  TGammaWindow w;
  w.panel->SetItems({"12.00", "abc"});
  w.panel->show();
  EXPECT_EQ(w.panel->Items(), (TTexts{"12.00", "abc"}));
  w.ClickItem(0);
  EXPECT_EQ(w.edtGamma->Edit()->text(), "9.99");
  // Moves the edit away from 9.99, so that the click on "abc" can be seen to leave the value
  // alone.
  w.edtGamma->SetValue(1.0L);
  w.ClickItem(1);
  EXPECT_EQ(w.edtGamma->Edit()->text(), "1.00");
}

TEST(GammaPanel, AddKeepsTheListSortedAndAllowsTwins) {
  TGammaWindow w;
  w.edtGamma->SetValue(1.4L);
  QTest::mouseClick(w.panel->AddButton(), Qt::LeftButton);
  w.edtGamma->SetValue(2.0L);
  w.panel->AddCurrentGamma();
  w.edtGamma->SetValue(0.5L);
  w.panel->AddCurrentGamma();
  // The list starts with 1.40, 1.70 and 2.20. The second 1.40 is kept and the others are sorted
  // in, whether added by the button or by the method.
  EXPECT_EQ(w.panel->Items(), (TTexts{"0.50", "1.40", "1.40", "1.70", "2.00", "2.20"}));
}

TEST(GammaPanel, DeleteSelectsTheFirstItem) {
  TGammaWindow w;
  w.List()->setCurrentRow(2);
  QTest::mouseClick(w.panel->DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(w.panel->Items(), (TTexts{"1.40", "1.70"}));
  // After row 2 is deleted the selection jumps to row 0, not to the neighbour.
  EXPECT_EQ(w.List()->currentRow(), 0);

  w.panel->SetItems({"1.00"});
  // No row is chosen here, so SetItems itself must leave one selected. The second deletion then
  // finds no selection and does nothing.
  w.panel->DeleteSelected();
  EXPECT_EQ(w.List()->count(), 0);
  EXPECT_EQ(w.List()->currentRow(), -1);
  w.panel->DeleteSelected();
  EXPECT_EQ(w.List()->count(), 0);
}

TEST(GammaPanel, CloseButtonHides) {
  TGammaWindow w;
  w.panel->show();
  QTest::mouseClick(w.panel->CloseButton(), Qt::LeftButton);
  EXPECT_TRUE(w.panel->isHidden());
}

}  // namespace
