/*
 * Tests the palette panel: a strip of colour swatches with buttons that scroll it and buttons that
 * move the selected entry. TPanelFixture fills the panel's list directly and resets the view; the
 * tests then use the methods or the mouse and check the selection, the scroll position, the
 * signals and the modified flag. PressedButton is an index into the whole list, or -1 without a
 * selection, while Position is the index of the first visible entry. The last test grabs the strip
 * as an image and compares single pixels.
 */
#include "collections/PalettePanel.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "collections/PaletteStrip.h"

namespace {

// Gives a different colour for the small indexes used here, so an entry can be recognised after it
// has moved.
COLORREF Shade(int i) { return RGB(uint8_t(10 * i), uint8_t(100 + i), uint8_t(200 - i)); }

// A panel sized like the main window's, with `count` entries loaded (so
// not modified) and the view reset.
struct TPanelFixture {
  explicit TPanelFixture(int count) {
    panel.SetButtonWidth(26);
    panel.SetButtonHeight(25);
    for (int i = 0; i < count; ++i) {
      TPaletteColor entry = NewCollectionEntry(0, 0, 0, "entry " + std::to_string(i));
      entry.Color = entry.SecondColor = int32_t(Shade(i));
      // Adding through List() bypasses AddColor, so the panel neither counts as modified nor
      // selects the entry.
      panel.List().Add(std::make_unique<TPaletteColor>(entry));
    }
    // Needed after the direct additions: the panel has to bring its selection and buttons in line
    // with the new contents.
    panel.ResetView();
    panel.show();
  }
  void ClickStrip(int x) { QTest::mouseClick(panel.Strip(), Qt::LeftButton, {}, QPoint(x, 10)); }
  COLORREF ColorAt(int index) { return panel.List()[index]->Color; }

