// Message 1176 over D-Bus. The tests that need a bus run in a child of this
// program under dbus-run-session, on a private session bus of their own.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>

#include "platform/MessageEndpoint.h"

namespace {

constexpr char kOnBusVariable[] = "TINTORA_ENDPOINT_TEST_ON_BUS";

bool OnPrivateBus() { return qEnvironmentVariableIsSet(kOnBusVariable); }

TEST(MessageEndpoint, WithoutABusThereIsNoEndpointAndNoError) {
  if (OnPrivateBus()) GTEST_SKIP() << "this case needs the missing bus of the parent";
  TMessageEndpoint endpoint;
  EXPECT_FALSE(endpoint.Register());
  EXPECT_FALSE(endpoint.Registered());
  const TPostResult result = PostTintoraMessage(1176, 0, 5);
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find("no Tintora is running"), std::string::npos) << result.Error;
}

TEST(MessageEndpoint, OnASessionBus) {
  if (OnPrivateBus()) GTEST_SKIP() << "already on the private bus";
  const QString runner = QStandardPaths::findExecutable("dbus-run-session");
  if (runner.isEmpty()) GTEST_SKIP() << "dbus-run-session is not installed";
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kOnBusVariable, "1");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(runner, {"--", QCoreApplication::applicationFilePath(), "--gtest_filter=EndpointOnBus.*"});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 5 tests")) << output.toStdString();
}

class EndpointOnBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPrivateBus()) GTEST_SKIP() << "runs under dbus-run-session only";
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  }
  // Another program's connection to the same bus.
  QDBusConnection OtherProgram() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
  }
};

TEST_F(EndpointOnBus, ToolModeArrivesOnTheGuiThreadAfterTheAnswer) {
  TMessageEndpoint endpoint;
  ASSERT_TRUE(endpoint.Register());
  QThread* receivedOn = nullptr;
  QObject::connect(
      &endpoint, &TMessageEndpoint::ToolModeRequested, &endpoint,
      [&receivedOn] { receivedOn = QThread::currentThread(); }, Qt::DirectConnection);
  QSignalSpy requested(&endpoint, &TMessageEndpoint::ToolModeRequested);

  const TPostResult result = PostTintoraMessage(1176, 0, 0x1207, OtherProgram());
  EXPECT_TRUE(result.Ok) << result.Error;
  ASSERT_TRUE(requested.count() == 1 || requested.wait(5000));
  EXPECT_EQ(requested.count(), 1);
  EXPECT_EQ(requested.at(0).at(0).toInt(), 7);  // the long parameter's low byte
  EXPECT_EQ(receivedOn, QCoreApplication::instance()->thread());
}

TEST_F(EndpointOnBus, OtherMessagesAreRefused) {
  TMessageEndpoint endpoint;
  ASSERT_TRUE(endpoint.Register());
  QSignalSpy requested(&endpoint, &TMessageEndpoint::ToolModeRequested);
  for (const uint32_t message : {1178u, 1180u, 1187u, 0u}) {
    const TPostResult result = PostTintoraMessage(message, 0, 3, OtherProgram());
    EXPECT_FALSE(result.Ok) << message;
    EXPECT_NE(result.Error.find("only message 1176"), std::string::npos) << result.Error;
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(requested.count(), 0);
}

TEST_F(EndpointOnBus, ASecondTintoraOffersNoEndpoint) {
  TMessageEndpoint first;
  ASSERT_TRUE(first.Register());
  TMessageEndpoint second;
  EXPECT_FALSE(second.Register(OtherProgram()));
  EXPECT_FALSE(second.Registered());
}

TEST_F(EndpointOnBus, TintoraCliPostSetsTheToolMode) {
  TMessageEndpoint endpoint;
  ASSERT_TRUE(endpoint.Register());
  QSignalSpy requested(&endpoint, &TMessageEndpoint::ToolModeRequested);
  QProcess cli;
  cli.setProcessChannelMode(QProcess::MergedChannels);
  QSignalSpy finished(&cli, &QProcess::finished);
  // The endpoint answers from this thread's event loop while the command waits.
  cli.start(TINTORA_CLI, {"post", "1176", "7"});
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAll().toStdString();
  ASSERT_TRUE(requested.count() == 1 || requested.wait(5000));
  EXPECT_EQ(requested.at(0).at(0).toInt(), 7);
}

TEST_F(EndpointOnBus, NoTintoraRunning) {
  const TPostResult result = PostTintoraMessage(1176, 0, 1, OtherProgram());
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "no Tintora is running");
}

}  // namespace

int main(int argc, char** argv) {
  // The parent must see no session bus, whatever the machine runs; the child
  // gets its private one from dbus-run-session.
  if (!OnPrivateBus()) qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tintora-test-bus");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
