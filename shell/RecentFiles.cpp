/*
 * Holds the recent paths, newest first, and keeps their number within kMaxFiles both when loading
 * and when adding.
 */
#include "shell/RecentFiles.h"

#include <algorithm>

#include "platform/TextCase.h"
#include "shell/SettingsStore.h"

// Ties this limit to that of the settings; changing only one of them fails to compile.
static_assert(TRecentFiles::kMaxFiles == size_t(kMaxRecentFiles));

TRecentFiles::TRecentFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (files_.size() == kMaxFiles) break;
    if (!file.empty()) files_.push_back(file);
  }
}

bool TRecentFiles::Add(const std::string& fileName) {
  if (fileName.empty()) return false;
  const bool known = std::any_of(files_.begin(), files_.end(), [&](const std::string& file) {
    return SameTextIgnoringCase(file, fileName);
  });
  if (known) return false;
  files_.insert(files_.begin(), fileName);
  if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
  return true;
}
