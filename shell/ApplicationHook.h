// The main window's application hook: every event the program dispatches
// passes here first. The example player and recorder may claim an event
// (they watch the input); then, once the main window has been created, the
// controls are enabled anew for every event except mouse moves.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class TControlsUpdater;

class TApplicationHook : public QObject {
  Q_OBJECT

 public:
  // Answers true when the event was claimed and goes no further.
  using THook = std::function<bool(QObject* watched, QEvent* event)>;

  TApplicationHook(TControlsUpdater& controls, QObject* parent);
  ~TApplicationHook() override;

  // Installs the hook on the application.
  void Install();
  void Uninstall();
  // Set when the main window's creation has finished.
  void SetCreated(bool created) { created_ = created; }
  bool Created() const { return created_; }
  // The player and the recorder, in that order.
  void AddHook(THook hook) { hooks_.push_back(std::move(hook)); }
  // A document window's OnCommand (message 1185, the recorder's).
  void DocumentCommand(int message);
  std::function<void(int message)> OnDocumentCommand;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TControlsUpdater& controls_;
  std::vector<THook> hooks_;
  bool created_ = false;
  bool installed_ = false;
};
