// Reading the settings at start-up and writing them back at shutdown, in the
// orders of the main window (its creation reads them step by step, its
// closing writes them in one go). Reading never reports: whatever cannot be
// read keeps its default. Writing reports only a configuration block that
// could not be written (the caller then shows Common #60).
//
// Layout of the store (platform/Registry.h):
//   "ConfigSettingsSize", "ConfigSettings"   the configuration block (core/SettingsBlocks.h)
//   "LocalSettings"                          the local settings block, exactly 324 bytes
//   "GammasBufSize", "GammasBuffer"          the gamma list, as the gamma list writes it
//   "DirSection": "LanguageFileName", "ImageDirectory", "PaletteFileName", "PaletteDirectory"
//   "Recent File List": "File1" ... "File7", most recent first
//   "Scanner": "DefaultSource", "Resolution"  the Select Source dialog's choice
//   "Limits": "MaxMegapixels"                the largest picture, 0 for the machine's default
//   "History": "MemoryMegabytes"             the memory of undo and redo, 0 for the machine's default
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/SettingsRecords.h"
#include "platform/ScanSource.h"

inline constexpr const char* kDefaultLanguageFile = "English.ini";
inline constexpr int kMaxRecentFiles = 7;

// --- Start-up, in the order of the main window's creation -----------------

// "DirSection" "LanguageFileName", default "English.ini"; a name that is not
// a bare file name reads as the default.
std::string ReadLanguageFileName();
// The stored name as it stands, for the start-up, which replaces a name it
// cannot load and says so.
std::string ReadStoredLanguageFileName();
// "DirSection" "ImageDirectory", default empty.
std::string ReadImageDirectory();
// "DirSection" "PaletteFileName", default empty (no collection).
std::string ReadPaletteFileName();
// Local() := the stored block when it is exactly 324 bytes, else its defaults.
void ReadLocalSettings();
// The stored gamma list bytes; nothing when "GammasBufSize" is missing or 0
// or "GammasBuffer" does not have that size (the list keeps its designed items).
std::optional<std::vector<uint8_t>> ReadGammaBuffer();
// "DirSection" "PaletteDirectory"; when it is missing or empty,
// DefaultPaletteDirectory(), which is then created if it does not exist.
std::string ReadPaletteDirectory();
// Config() := the stored block, or its defaults when the block is missing or
// damaged. The window placement is `current` (the main window's own) unless
// the stored block holds one.
void ReadConfigSettings(const TWindowPlacement& current);
// "File1" ... "File7" up to the first missing or empty value.
std::vector<std::string> ReadRecentFiles();

// The "Collection" sub-folder of the program folder when that folder is
// writable, else of the user's data folder.
std::string DefaultPaletteDirectory();

// --- Shutdown, in the order of the main window's closing ------------------

// Where the windows stand when the program closes; the configuration record
// takes them before it is written.
struct TWindowState {
  TWindowPlacement Placement;
  int32_t ParamsLeft = 400;
  int32_t ParamsTop = 400;
  bool ParamsVisible = false;
};

// Copies the window state into Config().
void TakeWindowState(const TWindowState& windows);
// "ConfigSettingsSize" and "ConfigSettings" from Config(); false when either
// could not be written.
bool WriteConfigSettings();
void WriteDirectories(const std::string& imageDirectory, const std::string& paletteFileName,
                      const std::string& paletteDirectory);
void WriteLocalSettings();
void WriteGammaBuffer(const std::vector<uint8_t>& bytes);
// "File1" ... for each file (at most seven); the values after the last one
// are removed so that no older entry reappears behind the list.
void WriteRecentFiles(const std::vector<std::string>& files);
// "DirSection" "LanguageFileName" (the Options dialog's OK).
bool WriteLanguageFileName(const std::string& fileName);

// --- When the user chooses ------------------------------------------------

// "Limits" "MaxMegapixels": the largest picture that is read or made, in
// millions of pixels; 0 (the default) for what half of the memory holds.
int32_t ReadMaxMegapixels();
bool WriteMaxMegapixels(int32_t megapixels);
// "History" "MemoryMegabytes": the memory that the undo histories of all
// windows share, in megabytes; 0 for the default, a quarter of the
// machine's memory.
int32_t ReadUndoMegabytes();
bool WriteUndoMegabytes(int32_t megabytes);

// The default scanner and the resolution stored with it; empty and 0 when
// none was chosen (a resolution below 1 counts as none).
platform::TScanSource ReadScanSource();
bool WriteScanSource(const platform::TScanSource& source);

// --- The whole of it ------------------------------------------------------

// Everything start-up reads besides the two records.
struct TStoredSettings {
  std::string LanguageFileName = kDefaultLanguageFile;
  std::string ImageDirectory;
  std::string PaletteFileName;
  std::string PaletteDirectory;
  std::optional<std::vector<uint8_t>> GammaBuffer;
  std::vector<std::string> RecentFiles;
};

// All start-up reads in their order; Config() and Local() are filled too.
TStoredSettings ReadSettingsAtStartup(const TWindowPlacement& current);
// All shutdown writes in their order (the language file name is the Options
// dialog's and is not written here); false only when the configuration block
// could not be written. A missing gamma buffer is not written.
bool WriteSettingsAtShutdown(const TStoredSettings& values, const TWindowState& windows);
