// Rotation, fragment cutting and resampling: each makes a new picture that
// opens in a new window or replaces the document's picture.
#include <new>

#include "core/PictureRect.h"
#include "core/PixelRoutines.h"
#include "engine/EngineContext.h"
#include "engine/OperationRunner.h"

void TOperationRunner::PlaceNewPicture(TDocument& document, std::unique_ptr<TDIBImage> picture) {
  if (config_.CreateNewWindow) {
    picture->WhiteLimit = document.Image->WhiteLimit;
    picture->BlackLimit = document.Image->BlackLimit;
    host_.OpenInNewWindow(std::move(picture));
    return;
  }
  // In place the new picture keeps its creation limits.
  document.ReplaceImage(std::move(picture), host_.NextUntitledName());
  host_.DocumentReplaced(document);
}

bool TOperationRunner::ReportPictureResult(int result) {
  if (result == prNoMemory) host_.ShowError(ctOutOfMemory);
  return result == prOk;
}

namespace {

// Runs a routine that makes a new picture under the progress dialog, with
// the application-starting cursor; prNoMemory also for a failed allocation
// of the routine's own.
template <class Routine>
int MakePicture(TOperationHost& host, TCommonText caption, Routine&& routine) {
  host.ShowStartingCursor();
  int result;
  {
    TBusyScope busy(host, caption, true);
    try {
      result = routine();
    } catch (const std::bad_alloc&) {
      result = prNoMemory;
    }
  }
  host.RestoreCursor();
  return result;
}

}  // namespace

bool TOperationRunner::RotateDocument(TDocument* document, int mode) {
  if (!document || !document->Image || mode < 0 || mode > 2) return false;
  host_.SetBusy(true);
  std::unique_ptr<TDIBImage> rotated;
  TEngineContext context{config_, host_, saved_, repeatMode_};
  const int result = MakePicture(host_, ctRotate,
                                 [&] { return Rotate(*document->Image, rotated, mode, context.Progress()); });
  const bool done = ReportPictureResult(result) && rotated;
  if (done) {
    rotated->Corrected = document->Image->Corrected;
    PlaceNewPicture(*document, std::move(rotated));
  }
  host_.SetBusy(false);
  return done;
}

bool TOperationRunner::CutFragment(TDocument* document) {
  if (!document || !document->Image) return false;
  host_.SetBusy(true);
  const TDIBImage& picture = *document->Image;
  const TRect fragment = PictureRect(picture, document->Selection);
  if (fragment.IsEmpty()) {
    host_.ShowWarning(ctNoFragment);
    host_.SetBusy(false);
    return false;
  }
  std::unique_ptr<TDIBImage> cut;
  TEngineContext context{config_, host_, saved_, repeatMode_};
  const int result = MakePicture(host_, ctCutFragment,
                                 [&] { return CopyFragment(picture, fragment, cut, context.Progress()); });
  const bool done = ReportPictureResult(result) && cut;
  if (done) {
    document->Selection = {};
    cut->Corrected = false;
    if (config_.CreateNewWindow) host_.DocumentChanged(*document);
    PlaceNewPicture(*document, std::move(cut));
  }
  host_.SetBusy(false);
  return done;
}

bool TOperationRunner::ResizeDocument(TDocument* document, int32_t width, int32_t height) {
  if (!document || !document->Image || width < 1 || height < 1) return false;
  host_.SetBusy(true);
  std::unique_ptr<TDIBImage> resized;
  TEngineContext context{config_, host_, saved_, repeatMode_};
  const int result = MakePicture(
      host_, ctResize, [&] { return Resize(*document->Image, width, height, resized, context.Progress()); });
  const bool done = ReportPictureResult(result) && resized;
  if (done) {
    resized->Corrected = document->Image->Corrected;
    PlaceNewPicture(*document, std::move(resized));
  }
  host_.SetBusy(false);
  return done;
}
