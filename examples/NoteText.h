// A note's text between the script and the fields of the dialogs: the
// script holds UTF-8 (an older file may hold 8-bit text, read as Latin-1)
// with line breaks as the field has them.
#pragma once

#include <QString>
#include <string>

QString NoteText(const std::string& text);
std::string NoteFromText(const QString& text);
// The text on one line, for the lists of commands and notes.
QString NoteLine(const std::string& text);
