// The fields of the configuration record by name, so that the text of an
// example can state its initial settings one by one ("setting Gamma 1.40")
// instead of naming a record file of 128 bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/SettingsRecords.h"

// Sets the field `name` of `config` to `value` (a decimal number); false
// with a message when the name is unknown or the value out of the field's
// range.
bool SetConfigField(TConfigRecord& config, std::string_view name, std::string_view value, std::string& error);
