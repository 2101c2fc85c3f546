/*
 * Finds the program's data by following the running executable's own link and probing for a
 * Language folder.
 */
#include "platform/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ProgramFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramDataFolder() {
  const std::string here = ProgramFolder();
  std::error_code error;
  if (fs::is_directory(fs::path(here) / "Language", error)) return here;
  // The first parent_path only drops the trailing slash: /usr/bin/ gives /usr/bin, then /usr, then
  // /usr/share/tintora.
  const fs::path installed = fs::path(here).parent_path().parent_path() / "share" / "tintora";
  if (fs::is_directory(installed / "Language", error)) return installed.string() + "/";
  return here;
}
