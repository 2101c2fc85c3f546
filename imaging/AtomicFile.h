// A file that appears under its name only when it is complete: the writer
// fills a temporary file in the same folder, and Commit renames it over the
// target. Until then an existing file of that name stays as it was; a
// writer that fails or is cancelled leaves nothing behind.
#pragma once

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

  // Creates the temporary file beside `target`: ipOk or ipOpenError.
  int32_t Open(const std::string& target);
  TFileSink& Sink() { return *sink_; }
  // Writes out, closes and renames: ipOk, ipWriteError or ipCloseError.
  int32_t Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::unique_ptr<TFileSink> sink_;
};

}  // namespace imaging
