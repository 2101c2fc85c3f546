// The shell's widget tests run on the offscreen platform, also when the test
// list is read at build time without the test's environment, and without a
// session bus: a main window made here must not offer its message endpoint
// on the bus of whoever runs the tests.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-test-bus");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
