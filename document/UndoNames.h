// The names Undo, Redo and the before-and-after caption give a change: the
// command's own caption from the language file.
#pragma once

#include <QString>

#include "core/TextSource.h"
#include "core/UndoHistory.h"

QString UndoKindName(const TTextSource& texts, TUndoKind kind);
