// Language texts with arguments for the windows (see localization/TextFormat.h).
#pragma once

#include <QString>
#include <initializer_list>

QString FormatText(const QString& text, std::initializer_list<QString> arguments);
