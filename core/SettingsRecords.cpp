/*
 * Each record is a function-local static, built on first call.
 */
#include "core/SettingsRecords.h"

TConfigRecord& Config() {
  static TConfigRecord record;
  return record;
}

TLocalSettings& Local() {
  static TLocalSettings settings;
  return settings;
}
