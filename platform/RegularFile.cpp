#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

TFileKind FileKindOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return errno == ELOOP ? TFileKind::Loop : TFileKind::Missing;
  if (S_ISREG(info.st_mode)) return TFileKind::Regular;
  if (S_ISDIR(info.st_mode)) return TFileKind::Folder;
  return TFileKind::Other;
}

int OpenRegularFile(const std::string& path) {
  // Looked at before opening, because opening some devices does something;
  // and again on the open descriptor, in case the name changed in between.
  // O_NONBLOCK keeps the open of a pipe from waiting for a writer.
  if (FileKindOf(path) != TFileKind::Regular) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace platform
