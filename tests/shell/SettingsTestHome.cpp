/*
 * Moves the settings store into a temporary folder by setting the XDG variables from a static
 * object's constructor, and names or empties the file QSettings keeps there.
 */
#include "tests/shell/SettingsTestHome.h"

#include <QSettings>

#include <cstdlib>
#include <filesystem>

#include "platform/Registry.h"

namespace {

struct TTestHome {
  std::string Path;
  TTestHome() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/tintora-settings-XXXXXX";
    Path = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", Path.c_str(), 1);
    setenv("XDG_DATA_HOME", (Path + "/data").c_str(), 1);
  }
  ~TTestHome() {
    std::error_code error;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(Path, error);
  }
};

// Constructed before main, so before any store is opened.
const TTestHome home;

}  // namespace

std::string TestConfigHome() { return home.Path; }

std::string TestStoreFile() {
  return home.Path + "/" + Registry::kOrganization + "/" + Registry::kApplication + ".conf";
}

void ClearTestStore() {
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, Registry::kOrganization,
                  Registry::kApplication);
  store.clear();
  store.sync();
}
