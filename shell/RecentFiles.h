// The recent-file list: at most seven full paths, most recent first. A file
// already in the list (letter case ignored) keeps its place; opening an
// entry from the menu does not move it either.
#pragma once

#include <string>
#include <vector>

class TRecentFiles {
 public:
  static constexpr size_t kMaxFiles = 7;

  TRecentFiles() = default;
  // The stored list (the settings store reads it at start-up); entries past
  // the seventh and empty ones are dropped.
  explicit TRecentFiles(const std::vector<std::string>& files);

  // AddRecentFile: false, and no change, when the name is in the list
  // already; otherwise it goes to the top and the oldest beyond seven goes.
  bool Add(const std::string& fileName);

  const std::vector<std::string>& Files() const { return files_; }
  size_t Count() const { return files_.size(); }
  bool Empty() const { return files_.empty(); }

 private:
  std::vector<std::string> files_;
};
