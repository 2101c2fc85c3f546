// The picture an operation writes: a new picture when the result goes to a
// new document window, otherwise the document's own picture, changed in place.
#pragma once

#include <memory>

#include "core/Document.h"
#include "engine/EngineContext.h"

struct TOperationTarget {
  std::unique_ptr<TDIBImage> NewPicture;  // set when the result goes to a new window
  TDIBImage* Picture = nullptr;

  bool IsNew() const { return NewPicture != nullptr; }
};

// A new picture like the document's with "Create a new window" on (out of
// memory: error box Common #57 and false), else the document's picture.
bool PrepareTarget(TEngineContext& context, TDocument& document, TOperationTarget& target);
// After a failed or cancelled run: a new picture is freed, an in-place target
// stays as far as it was processed.
void DropTarget(TOperationTarget& target);
