#include "imaging/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "imaging/ImportExport.h"

namespace imaging {

namespace {

// A name that is a symbolic link is written through to the file it names,
// so that saving over a link keeps the link.
std::string ResolvedTarget(const std::string& name) {
  struct stat info;
  if (::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char* real = ::realpath(name.c_str(), nullptr);
    if (real) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return name;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Discard() {
  sink_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

int32_t TAtomicFile::Open(const std::string& target) {
  Discard();
  target_ = ResolvedTarget(target);
  const size_t slash = target_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (base.empty()) return ipOpenError;
  // An existing directory of that name cannot be replaced by a picture.
  // Nor may a save replace a file that the user could not write to.
  struct stat info;
  if (::stat(target_.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || ::access(target_.c_str(), W_OK) != 0))
    return ipOpenError;

  std::string pattern = folder + "." + base + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return ipOpenError;
  temporary_ = name.data();
  sink_ = std::make_unique<TFileSink>(fd_);
  if (sink_->Code() != ipOk) return sink_->Code();
  return ipOk;
}

int32_t TAtomicFile::Commit() {
  if (!sink_ || fd_ < 0) return ipWriteError;
  if (!sink_->Flush()) return sink_->Code();
  // The new file gets the permissions of the file it replaces, or those a
  // newly created file would get.
  struct stat info;
  const mode_t mode = ::stat(target_.c_str(), &info) == 0 ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
  ::fchmod(fd_, mode);
  sink_.reset();
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return ipCloseError;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return ipWriteError;
  temporary_.clear();
  return ipOk;
}

}  // namespace imaging
