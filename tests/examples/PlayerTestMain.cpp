// The player's tests run on an offscreen screen of 1280 x 800 pixels, large
// enough for the whole main window, so that no point of a control is
// clamped to the screen's edge.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TINTORA_PLAYER_SCREEN);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
