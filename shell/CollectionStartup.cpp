#include "shell/CollectionStartup.h"

#include <filesystem>
#include <system_error>

#include "localization/LocaleChoice.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace fs = std::filesystem;

bool CollectionFileNameStored() {
  // The store answers a missing value with the default; a value that is
  // there gives the same text whatever the default.
  const std::string one = Registry::ReadString("DirSection", "PaletteFileName", "\x01");
  const std::string two = Registry::ReadString("DirSection", "PaletteFileName", "\x02");
  return one == two;
}

std::string ShippedStarterCollection(const TTextSource& texts) {
  const std::string folder = ProgramDataFolder() + "Collection/";
  std::error_code error;
  if (const std::string chosen = LocaleChoice(texts, lcStarterCollection);
      !chosen.empty() && fs::is_regular_file(folder + chosen, error))
    return folder + chosen;
  return folder + "Starter.col";
}

TStarterFile StarterCollectionFile(const std::string& folder, const std::string& shipped) {
  std::error_code error;
  const fs::path own = fs::path(folder) / fs::path(shipped).filename();
  if (fs::is_regular_file(own, error)) return {own.string(), true};
  if (!fs::is_regular_file(shipped, error)) return {};
  fs::create_directories(folder, error);
  error.clear();
  if (fs::copy_file(shipped, own, fs::copy_options::skip_existing, error) && !error) {
    // The shipped file may be read-only; the user's copy must not be.
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    return {own.string(), true};
  }
  return {shipped, false};
}
