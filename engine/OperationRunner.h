// Where every picture operation starts: Start and Repeat of the tool bar,
// the dispatcher of the image operation list, and the Image menu's rotation,
// grayscale and resampling. The main window owns one runner with the saved
// parameters for the program's lifetime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/Document.h"
#include "core/SettingsRecords.h"
#include "engine/CorrectionReport.h"
#include "engine/OperationHost.h"
#include "engine/SavedParameters.h"

class TOperationScope;
struct TOperationTarget;
struct TRememberedLimits;

class TOperationRunner {
 public:
  TOperationRunner(TConfigRecord& config, TOperationHost& host, TSavedParameters& saved)
      : config_(config), host_(host), saved_(saved) {}

  // Start ("tbStartClick", after the gamma list panel was hidden): Repeat
  // mode off, then the fragment cut when the tool mode is tmCutFragment,
  // else the image operation of the settings. A null document does nothing.
  bool Start(TDocument* document, bool cutFragmentTool);
  // Repeat: Repeat mode on, then the image operation of the settings with the
  // saved parameters of its last run (as Start when there are none yet).
  bool Repeat(TDocument* document);
  // Operations 0..6 (TImageOperation); any other value fails. The result goes
  // to a new document window or replaces the document's picture in place.
  // Every operation is busy from its start to its end; one that fails on
  // an exception ends with an error box (Common #57 for memory).
  bool RunOperation(TDocument* document, int operation);
  bool RepeatMode() const { return repeatMode_; }

  // Menu "Rotate (CW)": mode 0 90 degrees, 1 180, 2 270.
  bool RotateDocument(TDocument* document, int mode);
  // "Cut fragment" with Start: the document's Selection into a new picture.
  bool CutFragment(TDocument* document);
  // The image size dialog's Start: resampling to width x height pixels.
  bool ResizeDocument(TDocument* document, int32_t width, int32_t height);

  // Undo and Redo of the document's history; false when there is nothing
  // to undo or redo or an operation runs on the document.
  bool Undo(TDocument* document);
  bool Redo(TDocument* document);
  // What Undo or Redo of an operation names it by.
  static TUndoKind UndoKindOf(int operation);

  // The report of the last "Correct image" or "Correct layer".
  const std::optional<TCorrectionReport>& LastReport() const { return lastReport_; }

  // Repeat is enabled for the operation.
  bool CanRepeat(int operation) const { return saved_.Has(operation); }
  const TSavedParameters& Saved() const { return saved_; }

 private:
  // A core routine that makes a picture from the document's: prOk,
  // prNoMemory or prCancelled.
  using TPictureRoutine = std::function<int(std::unique_ptr<TDIBImage>& made, const TProgressFunc& progress)>;

  // Runs one operation within its scope: any exception ends it with an
  // error box and false.
  bool RunGuarded(const std::function<bool(TOperationScope&)>& body);
  bool Dispatch(TDocument& document, int operation, TOperationTarget& target, TRememberedLimits& limits);
  // The routine's picture, made under the progress dialog; null when it
  // failed (out of memory: error box) or was cancelled.
  std::unique_ptr<TDIBImage> MakePicture(TCommonText caption, TOperationScope& scope,
                                         const TPictureRoutine& routine);
  // Rotation and resampling: the made picture keeps the Corrected flag and
  // takes the document picture's place.
  bool TransformDocument(TDocument& document, TCommonText caption, TUndoKind kind,
                         const TPictureRoutine& routine);
  // Puts a picture made by rotation, cutting or resampling in its place;
  // in place the picture it replaces becomes the undo step `kind`.
  void PlaceNewPicture(TDocument& document, std::unique_ptr<TDIBImage> picture, TUndoKind kind);
  // A result in a new window keeps the document's picture to compare with.
  static void KeepSource(TDocument* result, const TDocument& source);
  void Report(TDocument& result, const TDIBImage& picture, std::vector<TReportRow> rows, int operation);

  TConfigRecord& config_;
  TOperationHost& host_;
  TSavedParameters& saved_;
  bool repeatMode_ = false;
  std::optional<TCorrectionReport> lastReport_;
};
