// Texts between the program's 8-bit strings and the widgets.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/TextSource.h"

// A stored comment for a text field: UTF-8 when it is valid UTF-8, otherwise
// the 8-bit text of an older file read as Latin-1; CR LF becomes a line break.
QString CommentToText(const std::string& comment);
// The text of a field as a stored comment: UTF-8, line breaks as CR LF.
std::string TextToComment(const QString& text);
// What the colour label under the palette shows of a comment: the first
// line, at most `maxCharacters` characters of it.
QString CommentLabelText(const std::string& comment, int maxCharacters = 19);
