// Message 1176 from other programs: a D-Bus method on the session bus that
// the running Tintora offers, and the call that other programs (tintora-cli
// post) make. Without a session bus there is no endpoint and no error.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <cstdint>
#include <string>

inline constexpr char kTintoraService[] = "org.tintora.Tintora";
inline constexpr char kTintoraObjectPath[] = "/MainWindow";
inline constexpr char kTintoraInterface[] = "org.tintora.Tintora.MainWindow";
// The only message other programs may send: set the tool mode (long
// parameter's low byte).
inline constexpr uint32_t kMessageSetToolMode = 1176;

class TMessageEndpoint : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tintora.Tintora.MainWindow")

 public:
  explicit TMessageEndpoint(QObject* parent = nullptr);
  ~TMessageEndpoint() override;

  // Offers the endpoint on `bus`; false, quietly, when there is no bus or
  // another Tintora already offers it.
  bool Register(QDBusConnection bus = QDBusConnection::sessionBus());
  bool Registered() const { return IsRegistered; }

 public slots:
  // D-Bus PostMessage(u message, i wParam, i lParam) -> b: true when the
  // message is one that other programs may send. Posted: the signal follows
  // on the GUI thread after the caller has its answer.
  Q_SCRIPTABLE bool PostMessage(uint message, int wParam, int lParam);

 signals:
  // Message 1176: the requested tool mode (the long parameter's low byte).
  void ToolModeRequested(int toolMode);

 private:
  bool CallerIsThisUser() const;

  QDBusConnection Bus{QString()};
  bool IsRegistered = false;
};

struct TPostResult {
  bool Ok = false;
  std::string Error;  // why the message did not arrive
};

// Sends the message to the running Tintora on `bus` and waits for its answer.
TPostResult PostTintoraMessage(uint32_t message, int32_t wParam, int32_t lParam,
                               QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 5000);