  TPalettePanel panel;
};

TEST(PalettePanel, DefaultsAndLayout) {
  TPalettePanel panel;
  EXPECT_EQ(panel.Buttons(), 5);
  EXPECT_EQ(panel.ButtonWidth(), 32);
  EXPECT_EQ(panel.ButtonHeight(), 32);
  EXPECT_EQ(panel.Position(), 0);
  EXPECT_TRUE(panel.MoveVisible());
  EXPECT_FALSE(panel.Modified());
  EXPECT_EQ(panel.ScrollLeftButton()->geometry(), QRect(0, 0, 16, 32));
  // Five cells of 32 pixels and a frame pixel on either side make 162. With the two 16-pixel
  // scroll buttons that is 194, and the move buttons add another 32.
  EXPECT_EQ(panel.Strip()->geometry(), QRect(16, 0, 162, 32));
  EXPECT_EQ(panel.ScrollRightButton()->geometry(), QRect(178, 0, 16, 32));
  EXPECT_EQ(panel.MoveRightButton()->geometry(), QRect(210, 0, 16, 32));
  EXPECT_EQ(panel.size(), QSize(226, 32));
  panel.SetMoveVisible(false);
  EXPECT_EQ(panel.size(), QSize(194, 32));
}

TEST(PalettePanel, PropertiesClamp) {
  TPalettePanel panel;
  // A width of 8 is raised to the minimum of 10, and the number of buttons cannot fall below 1.
  panel.SetButtonWidth(8);
  EXPECT_EQ(panel.ButtonWidth(), 10);
  panel.SetButtonHeight(10);
  EXPECT_EQ(panel.ButtonHeight(), 10);
  panel.SetButtons(0);
  EXPECT_EQ(panel.Buttons(), 1);
  panel.SetScrollHint("scroll");
  panel.SetMoveHint("move");
  EXPECT_EQ(panel.ScrollHint(), "scroll");
  EXPECT_EQ(panel.ScrollRightButton()->toolTip(), "scroll");
  EXPECT_EQ(panel.MoveHint(), "move");
  EXPECT_EQ(panel.MoveRightButton()->toolTip(), "move");
}

TEST(PalettePanel, EmptyCollection) {
  TPanelFixture f(0);
  EXPECT_EQ(f.panel.PressedButton(), -1);
  EXPECT_TRUE(f.panel.IsEmpty());
  for (QToolButton* button : {f.panel.ScrollLeftButton(), f.panel.ScrollRightButton(),
                              f.panel.MoveLeftButton(), f.panel.MoveRightButton()})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  TPaletteColor entry;
  EXPECT_FALSE(f.panel.GetCurrentColor(entry));

  QSignalSpy clicks(&f.panel, &TPalettePanel::OnColorClick);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  // A click is reported even when there is nothing to select.
  f.ClickStrip(5);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(changes.count(), 0);
  // Index 3 does not exist, so the selection stays at -1, yet the assignment still signals a
  // change.
  f.panel.SetPressedButton(3);
  EXPECT_EQ(f.panel.PressedButton(), -1);
  EXPECT_EQ(changes.count(), 1);

  // Without a selection these three calls must do nothing and leave the panel unmodified.
  f.panel.DeleteCurrent();
  f.panel.MoveCurrent(1);
  f.panel.ReplaceCurrent(entry);
  EXPECT_FALSE(f.panel.Modified());
}

TEST(PalettePanel, FewEntriesDoNotScroll) {
  TPanelFixture f(3);
  // Three entries fit into five cells, so the furthest position is 0 and the request for 2 is cut
  // to that.
  f.panel.SetPosition(2);
  EXPECT_EQ(f.panel.Position(), 0);
  EXPECT_FALSE(f.panel.ScrollRightButton()->isEnabled());
  EXPECT_FALSE(f.panel.MoveLeftButton()->isEnabled());
  EXPECT_TRUE(f.panel.MoveRightButton()->isEnabled());
}

TEST(PalettePanel, AddingToAFullStripScrollsTheNewEntryToTheEnd) {
  TPanelFixture f(5);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  f.panel.AddColor(NewCollectionEntry(1, 2, 3, "new"));
  EXPECT_EQ(f.panel.List().Count(), 6);
  EXPECT_EQ(f.panel.PressedButton(), 5);
  // Six entries in five cells put the last scroll position at 6 - 5 = 1.
  EXPECT_EQ(f.panel.Position(), 1);
  EXPECT_TRUE(f.panel.ScrollLeftButton()->isEnabled());
  EXPECT_FALSE(f.panel.ScrollRightButton()->isEnabled());
  EXPECT_TRUE(f.panel.Modified());
  EXPECT_EQ(changes.count(), 1);
  TPaletteColor current;
  ASSERT_TRUE(f.panel.GetCurrentColor(current));
  EXPECT_EQ(current.Comment, "new");
}

TEST(PalettePanel, DeletingTheLastAndTheOnlyEntry) {
  TPanelFixture f(7);
  f.panel.SetPressedButton(6);
  f.panel.SetPosition(2);
  // Six entries remain: the selection drops from 6 to the new last index 5, and the position from
  // 2 to 6 - 5 = 1.
  f.panel.DeleteCurrent();
  EXPECT_EQ(f.panel.PressedButton(), 5);
  EXPECT_EQ(f.panel.Position(), 1);
  EXPECT_TRUE(f.panel.Modified());
  // The selection stays on its index, which now holds the next entry.
  const COLORREF next = f.ColorAt(3);
  f.panel.SetPressedButton(2);
  f.panel.DeleteCurrent();
  EXPECT_EQ(f.panel.PressedButton(), 2);
  EXPECT_EQ(f.ColorAt(2), next);

  TPanelFixture only(1);
  only.panel.DeleteCurrent();
  EXPECT_EQ(only.panel.PressedButton(), -1);
  EXPECT_TRUE(only.panel.IsEmpty());
}

TEST(PalettePanel, MovingAtEitherEndChangesNothing) {
  TPanelFixture f(4);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  f.panel.MoveCurrent(-1);
  f.panel.SetPressedButton(3);
  f.panel.MoveCurrent(+1);
  f.panel.MoveCurrent(+10);
  EXPECT_FALSE(f.panel.Modified());
  EXPECT_EQ(f.panel.PressedButton(), 3);
  // The one change comes from SetPressedButton(3); moves that cannot go anywhere signal nothing.
  EXPECT_EQ(changes.count(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.ColorAt(i), Shade(i));
}

TEST(PalettePanel, MovingPastTheVisibleEntriesScrollsByOne) {
  TPanelFixture f(7);
  // Index 4 is the last visible entry at position 0. The move swaps it with index 5, and position
  // 1 then shows entries 1 to 5, so the moved entry stays in view.
  f.panel.SetPressedButton(4);
  QTest::mouseClick(f.panel.MoveRightButton(), Qt::LeftButton);
  EXPECT_EQ(f.panel.PressedButton(), 5);
  EXPECT_EQ(f.panel.Position(), 1);
  EXPECT_EQ(f.ColorAt(5), Shade(4));
  EXPECT_EQ(f.ColorAt(4), Shade(5));
  EXPECT_TRUE(f.panel.Modified());
  f.panel.SetPressedButton(1);
  // The entry moves to index 0, left of the first visible one, so the strip scrolls back to 0.
  f.panel.MoveCurrent(-1);
  EXPECT_EQ(f.panel.Position(), 0);
  // A large step stops at the end.
  f.panel.MoveCurrent(100);
  EXPECT_EQ(f.panel.PressedButton(), 6);
  // Seven entries in five cells end at position 7 - 5 = 2.
  EXPECT_EQ(f.panel.Position(), 2);
}

TEST(PalettePanel, ClicksSelectTheSwatchUnderTheMouse) {
  TPanelFixture f(8);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  QSignalSpy clicks(&f.panel, &TPalettePanel::OnColorClick);
  // x = 57 lies in cell 2, which starts at 2 * 26 + 1 = 53. At position 0 that is entry 2; after
  // scrolling by one, the same point is entry 3.
  f.ClickStrip(2 * 26 + 5);
  EXPECT_EQ(f.panel.PressedButton(), 2);
  QTest::mouseClick(f.panel.ScrollRightButton(), Qt::LeftButton);
  EXPECT_EQ(f.panel.Position(), 1);
  f.ClickStrip(2 * 26 + 5);
  EXPECT_EQ(f.panel.PressedButton(), 3);
  // The selected swatch again: a click, no change.
  f.ClickStrip(2 * 26 + 5);
  // The two clicks that changed the selection count here; scrolling does not touch the selection.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(clicks.count(), 3);
  // The right button selects nothing.
  QTest::mouseClick(f.panel.Strip(), Qt::RightButton, {}, QPoint(5, 10));
  EXPECT_EQ(f.panel.PressedButton(), 3);
  EXPECT_EQ(clicks.count(), 3);
}

TEST(PalettePanel, ClickBeyondTheLastEntryKeepsTheSelection) {
  TPanelFixture f(3);
  f.panel.SetPressedButton(1);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  QSignalSpy clicks(&f.panel, &TPalettePanel::OnColorClick);
  // x = 109 falls in cell 4, but the last entry is 2. The click is reported and the selection
  // stays.
  f.ClickStrip(4 * 26 + 5);
  EXPECT_EQ(f.panel.PressedButton(), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(PalettePanel, DoubleClickSelectsOnceAndReportsTheDoubleClick) {
  TPanelFixture f(3);
  QSignalSpy clicks(&f.panel, &TPalettePanel::OnColorClick);
  QSignalSpy doubles(&f.panel, &TPalettePanel::OnDblClick);
  // The window system sends a press before the double click.
  QTest::mouseClick(f.panel.Strip(), Qt::LeftButton, {}, QPoint(26 + 5, 10));
  QTest::mouseDClick(f.panel.Strip(), Qt::LeftButton, {}, QPoint(26 + 5, 10));
  EXPECT_EQ(f.panel.PressedButton(), 1);
  EXPECT_EQ(doubles.count(), 1);
  // The double click has its own signal and does not count as a second click.
  EXPECT_EQ(clicks.count(), 1);
}

TEST(PalettePanel, ReplaceCurrentOverwritesAndReports) {
  TPanelFixture f(2);
  f.panel.SetPressedButton(1);
  QSignalSpy changes(&f.panel, &TPalettePanel::OnColorChanged);
  TPaletteColor replacement = NewCollectionEntry(9, 8, 7, "replaced");
  // A Kind other than zero shows that the whole entry is replaced, not just its colour and
  // comment.
  replacement.Kind = 4;
  f.panel.ReplaceCurrent(replacement);
  EXPECT_EQ(*f.panel.List()[1], replacement);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(f.panel.Modified());
}

TEST(PalettePanel, RightClickAsksTheOwnerForItsMenu) {
  TPanelFixture f(1);
  QSignalSpy popups(&f.panel, &TPalettePanel::OnPopup);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.panel.mapToGlobal(QPoint(5, 5)));
  // The event goes straight to the strip, which must pass it on through the panel's signal.
  QApplication::sendEvent(f.panel.Strip(), &event);
  ASSERT_EQ(popups.count(), 1);
  // The signal carries the global position. The strip starts to the right of the scroll button, so
  // its local point (5, 5) is not the panel's, and mapping it from the panel would give the wrong
  // place.
  EXPECT_EQ(popups.at(0).at(0).toPoint(), f.panel.mapToGlobal(QPoint(5, 5)));
}

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(PalettePanel, PaintsSwatchesFramesAndTheCheckeredSelection) {
  TPanelFixture f(3);
  QPalette palette;
  // The four roles get distinct colours, so a pixel tells which role painted it.
  palette.setColor(QPalette::Dark, QColor(90, 91, 92));
  palette.setColor(QPalette::Light, QColor(230, 231, 232));
  palette.setColor(QPalette::Button, QColor(180, 181, 182));
  palette.setColor(QPalette::Window, QColor(150, 151, 152));
  f.panel.setPalette(palette);
  f.panel.SetPressedButton(1);
  const QImage strip = f.panel.Strip()->grab().toImage();
  const QColor shadow = palette.color(QPalette::Dark);
  auto at = [&](int x, int y) { return strip.pixelColor(x, y); };

  // The strip's sunken frame.
  EXPECT_EQ(at(5, 0), shadow);
  EXPECT_EQ(at(0, 5), shadow);
  EXPECT_EQ(at(5, 24), QColor(Qt::white));
  // Cell 0 (left 1): raised frame, swatch inset by 4.
  EXPECT_EQ(at(5, 1), QColor(Qt::white));
  // Cell 0 covers x = 1 to 26, so this is the dark right edge of its raised frame.
  EXPECT_EQ(at(26, 5), shadow);
  EXPECT_EQ(at(10, 10), ColorOf(Shade(0)));
  // Cell 1 (left 27), selected: sunken frame, checkered fill, swatch moved
  // by one pixel to the right and down.
  EXPECT_EQ(at(30, 1), shadow);
  // Neighbouring pixels alternate between the two colours: here an even x + y is Light and an odd
  // one is Button.
  EXPECT_EQ(at(29, 3), palette.color(QPalette::Light));
  EXPECT_EQ(at(30, 3), palette.color(QPalette::Button));
  // An unselected swatch in this cell would start at x = 27 + 4 = 31 and y = 1 + 4 = 5. Moved by
  // one pixel it starts at (32, 6), so (32, 5) still shows the fill.
  EXPECT_EQ(at(27 + 5, 5), palette.color(QPalette::Button));
  EXPECT_EQ(at(27 + 5, 6), ColorOf(Shade(1)));
  // Cell 3 holds no entry: neither frame nor fill.
  EXPECT_EQ(at(3 * 26 + 5, 1), palette.color(QPalette::Window));
  EXPECT_EQ(at(3 * 26 + 10, 10), palette.color(QPalette::Window));
}

}  // namespace
