#include "imaging/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "imaging/ImportExport.h"

namespace imaging {

namespace {

bool namedForTesting = false;

// As deep as the system itself follows links.
constexpr int kMostLinks = 40;

std::string FolderOf(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The file `name` stands for, its symbolic links followed one by one so
// that a dangling link still names the file it leads to. False for a
// loop or a link that cannot be read.
bool FollowLinks(std::string name, std::string& file) {
  for (int depth = 0; depth <= kMostLinks; ++depth) {
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      file = name;
      return true;
    }
    std::vector<char> text(size_t(info.st_size > 0 ? info.st_size : 4096) + 1);
    const ssize_t n = ::readlink(name.c_str(), text.data(), text.size());
    if (n <= 0 || size_t(n) >= text.size()) return false;
    const std::string target(text.data(), size_t(n));
    name = target[0] == '/' ? target : FolderOf(name) + target;
  }
  return false;
}

// A name for the temporary file: short, so that it fits wherever the
// target's own name does.
std::string TemporaryName(const std::string& folder) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::string name = folder + ".tintora-";
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  for (int i = 0; i < 10; ++i) name += kLetters[pick(random)];
  return name;
}

constexpr int kNameAttempts = 100;

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the file itself is already on disk.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void TAtomicFile::UseNamedTemporaryForTesting(bool named) { namedForTesting = named; }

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

TAtomicFile::TCreated TAtomicFile::CreateUnnamed() {
  // Linking the file later goes through /proc where the process may not
  // link a descriptor itself.
  if (namedForTesting || ::access("/proc/self/fd", X_OK) != 0) return TCreated::Unsupported;
  // The mode is that of any new file: 0666 less the umask.
  fd_ = ::open(folder_.empty() ? "." : folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) return TCreated::Yes;
  return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? TCreated::Unsupported : TCreated::Failed;
}

bool TAtomicFile::CreateNamed() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(folder_);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

int32_t TAtomicFile::Open(const std::string& target) {
  Discard();
  if (target.empty() || target.back() == '/' || !FollowLinks(target, target_)) return ipOpenError;
  folder_ = FolderOf(target_);
  // Only a regular file may be replaced, and only one the user could write to.
  struct stat info;
  if (::stat(target_.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || ::access(target_.c_str(), W_OK) != 0))
    return ipOpenError;
  // Only a file system without unnamed files gets the named stand-in.
  const TCreated unnamed = CreateUnnamed();
  if (unnamed == TCreated::Failed || (unnamed == TCreated::Unsupported && !CreateNamed())) return ipOpenError;
  sink_ = std::make_unique<TFileSink>(fd_);
  return sink_->Code();
}

void TAtomicFile::KeepOwnerAndMode() {
  struct stat old;
  if (::stat(target_.c_str(), &old) != 0) return;
  struct stat now;
  if (::fstat(fd_, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    // Root may keep the owner; anyone may keep a group they belong to.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)::fchown(fd_, uid_t(-1), old.st_gid);
  }
  // After the owner, because changing it clears the set-id bits.
  ::fchmod(fd_, old.st_mode & 07777);
}

bool TAtomicFile::LinkUnnamed() {
  const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
  auto link = [&](const std::string& name) {
    return ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
           ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(folder_);
    if (link(name)) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

int32_t TAtomicFile::Commit() {
  if (!sink_ || fd_ < 0) return ipWriteError;
  if (!sink_->Flush()) return sink_->Code();
  sink_.reset();
  KeepOwnerAndMode();
  // On disk before it takes the name, so that a power cut cannot leave the
  // name on an empty file.
  if (::fsync(fd_) != 0) return ipWriteError;
  if (temporary_.empty() && !LinkUnnamed()) return ipWriteError;
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return ipCloseError;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return ipWriteError;
  temporary_.clear();
  SyncFolder(folder_);
  return ipOk;
}

int32_t WriteFileAtomically(const std::string& target, const void* data, size_t size) {
  TAtomicFile file;
  if (const int32_t code = file.Open(target); code != ipOk) return code;
  if (size && !file.Sink().Write(data, size)) return file.Sink().Code();
  return file.Commit();
}

}  // namespace imaging
