// The versions of the libraries the file library is built on, as
// "tintora-cli version" reports them: what is loaded where the library can
// tell, else what the program was built with.
#pragma once

#include <string>
#include <vector>

namespace imaging {

struct TLibraryVersion {
  std::string Name;     // "libpng"
  std::string Version;  // "1.6.39"
};

std::vector<TLibraryVersion> LibraryVersions();

}  // namespace imaging
