/*
 * Holds both ends of one D-Bus call. The receiving end exports its scriptable slot, checks who
 * calls, accepts a single message number and passes the tool mode on as a queued signal. The
 * sending end makes the matching call and turns each way it can fail into a text for the user.
 */
#include "platform/MessageEndpoint.h"

#include <unistd.h>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

TMessageEndpoint::TMessageEndpoint(QObject* parent) : QObject(parent) {}

TMessageEndpoint::~TMessageEndpoint() {
  if (!IsRegistered) return;
  Bus.unregisterService(kTintoraService);
  Bus.unregisterObject(kTintoraObjectPath);
}

bool TMessageEndpoint::Register(QDBusConnection bus) {
  if (IsRegistered || !bus.isConnected()) return false;
  if (!bus.registerObject(kTintoraObjectPath, this, QDBusConnection::ExportScriptableSlots)) return false;
  // The object is exported before the name is claimed, so whoever sees the name also finds the
  // object. When the name is taken, the export is undone and Register may be tried again.
  if (!bus.registerService(kTintoraService)) {
    bus.unregisterObject(kTintoraObjectPath);
    return false;
  }
  Bus = bus;
  IsRegistered = true;
  return true;
}

bool TMessageEndpoint::CallerIsThisUser() const {
  // The session bus normally admits only its own user; a bus configured to
  // let others in must still not let them drive this user's program.
  if (!calledFromDBus()) return true;
  QDBusConnectionInterface* daemon = connection().interface();
  if (!daemon) return false;
  // The bus daemon, not the caller, names the user behind the sender's connection; a failed query
  // counts as a refusal.
  const QDBusReply<uint> uid = daemon->serviceUid(message().service());
  return uid.isValid() && uid.value() == uint(::getuid());
}

bool TMessageEndpoint::PostMessage(uint message, int /*wParam*/, int lParam) {
  if (!CallerIsThisUser()) {
    // The error reply takes the place of the return value for a remote caller.
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Tintora takes messages only from its own user"));
    return false;
  }
  if (message != kMessageSetToolMode) return false;
  // Keeps 0 to 255: 0x0103 gives 3, and -1 gives 255.
  const int toolMode = lParam & 0xFF;
  // With this as the context object, the queued call is dropped if the endpoint is destroyed
  // first.
  QMetaObject::invokeMethod(
      this, [this, toolMode] { emit ToolModeRequested(toolMode); }, Qt::QueuedConnection);
  return true;
}

TPostResult PostTintoraMessage(uint32_t message, int32_t wParam, int32_t lParam, QDBusConnection bus,
                               int timeoutMs) {
  if (!bus.isConnected())
    return {false, "no session bus can be reached (DBUS_SESSION_BUS_ADDRESS), so no Tintora is running"};
  QDBusMessage call = QDBusMessage::createMethodCall(kTintoraService, kTintoraObjectPath, kTintoraInterface,
                                                     QStringLiteral("PostMessage"));
  call << uint(message) << int(wParam) << int(lParam);
  // BlockWithGui keeps events flowing, so a caller that also offers the
  // endpoint in the same thread still gets its answer.
  const QDBusReply<bool> reply = bus.call(call, QDBus::BlockWithGui, timeoutMs);
  // An invalid reply covers a timeout as well as errors; a valid false further down means the
  // message number was refused.
  if (!reply.isValid()) {
    const QDBusError error = reply.error();
    if (error.type() == QDBusError::ServiceUnknown) return {false, "no Tintora is running"};
    return {false, "Tintora did not take the message: " + error.message().toStdString()};
  }
  if (!reply.value())
    return {false,
            "Tintora takes only message " + std::to_string(kMessageSetToolMode) + " from other programs"};
  return {true, {}};
}
