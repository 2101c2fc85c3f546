// Rotation, fragment cutting and resampling: each makes a new picture that
// opens in a new window or replaces the document's picture.
#include "core/PictureRect.h"
#include "core/PixelRoutines.h"
#include "engine/EngineContext.h"
#include "engine/OperationRunner.h"
#include "imaging/ImagingLimits.h"

// Hands a finished picture over and takes ownership of it: either a new window opens with it and
// the document keeps its own picture, or it goes into the document and the old one becomes the
// undo step.
void TOperationRunner::PlaceNewPicture(TDocument& document, std::unique_ptr<TDIBImage> picture,
                                       TUndoKind kind) {
  if (config_.CreateNewWindow) {
    picture->WhiteLimit = document.Image->WhiteLimit;
    picture->BlackLimit = document.Image->BlackLimit;
    KeepSource(OpenResultInNewWindow(host_, document, std::move(picture)), document);
    return;
  }
  // In place the new picture keeps its creation limits; the one it replaces
  // is the undo step.
  const bool saved = document.Saved;
  // Name and saved state are read before ReplaceImage is given a new untitled name, so that the
  // undo step holds the old ones.
  const std::string name = document.FileName;
  // The old picture is moved, not copied; document.Image is null until ReplaceImage has run.
  std::unique_ptr<TDIBImage> before = std::move(document.Image);
  document.ReplaceImage(std::move(picture), host_.NextUntitledName());
  document.History.Record(kind, std::move(before), saved, name, true);
  host_.DocumentReplaced(document);
}

// Runs a routine that builds a picture while the host shows progress. A null result means there is
// nothing to place, through cancelling or failure; only lack of memory shows an error.
std::unique_ptr<TDIBImage> TOperationRunner::MakePicture(TCommonText caption, TOperationScope& scope,
                                                         const TPictureRoutine& routine) {
  std::unique_ptr<TDIBImage> made;
  int result;
  {
    // The document's picture is only read: the routine may always be cancelled.
    TBusyScope busy(host_, caption, true);
    result = routine(made, [this](float fraction) { return host_.ProgressStep(fraction); });
  }
  // The busy scope has ended by now, and the cursor is restored before an error box can appear.
  scope.RestoreCursor();
  if (result == prNoMemory) host_.ShowError(ctOutOfMemory);
  return result == prOk ? std::move(made) : nullptr;
}

bool TOperationRunner::TransformDocument(TDocument& document, TCommonText caption, TUndoKind kind,
                                         const TPictureRoutine& routine) {
  // Held over the whole run, including the undo step that PlaceNewPicture records.
  THistoryLock lock(document.History);
  return RunGuarded([&](TOperationScope& scope) {
    std::unique_ptr<TDIBImage> made = MakePicture(caption, scope, routine);
    if (!made) return false;
    // Must come before PlaceNewPicture, which in place moves the old picture out of the document.
    made->Corrected = document.Image->Corrected;
    PlaceNewPicture(document, std::move(made), kind);
    return true;
  });
}

bool TOperationRunner::RotateDocument(TDocument* document, int mode) {
  // The range check guards the index into kTurns, where mode 1 is Rotate180.
  if (!document || !document->Image || mode < 0 || mode > 2) return false;
  static constexpr TUndoKind kTurns[] = {TUndoKind::Rotate90, TUndoKind::Rotate180, TUndoKind::Rotate270};
  return TransformDocument(*document, ctRotate, kTurns[mode],
                           [&](std::unique_ptr<TDIBImage>& made, const TProgressFunc& progress) {
                             return Rotate(*document->Image, made, mode, progress);
                           });
}

bool TOperationRunner::ResizeDocument(TDocument* document, int32_t width, int32_t height) {
  // Sides below 1 are refused before the casts to uint64_t, which would turn -1 into a huge
  // number.
  if (!document || !document->Image || width < 1 || height < 1) return false;
  // No file could hold a longer side, and a picture beyond the limit is not
  // made: refused before anything is resampled.
  if (!imaging::PictureSizeAllowed(uint64_t(width), uint64_t(height))) {
    host_.ShowError(ctOutOfMemory);
    return false;
  }
  return TransformDocument(*document, ctResize, TUndoKind::Resize,
                           [&](std::unique_ptr<TDIBImage>& made, const TProgressFunc& progress) {
                             return Resize(*document->Image, width, height, made, progress);
                           });
}

bool TOperationRunner::CutFragment(TDocument* document) {
  if (!document || !document->Image) return false;
  THistoryLock lock(document->History);
  return RunGuarded([&](TOperationScope& scope) {
    // This reference must not be used after PlaceNewPicture, which may move the picture out of the
    // document.
    const TDIBImage& picture = *document->Image;
    const TRect fragment = PictureRect(picture, document->Selection);
    if (fragment.IsEmpty()) {
      scope.RestoreCursor();
      host_.ShowWarning(ctNoFragment);
      return false;
    }
    std::unique_ptr<TDIBImage> cut = MakePicture(
        ctCutFragment, scope, [&](std::unique_ptr<TDIBImage>& made, const TProgressFunc& progress) {
          return CopyFragment(picture, fragment, made, progress);
        });
    if (!cut) return false;
    // Cleared only once the cut has succeeded, so a cancelled one keeps the selection.
    document->Selection = {};
    cut->Corrected = false;
    // With a new window this document stays open without its selection, so the host is told here;
    // in place, PlaceNewPicture reports the replacement.
    if (config_.CreateNewWindow) host_.DocumentChanged(*document);
    PlaceNewPicture(*document, std::move(cut), TUndoKind::CutFragment);
    return true;
  });
}
