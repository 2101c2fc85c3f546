// The settings tests run over a store of their own: before anything opens
// it, XDG_CONFIG_HOME (and XDG_DATA_HOME) point at a fresh temporary folder,
// which is removed when the test program ends.
#pragma once

#include <string>

// The temporary configuration folder.
std::string TestConfigHome();
// The file the store writes there.
std::string TestStoreFile();
// Empties the store, as on a first start.
void ClearTestStore();
