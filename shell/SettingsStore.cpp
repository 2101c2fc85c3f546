/*
 * Moves the program's settings between the registry store and memory. The configuration and local
 * records live in the shared Config() and Local(), while the other values are returned to the
 * caller or passed in by it. ReadSettingsAtStartup and WriteSettingsAtShutdown chain the single
 * steps, which can also be called on their own. The configuration block and the gamma list are
 * each stored as a size and a block, and the size has to be read first because it tells how many
 * bytes to ask for.
 */
#include "shell/SettingsStore.h"

#include <algorithm>

#include <QDir>
#include <QString>

#include "core/SettingsBlocks.h"
#include "localization/Language.h"
#include "platform/Registry.h"
#include "platform/WritableFolder.h"

namespace {

constexpr const char* kRoot = "";
constexpr const char* kDirSection = "DirSection";
constexpr const char* kRecentSection = "Recent File List";
constexpr const char* kScannerSection = "Scanner";

std::string RecentName(int n) { return "File" + std::to_string(n); }

}  // namespace

std::string ReadStoredLanguageFileName() {
  return Registry::ReadString(kDirSection, "LanguageFileName", kDefaultLanguageFile);
}

std::string ReadLanguageFileName() {
  // Anything but a bare name could reach any file on the disk ("../../x");
  // it counts as missing, and the default holds.
  const std::string stored = ReadStoredLanguageFileName();
  return TLanguage::IsLanguageFileName(stored) ? stored : kDefaultLanguageFile;
}

// A negative stored value reads as 0, so callers can convert the result to an unsigned number.
int32_t ReadMaxMegapixels() {
  const int32_t stored = Registry::ReadInteger("Limits", "MaxMegapixels", 0);
  return stored < 0 ? 0 : stored;
}

bool WriteMaxMegapixels(int32_t megapixels) {
  return Registry::WriteInteger("Limits", "MaxMegapixels", megapixels);
}

int32_t ReadUndoMegabytes() {
  const int32_t stored = Registry::ReadInteger("History", "MemoryMegabytes", 0);
  return stored < 0 ? 0 : stored;
}

bool WriteUndoMegabytes(int32_t megabytes) {
  return Registry::WriteInteger("History", "MemoryMegabytes", megabytes);
}

std::string ReadImageDirectory() { return Registry::ReadString(kDirSection, "ImageDirectory", ""); }

std::string ReadPaletteFileName() { return Registry::ReadString(kDirSection, "PaletteFileName", ""); }

// The block is the raw memory of TLocalSettings, so a change to that struct's layout changes the
// stored format. It is read into a separate record, and Local() receives either the complete block
// or the defaults.
void ReadLocalSettings() {
  TLocalSettings stored;
  if (!Registry::ReadBinary(kRoot, "LocalSettings", &stored, sizeof stored)) stored = TLocalSettings{};
  Local() = stored;
}

std::optional<std::vector<uint8_t>> ReadGammaBuffer() {
  const int32_t size = Registry::ReadInteger(kRoot, "GammasBufSize", 0);
  // Tested before the conversion to size_t, which would turn a negative size into a huge one.
  if (size <= 0) return std::nullopt;
  return Registry::ReadBinary(kRoot, "GammasBuffer", size_t(size));
}

std::string DefaultPaletteDirectory() { return WritableProgramFolder() + "Collection"; }

// Only the default folder is created here; a stored folder is returned as it stands, whether or
// not it exists.
std::string ReadPaletteDirectory() {
  std::string folder = Registry::ReadString(kDirSection, "PaletteDirectory", "");
  if (folder.empty()) {
    folder = DefaultPaletteDirectory();
    QDir().mkpath(QString::fromStdString(folder));
  }
  return folder;
}

// The record starts as the defaults with the current placement, so Config() is assigned a usable
// record even when the size or the block is missing.
void ReadConfigSettings(const TWindowPlacement& current) {
  TConfigRecord defaults;
  defaults.Placement = current;
  TConfigRecord record = defaults;
  const int32_t size = Registry::ReadInteger(kRoot, "ConfigSettingsSize", 0);
  if (size > 0) {
    if (const auto bytes = Registry::ReadBinary(kRoot, "ConfigSettings", size_t(size)))
      ReadConfigBlock(bytes->data(), bytes->size(), record, defaults);
  }
  Config() = record;
}

std::vector<std::string> ReadRecentFiles() {
  std::vector<std::string> files;
  for (int n = 1; n <= kMaxRecentFiles; ++n) {
    std::string file = Registry::ReadString(kRecentSection, RecentName(n), "");
    // The list ends at the first gap: with File1 and File3 stored but no File2, only File1 is
    // returned.
    if (file.empty()) break;
    files.push_back(std::move(file));
  }
  return files;
}

