// The document windows of the main window's multiple-document area: the
// new-document-window operation with its cascade slots, untitled names and
// document numbers, the active window, and the Window menu's commands.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/DIBImage.h"
#include "core/Document.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "document/ToolMode.h"

class QMdiArea;
class TfrmMDIChild;

class TDocumentWindows : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCascadeSlots = 8;
  static constexpr int kCascadeStep = 22;
  static constexpr int kUntitledNumbers = 100;

  TDocumentWindows(QMdiArea& area, const TToolMode& toolMode, TConfigRecord& config,
                   const TTextSource& texts);

  QMdiArea& Area() const { return area_; }
  // The active document window, or nullptr.
  TfrmMDIChild* Active() const;
  // The open document windows in the order they were made.
  std::vector<TfrmMDIChild*> Windows() const;
  int Count() const;
  TfrmMDIChild* FindByDocument(const TDocument& document) const;

  // A new document window for the picture in the next cascade slot, with the
  // next document number. WindowCreated fires before it is returned.
  TfrmMDIChild* Open(std::unique_ptr<TDIBImage> picture, const std::string& name);
  // The same under the next untitled name.
  TfrmMDIChild* OpenUntitled(std::unique_ptr<TDIBImage> picture);
  // Common #0 with the untitled counter, which goes on (0 after 99).
  std::string NextUntitledName();
  // Slots, untitled names and document numbers start again at 0 (start-up).
  void ResetCounters();

  int CascadeIndex() const { return cascadeIndex_; }
  int UntitledCounter() const { return untitledCounter_; }

  // Window menu and tool bar.
  void Tile();
  void Cascade();
  // Asks each active window to close until none is left or one stays; true
  // when all are closed.
  bool CloseAll();
  // Closes every window without the question whether to save (examples).
  void CloseAllWithoutQuestion();
  void BringNextToFront();
  void Activate(TfrmMDIChild* window);

 signals:
  // A new window exists (its signals are to be connected now).
  void WindowCreated(TfrmMDIChild* window);

 private:
  // When every window has been closed since the counters were last reset,
  // they start again (the names of windows still open are never repeated).
  void ResetWhenEmpty();

  QMdiArea& area_;
  const TToolMode& toolMode_;
  TConfigRecord& config_;
  const TTextSource& texts_;
  int cascadeIndex_ = 0;
  int untitledCounter_ = 0;
  int documentCounter_ = 0;
  bool countersFresh_ = true;
};
