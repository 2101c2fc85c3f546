/*
 * Renders the tool bar icons to images and counts their solid pixels, which tells a drawing from
 * an empty or fully filled square. One test covers the program's own drawings at two sizes, the
 * other the fallback to them when the desktop theme has no such icon.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

#include "shell/ToolIcons.h"

namespace {

// Opaque pixels in a rendering: a broken SVG renders nothing.
int CoveredPixels(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 128;
  return covered;
}

TEST(ToolIcons, OwnDrawingsRenderAtToolBarSizes) {
  for (const TToolIcon id : AllToolIcons()) {
    const QIcon own = OwnToolIcon(id);
    for (const int size : {16, 24}) {
      // At size 16 the count must be from 26 to 255, since 256 / 10 gives 25.
      const int covered = CoveredPixels(own, size);
      // Drawn, and not a filled square.
      EXPECT_GT(covered, size * size / 10) << ToolIconResource(id).toStdString() << " at " << size;
      EXPECT_LT(covered, size * size) << ToolIconResource(id).toStdString() << " at " << size;
    }
    EXPECT_FALSE(ToolIcon(id).isNull());
  }
  EXPECT_GT(CoveredPixels(ProgramIcon(), 64), 64 * 64 / 2);
}

TEST(ToolIcons, ThemeIconsFallBackToOurs) {
  const QString theme = QIcon::themeName();
  // No theme has this name, so the lookup finds nothing there. The setting is global to the
  // process and is put back after the loop.
  QIcon::setThemeName("tintora-test-no-such-theme");
  for (const TToolIcon id : AllToolIcons())
    EXPECT_GT(CoveredPixels(ToolIcon(id), 24), 0) << ToolIconThemeName(id).toStdString();
  QIcon::setThemeName(theme);
  EXPECT_EQ(ToolIconThemeName(TToolIcon::OpenImage), "document-open");
  EXPECT_TRUE(ToolIconThemeName(TToolIcon::ReferenceWhite).isEmpty());
}

}  // namespace
