// Language texts with arguments: the "%s" and "%d" of a text are filled with
// the arguments in their order, "%%" gives "%". Nothing else in a text is
// interpreted, so a language file can never act as a format of its own.
#pragma once

#include <QString>
#include <initializer_list>

QString FormatText(const QString& text, std::initializer_list<QString> arguments);
