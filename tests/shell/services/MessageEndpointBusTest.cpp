// Message 1176 over D-Bus. Every case runs under dbus-run-session, on a
// private session bus of its own (the suite's CMake list says so).
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include "platform/MessageEndpoint.h"

namespace {

class EndpointOnBus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
        << "no session bus: the suite runs under dbus-run-session";
  }
  // Another program's connection to the same bus.
  QDBusConnection OtherProgram() {
    // A connection under a name of its own is a separate peer on the bus, unlike sessionBus(),
    // which the whole process shares. Later calls with the same name return the same connection.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
  }
};

TEST_F(EndpointOnBus, ToolModeArrivesOnTheGuiThreadAfterTheAnswer) {
  TMessageEndpoint endpoint;
  ASSERT_TRUE(endpoint.Register());
  QThread* receivedOn = nullptr;
  // With a direct connection the lambda runs on the thread that emits the signal, so receivedOn
  // names that thread. A queued one would report the endpoint's thread whatever happened.
  QObject::connect(
      &endpoint, &TMessageEndpoint::ToolModeRequested, &endpoint,
      [&receivedOn] { receivedOn = QThread::currentThread(); }, Qt::DirectConnection);
  QSignalSpy requested(&endpoint, &TMessageEndpoint::ToolModeRequested);

  const TPostResult result = PostTintoraMessage(1176, 0, 0x1207, OtherProgram());
  EXPECT_TRUE(result.Ok) << result.Error;
  // The signal may already have come while the post waited for its answer. wait() looks only for a
  // new one and would then time out, so the count is checked first.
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
  // Lets a request that was queued by mistake arrive before the count is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(requested.count(), 0);
}

TEST_F(EndpointOnBus, ASecondTintoraOffersNoEndpoint) {
  TMessageEndpoint first;
  ASSERT_TRUE(first.Register());
  TMessageEndpoint second;
  // Registering over the other connection makes this a rival program; the first endpoint already
  // holds the place.
  EXPECT_FALSE(second.Register(OtherProgram()));
  EXPECT_FALSE(second.Registered());
}

TEST_F(EndpointOnBus, TintoraCliPostSetsTheToolMode) {
  TMessageEndpoint endpoint;
  ASSERT_TRUE(endpoint.Register());
  QSignalSpy requested(&endpoint, &TMessageEndpoint::ToolModeRequested);
  QProcess cli;
  cli.setProcessChannelMode(QProcess::MergedChannels);
  // Waiting on a spy keeps this thread's event loop running. QProcess::waitForFinished would block
  // it, and the command would never get its answer.
  QSignalSpy finished(&cli, &QProcess::finished);
  // The endpoint answers from this thread's event loop while the command waits.
  cli.start(TINTORA_CLI, {"post", "1176", "7"});
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAll().toStdString();
  ASSERT_TRUE(requested.count() == 1 || requested.wait(5000));
  EXPECT_EQ(requested.at(0).at(0).toInt(), 7);
}

// No endpoint is registered in this case, so the post has nobody to reach and must return an
// error.
TEST_F(EndpointOnBus, NoTintoraRunning) {
  const TPostResult result = PostTintoraMessage(1176, 0, 1, OtherProgram());
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "no Tintora is running");
}

}  // namespace

// The suite has its own main because signals, timers and D-Bus calls need an application object
// before the first test runs.
int main(int argc, char** argv) {
  // A platform already chosen by the caller is kept; the command started above inherits the value.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
