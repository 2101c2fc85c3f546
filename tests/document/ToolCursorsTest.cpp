/*
 * Checks how a tool mode number leads to a cursor and to a hint text. Modes without a tool must
 * give the plain arrow, and the tools a 32 x 32 drawing with a fixed hot spot. Hints are compared
 * with a table indexed by mode. Both functions take any byte, so values beyond the tools are tried
 * as well.
 */
#include "document/ToolCursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

TEST(ToolCursors, NoToolAndUnknownModesShowTheArrow) {
  for (const int mode : {0, 12, 200, 255})
    EXPECT_EQ(ToolCursor(uint8_t(mode)).shape(), Qt::ArrowCursor) << mode;
}

TEST(ToolCursors, EveryToolHasItsDrawingWithTheHotSpotOnIt) {
  const struct {
    uint8_t mode;
    QPoint hotSpot;
    bool onInk;  // crosses leave their centre open so that the pixel shows
  } cases[] = {
      {tmZoomIn, {12, 12}, false},    {tmZoomOut, {12, 12}, false},      {tmWhite, {15, 15}, false},
      {tmBlack, {15, 15}, false},     {tmGray, {15, 15}, false},         {tmColorRegion, {15, 15}, false},
      {tmPickColor, {15, 15}, false}, {tmInternalArea, {15, 15}, false}, {tmExternalArea, {15, 15}, false},
      {tmCutFragment, {3, 3}, true},  {tmEyedropper, {2, 29}, true}};
  for (const auto& c : cases) {
    const QCursor cursor = ToolCursor(c.mode);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << int(c.mode);
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << int(c.mode);
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The hot spot must be on a drawn pixel for these pointers, so that the tip seen is the point
    // that acts.
    if (c.onInk) {
      EXPECT_GT(qAlpha(image.pixel(c.hotSpot)), 0) << int(c.mode);
    }
    // The cross itself runs through the hot spot's row and column.
    if (c.mode >= tmWhite && c.mode <= tmExternalArea) {
      // Both points lie nine pixels from the hot spot (15, 15), one on its column and one on its
      // row.
      EXPECT_EQ(image.pixel(15, 6), qRgb(0, 0, 0)) << int(c.mode);
      EXPECT_EQ(image.pixel(6, 15), qRgb(0, 0, 0)) << int(c.mode);
    }
  }
}

TEST(ToolCursors, HintsFollowTheToolTable) {
  const std::optional<TCommonText> none, zoomIn = ctHintZoomIn, zoomOut = ctHintZoomOut,
                                         region = ctHintRegion, pick = ctHintPickColor, area = ctHintArea,
                                         cut = ctHintCutFragment;
  // The index is the mode. Entry 11 is empty like 0 and 12, although mode 11 is not among those
  // tested for the arrow.
  const std::optional<TCommonText> expected[] = {none, zoomIn, zoomOut, region, region, region, region,
                                                 pick, area,   area,    cut,    none,   none};
  for (int mode = 0; mode <= 12; ++mode) EXPECT_EQ(ToolHint(uint8_t(mode)), expected[mode]) << mode;
}

}  // namespace
