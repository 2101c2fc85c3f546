// The main window's application hook: every event the program dispatches
// passes here first, and the example player and recorder may claim it (they
// watch the input). The enabling of the controls follows the signals that
// change it instead (TControlsUpdater::Schedule).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class TApplicationHook : public QObject {
  Q_OBJECT

 public:
  // Answers true when the event was claimed and goes no further.
  using THook = std::function<bool(QObject* watched, QEvent* event)>;

  explicit TApplicationHook(QObject* parent);
  ~TApplicationHook() override;

  // Installs the hook on the application.
  void Install();
  void Uninstall();
  // The player and the recorder, in that order.
  void AddHook(THook hook) { hooks_.push_back(std::move(hook)); }
  // A document window's OnCommand (message 1185, the recorder's).
  void DocumentCommand(int message);
  std::function<void(int message)> OnDocumentCommand;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<THook> hooks_;
  bool installed_ = false;
};
