// The main window as the correction engine's host: its message boxes, the
// background dialog, the busy state with the progress dialog box, the
// cursor and the document windows.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/TextSource.h"
#include "engine/OperationHost.h"
#include "shell/BusyHost.h"

class TDocumentWindows;
class TMessageBoxes;
class TOverrideCursor;
class TfrmMDIChild;

class TEngineHost final : public TBusyHost<TOperationHost> {
 public:
  TEngineHost(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
              TDocumentWindows& windows, QWidget& mainWindow);
  ~TEngineHost() override;

  void ShowError(TCommonText text) override;
  void ShowInformation(TCommonText text) override;
  void ShowWarning(TCommonText text) override;
  bool AskWarningYesNo(TCommonText text) override;
  TBackgroundChoice AskBackground(TConfigRecord& config) override;

  void SetBusy(bool busy) override;
  void BeginBusy(TCommonText caption, bool cancellable) override;

  void ShowStartingCursor() override;
  void RestoreCursor() override;

  TDocument* OpenInNewWindow(std::unique_ptr<TDIBImage> picture) override;
  std::string NextUntitledName() override;
  void DocumentChanged(TDocument& document) override;
  void DocumentReplaced(TDocument& document) override;
  void GammaReset() override;
  void CorrectionReported(TDocument& result, const TCorrectionReport& report) override;
  void HistoryMoved(TDocument& document) override;

  // The report of a run, for the window that shows its result.
  std::function<void(TfrmMDIChild& window, const TCorrectionReport& report)> OnReport;

 private:
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TDocumentWindows& windows_;
  QPointer<QWidget> mainWindow_;
  std::vector<std::unique_ptr<TOverrideCursor>> cursors_;
};
