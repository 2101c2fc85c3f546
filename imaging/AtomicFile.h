// A file that appears under its name only when it is complete. The writer
// fills an unnamed file in the target's folder (O_TMPFILE), so that a save
// killed half-way leaves nothing behind; Commit syncs it, gives it the
// owner, group and mode of the file it replaces, links it under a
// temporary name, renames that over the target and syncs the folder. Where
// the file system has no unnamed files, a named temporary file stands in.
// Until Commit an existing file of that name stays as it was.
//
// A symbolic link names the file the user means: the file it leads to is
// written and the link stays (a dangling link gets its file created). A
// folder, a pipe, a device or a link loop is refused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "imaging/ByteSink.h"

namespace imaging {

class TAtomicFile {
 public:
  TAtomicFile() = default;
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Creates the temporary file for `target`: ipOk or ipOpenError.
  int32_t Open(const std::string& target);
  TFileSink& Sink() { return *sink_; }
  // Writes out, syncs, closes and renames: ipOk, ipWriteError or ipCloseError.
  int32_t Commit();

  // The tests try the named stand-in where unnamed files would work.
  static void UseNamedTemporaryForTesting(bool named);

 private:
  enum class TCreated { Yes, Unsupported, Failed };
  void Discard();
  TCreated CreateUnnamed();
  bool CreateNamed();
  bool LinkUnnamed();
  void KeepOwnerAndMode();

  std::string target_;     // the file written: where any links lead
  std::string folder_;     // its folder with a trailing slash, or empty
  std::string temporary_;  // the temporary file's name once it has one
  int fd_ = -1;
  std::unique_ptr<TFileSink> sink_;
};

// Writes `size` bytes as the whole of `target` through a TAtomicFile.
int32_t WriteFileAtomically(const std::string& target, const void* data, size_t size);

}  // namespace imaging
