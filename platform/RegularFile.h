// Outside files are opened only when they are regular files. A pipe, a
// device or a folder given where a file is expected would otherwise make
// the program wait for ever (a FIFO without a writer) or read something
// that never ends; each is refused at once instead.
#pragma once

#include <string>

namespace platform {

enum class TFileKind {
  Missing,  // nothing of that name, or a symbolic link that names nothing
  Regular,
  Folder,
  Loop,   // a symbolic link that leads back to itself (or too deep)
  Other,  // a pipe, a socket or a device
};

// What `path` names, following symbolic links.
TFileKind FileKindOf(const std::string& path);

// Opens `path` for reading (close-on-exec) if it is a regular file and
// returns the descriptor; -1 for anything else, without blocking.
int OpenRegularFile(const std::string& path);

}  // namespace platform
