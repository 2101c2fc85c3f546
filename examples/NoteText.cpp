/*
 * Turns note text from the script into QString, back into UTF-8, or into one line.
 */
#include "examples/NoteText.h"

#include "collections/TextConversion.h"

QString NoteText(const std::string& text) { return CommentToText(text); }

std::string NoteFromText(const QString& text) { return text.toStdString(); }

QString NoteLine(const std::string& text) {
  return NoteText(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}
