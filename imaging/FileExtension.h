#pragma once

#include <string>
#include <string_view>

namespace imaging {

// The extension of the last path component, dot included, in lower case
// ("" when there is none): the library picks its codec by it.
inline std::string LowerCaseExtension(std::string_view fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t slash = fileName.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string extension(fileName.substr(dot));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return extension;
}

// The extension that names the file's format: the lower-cased extension, with
// the other spellings of JPEG (".jpeg", ".jpe") as ".jpg" and of TIFF
// (".tiff") as ".tif". The codecs, the writing flags and the option dialogs
// go by it.
inline std::string FormatExtension(std::string_view fileName) {
  std::string extension = LowerCaseExtension(fileName);
  if (extension == ".jpeg" || extension == ".jpe") return ".jpg";
  if (extension == ".tiff") return ".tif";
  return extension;
}

// True when the library has a codec for the file name's extension.
bool HasImageExtension(std::string_view fileName);

}  // namespace imaging
