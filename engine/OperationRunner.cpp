/*
 * Runs picture operations on a document and puts their results in place. RunOperation takes the
 * history lock, then in a guarded scope measures the regions, copies the picture for undo,
 * dispatches by number and either opens the result in a new window or records an in-place step.
 * Start and Repeat set repeatMode_ first; Dispatch passes it to the operation, which may then
 * reuse the saved parameters.
 */
#include "engine/OperationRunner.h"

#include <new>

#include "core/PictureCopy.h"
#include "engine/Operations.h"

bool TOperationRunner::Start(TDocument* document, bool cutFragmentTool) {
  repeatMode_ = false;
  if (cutFragmentTool) return CutFragment(document);
  return RunOperation(document, config_.ImageOperation);
}

bool TOperationRunner::Repeat(TDocument* document) {
  repeatMode_ = true;
  return RunOperation(document, config_.ImageOperation);
}

bool TOperationRunner::Dispatch(TDocument& document, int operation, TOperationTarget& target,
                                TRememberedLimits& limits) {
  TEngineContext context{config_, host_, saved_, repeatMode_};
  switch (operation) {
    case opCorrectImage:
      return CorrectImage(context, document, target, limits);
    case opCorrectLayer:
      return CorrectLayer(context, document, target);
    case opReplaceLayerColor:
    case opFillLayer:
    case opTransferLayer:
      return LayerColourOperation(context, document, target, operation);
    case opFilter:
      return FilterOperation(context, document, target);
    case opConvertToGray:
      return ConvertToGrayOperation(context, document, target);
    default:
      return false;
  }
}

bool TOperationRunner::RunGuarded(const std::function<bool(TOperationScope&)>& body) {
  TOperationScope scope(host_);
  try {
    return body(scope);
  } catch (const std::bad_alloc&) {
    // The cursor goes back before the message box appears, here and in the handler below.
    scope.RestoreCursor();
    host_.ShowError(ctOutOfMemory);
  } catch (...) {
    // A thread that cannot start, say: the operation ends here, as far as it
    // got, and the program goes on.
    scope.RestoreCursor();
    host_.ShowError(ctOperationFailed);
  }
  return false;
}

TUndoKind TOperationRunner::UndoKindOf(int operation) {
  switch (operation) {
    case opCorrectLayer:
      return TUndoKind::CorrectLayer;
    case opReplaceLayerColor:
      return TUndoKind::ReplaceLayerColor;
    case opFillLayer:
      return TUndoKind::FillLayer;
    case opTransferLayer:
      return TUndoKind::TransferLayer;
    case opFilter:
      return TUndoKind::Filter;
    case opConvertToGray:
      return TUndoKind::ConvertToGray;
    // Operation 0 ends here. So would an unknown number, but Dispatch fails those before
    // RunOperation records a step.
    default:
      return TUndoKind::CorrectImage;
  }
}

void TOperationRunner::KeepSource(TDocument* result, const TDocument& source) {
  // A null result means that no window could be made. The source is copied because its document
  // goes on owning the original.
  if (result && result->History.Keeps())
    result->History.SetSource(CopyPicture(*source.Image), source.FileName);
}

void TOperationRunner::Report(TDocument& result, const TDIBImage& picture, std::vector<TReportRow> rows,
                              int operation) {
  // Any operation but 0 reads the layer's parameters, so RunOperation calls this just for
  // operations 0 and 1.
  const TCorrectionParams* params = operation == opCorrectImage ? saved_.Image() : saved_.Layer();
  if (!params) return;
  MeasureAfter(picture, params->Targets, rows);
  lastReport_ = TCorrectionReport{result.FileName, std::move(rows)};
  host_.CorrectionReported(result, *lastReport_);
}

bool TOperationRunner::RunOperation(TDocument* document, int operation) {
  if (!document || !document->Image) return false;
  // Declared outside the guarded body, so the lock still holds while RunGuarded shows an error
  // box.
  THistoryLock lock(document->History);
  const bool reported = operation == opCorrectImage || operation == opCorrectLayer;
  return RunGuarded([&](TOperationScope& scope) {
    TDIBImage& picture = *document->Image;
    std::vector<TReportRow> rows;
    if (reported) {
      // Measured before Dispatch, since an in-place run overwrites these pixels.
      rows = ReportRegions(picture, document->Regions);
      MeasureBefore(picture, rows);
    }
    // In place the history keeps the picture from before; without the
    // memory for it the history no longer leads back and is given up.
    std::unique_ptr<TDIBImage> before;
    if (!config_.CreateNewWindow && document->History.Keeps()) {
      before = document->History.CopyForStep(picture);
      if (!before) document->History.Clear();
    }
    // Dispatch may change these; they reach the picture only after a successful in-place run.
    TRememberedLimits limits{picture.WhiteLimit, picture.BlackLimit};
    // A new target picture goes with the scope when the operation fails.
    TOperationTarget target;
    const bool done = Dispatch(*document, operation, target, limits);
    if (done && reported) {
      // The saved parameters keep the gamma that was used.
      config_.Gamma = 1.0f;
      host_.GammaReset();
    }
    scope.RestoreCursor();
    if (!done) return false;
    // Operations 0 and 1 set the flag; a filter run keeps it on a corrected picture and leaves it
    // false on an uncorrected one. This comes before the move below, while target still owns a new
    // picture.
    target.Picture->Corrected = picture.Corrected || reported;
    if (target.IsNew()) {
      // The new picture keeps its creation limits, 255 white and 0 black.
      TDocument* made = OpenResultInNewWindow(host_, *document, std::move(target.NewPicture));
      KeepSource(made, *document);
      if (made && made->Image && reported) Report(*made, *made->Image, std::move(rows), operation);
    } else {
      picture.WhiteLimit = limits.White;
      picture.BlackLimit = limits.Black;
      // The step takes Saved as it was before the run, so the flag is cleared only afterwards.
      document->History.Record(UndoKindOf(operation), std::move(before), document->Saved, document->FileName,
                               false);
      document->Saved = false;
      if (reported) Report(*document, picture, std::move(rows), operation);
      host_.DocumentChanged(*document);
    }
    return true;
  });
}

bool TOperationRunner::Undo(TDocument* document) {
  // The host is told only when the history reports that it moved.
  if (!document || !document->History.Undo(*document)) return false;
  host_.HistoryMoved(*document);
  return true;
}

bool TOperationRunner::Redo(TDocument* document) {
  if (!document || !document->History.Redo(*document)) return false;
  host_.HistoryMoved(*document);
  return true;
}