// Changes only the window fields of Config() and leaves the other settings alone. It has to run
// before WriteConfigSettings, which stores whatever Config() holds at that moment.
void TakeWindowState(const TWindowState& windows) {
  TConfigRecord& config = Config();
  config.ParamsLeft = windows.ParamsLeft;
  config.ParamsTop = windows.ParamsTop;
  config.ParamsVisible = windows.ParamsVisible ? 1 : 0;
  config.Placement = windows.Placement;
}

bool WriteConfigSettings() {
  const std::vector<uint8_t> block = ConfigBlockBytes(Config());
  const bool sized = Registry::WriteInteger(kRoot, "ConfigSettingsSize", int32_t(block.size()));
  // The block is written even when its size could not be, since the earlier result is tested last.
  return Registry::WriteBinary(kRoot, "ConfigSettings", block.data(), block.size()) && sized;
}

void WriteDirectories(const std::string& imageDirectory, const std::string& paletteFileName,
                      const std::string& paletteDirectory) {
  Registry::WriteString(kDirSection, "ImageDirectory", imageDirectory);
  Registry::WriteString(kDirSection, "PaletteFileName", paletteFileName);
  Registry::WriteString(kDirSection, "PaletteDirectory", paletteDirectory);
}

void WriteLocalSettings() {
  const TLocalSettings& local = Local();
  Registry::WriteBinary(kRoot, "LocalSettings", &local, sizeof local);
}

// The size stored here is the length ReadGammaBuffer asks for later. An empty list stores size 0,
// which reads back as no list.
void WriteGammaBuffer(const std::vector<uint8_t>& bytes) {
  Registry::WriteInteger(kRoot, "GammasBufSize", int32_t(bytes.size()));
  Registry::WriteBinary(kRoot, "GammasBuffer", bytes.data(), bytes.size());
}

// With two files, File1 and File2 are written and File3 to File7 deleted; with nine, the first
// seven are written and nothing is deleted.
void WriteRecentFiles(const std::vector<std::string>& files) {
  const int count = std::min<int>(int(files.size()), kMaxRecentFiles);
  for (int n = 1; n <= count; ++n) Registry::WriteString(kRecentSection, RecentName(n), files[size_t(n - 1)]);
  for (int n = count + 1; n <= kMaxRecentFiles; ++n) Registry::DeleteValue(kRecentSection, RecentName(n));
}

bool WriteLanguageFileName(const std::string& fileName) {
  return Registry::WriteString(kDirSection, "LanguageFileName", fileName);
}

platform::TScanSource ReadScanSource() {
  platform::TScanSource source;
  source.Device = Registry::ReadString(kScannerSection, "DefaultSource", "");
  // A negative stored resolution becomes 0, the value for none chosen.
  source.Resolution = std::max(Registry::ReadInteger(kScannerSection, "Resolution", 0), int32_t(0));
  return source;
}

bool WriteScanSource(const platform::TScanSource& source) {
  const bool device = Registry::WriteString(kScannerSection, "DefaultSource", source.Device);
  // The device result is tested last, so the resolution is written even if the device name was
  // not.
  return Registry::WriteInteger(kScannerSection, "Resolution", source.Resolution) && device;
}

// The configuration and local records go to Config() and Local() and are not part of the result.
// `current` supplies the placement for a store that has none.
TStoredSettings ReadSettingsAtStartup(const TWindowPlacement& current) {
  TStoredSettings values;
  values.LanguageFileName = ReadLanguageFileName();
  values.ImageDirectory = ReadImageDirectory();
  values.PaletteFileName = ReadPaletteFileName();
  ReadLocalSettings();
  values.GammaBuffer = ReadGammaBuffer();
  values.PaletteDirectory = ReadPaletteDirectory();
  ReadConfigSettings(current);
  values.RecentFiles = ReadRecentFiles();
  return values;
}

// The window state enters Config() before the block is made from it. A failed configuration write
// does not stop the later steps; it only decides the result.
bool WriteSettingsAtShutdown(const TStoredSettings& values, const TWindowState& windows) {
  TakeWindowState(windows);
  const bool written = WriteConfigSettings();
  WriteDirectories(values.ImageDirectory, values.PaletteFileName, values.PaletteDirectory);
  WriteLocalSettings();
  if (values.GammaBuffer) WriteGammaBuffer(*values.GammaBuffer);
  WriteRecentFiles(values.RecentFiles);
  return written;
}
