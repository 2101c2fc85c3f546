// Message 1176 without a session bus: no endpoint and no error. The cases on
// a bus are MessageEndpointBusTest.cpp, each run on a private bus of its own.
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "platform/MessageEndpoint.h"

namespace {

TEST(MessageEndpoint, WithoutABusThereIsNoEndpointAndNoError) {
  TMessageEndpoint endpoint;
  EXPECT_FALSE(endpoint.Register());
  EXPECT_FALSE(endpoint.Registered());
  const TPostResult result = PostTintoraMessage(1176, 0, 5);
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find("no Tintora is running"), std::string::npos) << result.Error;
}

}  // namespace

int main(int argc, char** argv) {
  // No session bus, whatever the machine runs.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-test-bus");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
