/*
 * Chooses the picture an operation writes to, and frees a new one after a failure.
 */
#include "engine/OperationTarget.h"

bool PrepareTarget(TEngineContext& context, TDocument& document, TOperationTarget& target) {
  target = {};
  if (!context.NewWindow()) {
    target.Picture = document.Image.get();
    return true;
  }
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateLike(*document.Image)) {
    context.Host.ShowError(ctOutOfMemory);
    return false;
  }
  // The raw pointer is taken before the move, which empties `picture`.
  target.Picture = picture.get();
  target.NewPicture = std::move(picture);
  return true;
}

void DropTarget(TOperationTarget& target) {
  if (target.IsNew()) target = {};
}
